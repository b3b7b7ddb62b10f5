import QtQuick
import Zodav

// A card of a two-column section: the title picture at the card's width
// with its proportions kept, the title, the poster and two small counts.
// Without a picture the card is as high as its texts.
ZvPressable {
    id: root
    required property HdpGroupContentItemRender view
    readonly property HdsqGrupContentVO post: root.view ? root.view.vo : null
    objectName: "hdpGroupContentItem"
    name: root.post ? root.post.title : ""
    height: column.height + 40
    onTapped: root.view.tap()

    ZvCard {
        anchors.fill: parent
        color: root.pressed ? Theme.accentPale : Theme.card
    }
    Column {
        id: column
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 14
        Image {
            id: titlePic
            objectName: "titlePic"
            width: parent.width
            visible: !!root.view && root.view.titlePicShown
            height: visible ? (root.view.titlePicHeight > 0 ? root.view.titlePicHeight : width * 0.75) : 0
            source: visible && root.view.pictures.length > 0 ? String(root.view.pictures[0]) : ""
            sourceSize.width: width
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            onStatusChanged: if (status === Image.Ready)
                                 root.view.titlePicLoaded(width, implicitWidth, implicitHeight)
        }
        ZvText {
            width: parent.width
            text: root.post ? root.post.title : ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.title
            font.pixelSize: Theme.fontBody
            font.bold: true
        }
        ZvText {
            width: parent.width
            text: root.post ? root.post.postUserName : ""
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: Theme.fontNote
        }
        Row {
            spacing: 12
            Image {
                width: 40
                height: 40
                source: "qrc:/res/hdsq/zan_ico.svg"
                sourceSize.width: 80
                sourceSize.height: 80
            }
            ZvText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.post ? String(root.post.praiseNum) : ""
                color: Theme.muted
                font.pixelSize: Theme.fontNote
            }
            Image {
                width: 40
                height: 40
                source: "qrc:/res/hdsq/reply_ico.svg"
                sourceSize.width: 80
                sourceSize.height: 80
            }
            ZvText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.post ? String(root.post.replyTotal) : ""
                color: Theme.muted
                font.pixelSize: Theme.fontNote
            }
        }
    }
}
