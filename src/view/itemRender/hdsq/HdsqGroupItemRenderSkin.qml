import QtQuick
import Zodav

// An interest group: its picture, name, introduction, creator and counts.
// A tap opens the group's page.
ZvPressable {
    id: root
    required property HdsqGroupItemRender view
    readonly property HdsqGroupVO group: root.view ? root.view.vo : null
    objectName: "hdsqGroupItem"
    name: root.group ? root.group.name : ""
    height: 260
    onTapped: root.view.tap()

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        radius: Theme.radiusField
        color: root.pressed ? Theme.accentPale : Theme.card
        border.width: 1
        border.color: Theme.cardBorder
    }
    Image {
        id: picture
        x: 30
        anchors.verticalCenter: parent.verticalCenter
        width: 200
        height: 200
        source: root.view ? root.view.titlePicUrl : ""
        sourceSize.width: 200
        sourceSize.height: 200
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        Rectangle {
            anchors.fill: parent
            color: Theme.thumbGround
            visible: picture.status !== Image.Ready
            z: -1
        }
    }
    Column {
        anchors.left: picture.right
        anchors.leftMargin: 30
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        ZvText {
            width: parent.width
            text: root.group ? root.group.name : ""
            elide: Text.ElideRight
            color: Theme.title
            font.pixelSize: Theme.fontLead
            font.bold: true
        }
        ZvText {
            width: parent.width
            text: root.group ? root.group.introduce : ""
            elide: Text.ElideRight
            color: Theme.body
            font.pixelSize: Theme.fontDetail
        }
        Row {
            spacing: 12
            Image {
                width: 44
                height: 44
                source: root.view ? root.view.portraitUrl : ""
                sourceSize.width: 88
                sourceSize.height: 88
                visible: !!root.view && root.view.portraitUrl.length > 0
            }
            ZvText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.group ? root.group.creator : ""
                color: Theme.muted
                font.pixelSize: Theme.fontNote
            }
        }
        ZvText {
            text: root.group ? "帖子 " + root.group.totalPostNum + "　回复 " + root.group.replyTotal : ""
            color: Theme.muted
            font.pixelSize: Theme.fontNote
        }
    }
}
