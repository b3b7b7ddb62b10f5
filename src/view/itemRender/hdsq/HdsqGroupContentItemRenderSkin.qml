import QtQuick
import Zodav

// A post of a group, or a search hit: title, poster and date, its text and
// up to three pictures. A tap opens its detail.
ZvPressable {
    id: root
    required property HdsqGroupContentItemRender view
    readonly property HdsqGrupContentVO post: root.view ? root.view.vo : null
    objectName: "hdsqGroupContentItem"
    name: root.post ? root.post.title : ""
    height: column.height + 60
    onTapped: root.view.tap()

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        radius: Theme.radiusField
        color: root.pressed ? Theme.accentPale : Theme.card
        border.width: 1
        border.color: Theme.cardBorder
    }
    Column {
        id: column
        x: 40
        y: 30
        width: parent.width - 80
        spacing: 14
        ZvText {
            width: parent.width
            text: root.post ? root.post.title : ""
            elide: Text.ElideRight
            color: Theme.title
            font.pixelSize: Theme.fontLead
            font.bold: true
        }
        ZvText {
            width: parent.width
            text: root.post ? root.post.postUserName + "　" + root.post.postDate : ""
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: Theme.fontNote
        }
        ZvText {
            width: parent.width
            text: root.post ? root.post.postContent : ""
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: Theme.body
            font.pixelSize: Theme.fontDetail
        }
        HdsqPictureRow {
            pictures: root.view ? root.view.pictures : []
        }
        ZvText {
            text: root.post ? "回复 " + root.post.replyTotal + "　赞 " + root.post.praiseNum : ""
            color: Theme.muted
            font.pixelSize: Theme.fontNote
        }
    }
}
