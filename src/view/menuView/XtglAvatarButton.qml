import QtQuick
import Zodav

// An avatar that opens the avatar chooser.
ZvPressable {
    id: avatarButton
    property alias source: face.source
    property string caption: "设置头像"
    name: avatarButton.caption
    width: 300
    height: 300

    XtglAvatar {
        id: face
        anchors.horizontalCenter: parent.horizontalCenter
        width: 220
        height: 220
    }
    Rectangle {
        x: face.x + face.width - 64
        y: face.y + face.height - 64
        width: 64
        height: 64
        radius: 32
        color: Theme.accent
        border.width: 4
        border.color: Theme.white
        Text {
            anchors.centerIn: parent
            text: "+"
            color: Theme.white
            font.pixelSize: Theme.fontLead
            font.bold: true
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        text: avatarButton.caption
        textFormat: Text.PlainText
        color: Theme.accent
        font.pixelSize: Theme.fontCaption
    }
}
