import QtQuick
import Zodav

// A row of the community's small menus: one name, lit while the pointer is
// over it; a press runs the row's action.
ZvPressable {
    id: row
    property string label
    property bool highlighted: false
    signal hovered(bool over)
    name: row.label
    height: 96

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusField
        color: row.highlighted || row.pressed ? Theme.accentPale : Theme.transparent
    }
    ZvText {
        anchors.verticalCenter: parent.verticalCenter
        x: 30
        width: parent.width - 60
        text: row.label
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: Theme.fontBody
    }
    HoverHandler {
        onHoveredChanged: row.hovered(hovered)
    }
}
