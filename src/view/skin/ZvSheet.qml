import QtQuick
import Zodav

// A titled sheet over a dark veil, rising from the bottom edge or centred on
// the stage. The sheet's items follow its title. Taps never reach what lies
// under the veil; on a closable sheet a tap on the veil closes it.
Item {
    id: sheet
    property string title
    property int titleSize: Theme.fontSheetTitle
    property bool centred: false
    property bool closable: false
    property alias spacing: column.spacing
    property alias veilName: veil.objectName
    default property alias content: column.data
    signal closeTapped()
    anchors.fill: parent

    Accessible.role: Accessible.Dialog
    Accessible.name: sheet.title
    ScreenReader.covers: true

    Rectangle {
        anchors.fill: parent
        color: Theme.black
        opacity: 0.45
    }
    MouseArea {
        anchors.fill: parent
        // Swallows the taps of a sheet that a tap on the veil does not close.
    }
    MouseArea {
        id: veil
        anchors.fill: parent
        enabled: sheet.closable
        Accessible.role: Accessible.Button
        Accessible.name: "关闭"
        Accessible.ignored: !sheet.closable
        Accessible.onPressAction: if (sheet.closable) sheet.closeTapped()
        onClicked: sheet.closeTapped()
    }
    Rectangle {
        id: box
        anchors.bottom: sheet.centred ? undefined : parent.bottom
        anchors.centerIn: sheet.centred ? parent : undefined
        width: sheet.centred ? Math.min(parent.width - 120, 900) : parent.width
        height: column.height + 120
        radius: sheet.centred ? Theme.radiusCard : Theme.radiusSheet
        color: Theme.card
        MouseArea {
            anchors.fill: parent
            // Taps inside the sheet stay in it.
        }
        Column {
            id: column
            anchors.centerIn: sheet.centred ? parent : undefined
            anchors.top: sheet.centred ? undefined : parent.top
            anchors.topMargin: 60
            anchors.horizontalCenter: sheet.centred ? undefined : parent.horizontalCenter
            width: sheet.centred ? parent.width - 120 : Math.min(parent.width - 120, 900)
            spacing: 30
            ZvText {
                anchors.horizontalCenter: parent.horizontalCenter
                heading: true
                text: sheet.title
                color: Theme.ink
                font.pixelSize: sheet.titleSize
                font.bold: true
            }
        }
    }
}
