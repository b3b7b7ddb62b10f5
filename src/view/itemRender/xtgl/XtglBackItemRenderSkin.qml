import QtQuick
import Zodav

// One of today's tours: the picture, the name, and when and what kind of
// place it was. No actions.
Item {
    id: root
    required property XtglBackVO view
    objectName: "xtglBackItem"
    height: 170

    Rectangle {
        id: frame
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 130
        height: 130
        radius: Theme.radiusField
        color: Theme.stopGround
        clip: true
        Image {
            anchors.fill: parent
            source: root.view && root.view.titlePic.length > 0
                    ? InstanceManager.resourceBaseUrl + root.view.titlePic : ""
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 260
            sourceSize.height: 260
        }
    }
    Column {
        anchors.left: frame.right
        anchors.leftMargin: 30
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Text {
            width: parent.width
            text: root.view ? root.view.name : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: Theme.fontBody
            font.bold: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: root.view ? root.view.time + "  " + root.view.type : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: Theme.fontDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: Theme.rule
    }
}
