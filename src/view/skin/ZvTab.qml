import QtQuick
import Zodav

// A tab: its caption over a pill that shows while the tab is the current one.
// A tap, or a screen reader's press, asks for the tab.
Item {
    id: tab
    property string caption
    property bool current: false
    property color pill: Theme.white
    property color currentText: Theme.accentDark
    property color idleText: Theme.white
    signal tapped()
    height: 96

    Accessible.role: Accessible.PageTab
    Accessible.name: tab.caption
    Accessible.checkable: true
    Accessible.checked: tab.current
    Accessible.selected: tab.current
    Accessible.onPressAction: tab.tapped()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: tab.pill
        opacity: tab.current ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 160 } }
    }
    Text {
        anchors.centerIn: parent
        text: tab.caption
        textFormat: Text.PlainText
        color: tab.current ? tab.currentText : tab.idleText
        font.pixelSize: Theme.fontField
        font.bold: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tab.tapped()
    }
}
