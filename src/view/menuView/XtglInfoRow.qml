import QtQuick
import Zodav

// One line of the user's information: its label, and the value or a note
// that it is not filled in.
Item {
    id: infoRow
    property string label
    property string value
    height: 100
    Accessible.role: Accessible.StaticText
    Accessible.name: infoRow.label + "：" + shownValue.text
    Text {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: infoRow.label
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.fontBody
    }
    Text {
        id: shownValue
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 220
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        text: infoRow.value.length > 0 ? infoRow.value : "未填写"
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: Theme.fontBody
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: Theme.rule
    }
}
