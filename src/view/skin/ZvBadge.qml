import QtQuick
import Zodav

// A small red count, or a bare dot without a label.
Rectangle {
    id: badge
    property string label
    width: Math.max(40, badgeText.implicitWidth + 20)
    height: 40
    radius: 20
    color: Theme.badge
    border.color: Theme.white
    border.width: 3
    Text {
        id: badgeText
        anchors.centerIn: parent
        text: badge.label
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontBadge
        font.bold: true
        color: Theme.white
    }
}
