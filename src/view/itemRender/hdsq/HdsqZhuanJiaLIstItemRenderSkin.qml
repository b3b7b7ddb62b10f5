import QtQuick
import Zodav

// An expert question: the praise icon with its count, the title and the
// text on one line each, up to three pictures, and along the bottom the
// reply count, the hot and essence badges and the poster. A tap opens it.
ZvPressable {
    id: root
    required property HdsqZhuanJiaLIstItemRender view
    objectName: "hdsqZhuanJiaItem"
    name: root.view ? root.view.titleText : ""
    height: body.height + 60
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
        id: praise
        x: 40
        y: 34
        width: 90
        spacing: 6
        Image {
            objectName: "zan_ico"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            source: "qrc:/res/hdsq/zan_ico.svg"
            sourceSize.width: 128
            sourceSize.height: 128
        }
        ZvText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.view ? root.view.praiseText : ""
            color: Theme.praiseInk
            font.pixelSize: Theme.fontNote
        }
    }
    Column {
        id: body
        anchors.left: praise.right
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.rightMargin: 40
        y: 30
        spacing: 14
        ZvText {
            width: parent.width
            text: root.view ? root.view.titleText : ""
            elide: Text.ElideRight
            color: Theme.title
            font.pixelSize: Theme.fontLead
            font.bold: true
        }
        ZvText {
            width: parent.width
            text: root.view ? root.view.contentText : ""
            elide: Text.ElideRight
            color: Theme.body
            font.pixelSize: Theme.fontDetail
        }
        HdsqPictureRow {
            pictures: root.view ? root.view.pictures : []
        }
        Item {
            width: parent.width
            height: 50
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16
                ZvText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.view ? root.view.replyText : ""
                    color: Theme.muted
                    font.pixelSize: Theme.fontNote
                }
                Image {
                    objectName: "remen_ico"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 96
                    height: 48
                    visible: !!root.view && root.view.hotShown
                    source: "qrc:/res/hdsq/remen_ico.svg"
                    sourceSize.width: 192
                    sourceSize.height: 96
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "热门"
                }
                Image {
                    objectName: "jinpin_ico"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 96
                    height: 48
                    visible: !!root.view && root.view.essenceShown
                    source: "qrc:/res/hdsq/jinpin_ico.svg"
                    sourceSize.width: 192
                    sourceSize.height: 96
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "精华"
                }
            }
            ZvText {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.view ? root.view.posterText : ""
                color: Theme.muted
                font.pixelSize: Theme.fontNote
            }
        }
    }
}
