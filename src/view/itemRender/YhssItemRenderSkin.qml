import QtQuick
import Zodav

// A tile of the collection search: the exhibit's picture, name, Latin name
// and praise; its ground follows the exhibit's relation. A tap opens the
// exhibit's card (YhssItemRender.clickHandler decides).
ZvPressable {
    id: root
    required property YhssItemRender view
    readonly property SearchItemVO point: root.view ? root.view.point : null
    readonly property string title: root.point ? root.point.pointTitle : ""
    readonly property color ground: !root.point ? Theme.card
                                    : root.point.relation === -1 ? Theme.accentPale
                                    : root.point.relation === 1 ? Theme.stopGround
                                    : root.point.relation === 2 ? Theme.thumbGround : Theme.card
    width: 300
    height: 400
    visible: root.view !== null && root.view.shown
    name: root.title
    onTapped: root.view.clickHandler()

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusCard
        color: root.pressed ? Theme.accentPale : root.ground
        border.width: 2
        border.color: Theme.cardBorder
    }
    Rectangle {
        id: frame
        x: 18
        y: 18
        width: parent.width - 36
        height: parent.width - 36
        radius: Theme.radiusField
        color: Theme.thumbGround
        clip: true
        Image {
            anchors.fill: parent
            source: root.view ? root.view.picture : ""
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 400
        }
    }
    ZvText {
        objectName: "tileName"
        x: 18
        y: frame.y + frame.height + 12
        width: parent.width - 36
        text: root.title
        color: Theme.title
        font.pixelSize: Theme.fontDetail
        font.bold: true
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
    ZvText {
        x: 18
        y: frame.y + frame.height + 58
        width: parent.width - 36
        text: root.point ? root.point.latinName : ""
        color: Theme.body
        font.pixelSize: Theme.fontTip
        font.italic: true
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
    ZvText {
        objectName: "tilePraise"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 28
        text: root.point ? "赞 " + root.point.praise : ""
        color: Theme.praiseInk
        font.pixelSize: Theme.fontTip
        font.bold: true
        style: Text.Outline
        styleColor: Theme.white
    }
}
