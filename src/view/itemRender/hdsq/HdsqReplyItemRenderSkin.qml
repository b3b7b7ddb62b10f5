import QtQuick
import Zodav

// A reply: the replier's avatar and name on the side that pos gives, the
// text and date, every picture of the reply, and the best-answer mark.
Item {
    id: root
    required property HdsqReplyItemRender view
    readonly property HdsqGroupContentReplyVO reply: root.view ? root.view.vo : null
    readonly property bool avatarRight: !!root.view && root.view.pos === 1
    objectName: "hdsqReplyItem"
    width: 990
    height: Math.max(avatar.height, body.height) + 40

    Image {
        id: avatar
        x: root.avatarRight ? parent.width - width : 0
        y: 20
        width: 110
        height: 110
        source: root.view ? root.view.portraitUrl : ""
        sourceSize.width: 220
        sourceSize.height: 220
        fillMode: Image.PreserveAspectCrop
        Rectangle {
            anchors.fill: parent
            z: -1
            radius: width / 2
            color: Theme.figureGround
        }
    }
    Rectangle {
        anchors.fill: body
        anchors.margins: -20
        radius: Theme.radiusField
        color: root.view && root.view.best ? Theme.accentPale : Theme.card
        border.width: 1
        border.color: Theme.cardBorder
    }
    Column {
        id: body
        x: root.avatarRight ? 20 : avatar.width + 40
        y: 40
        width: parent.width - avatar.width - 60
        spacing: 12
        Row {
            spacing: 16
            ZvText {
                text: root.reply ? root.reply.userName : ""
                color: Theme.title
                font.pixelSize: Theme.fontBody
                font.bold: true
            }
            ZvBadge {
                objectName: "bestMark"
                visible: !!root.view && root.view.best
                label: "最佳答案"
            }
        }
        ZvText {
            width: parent.width
            text: root.reply ? root.reply.replyContent : ""
            wrapMode: Text.Wrap
            color: Theme.ink
            font.pixelSize: Theme.fontDetail
        }
        Flow {
            width: parent.width
            spacing: 16
            Repeater {
                model: root.view ? root.view.pictures : []
                delegate: Image {
                    required property string modelData
                    width: 248
                    height: 248
                    source: modelData
                    sourceSize.width: 248
                    sourceSize.height: 248
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
            }
        }
        ZvText {
            text: root.reply ? root.reply.replyDate : ""
            color: Theme.muted
            font.pixelSize: Theme.fontNote
        }
    }
}
