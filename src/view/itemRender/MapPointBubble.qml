import QtQuick
import Zodav

// A point's bubble: the point's picture, name and praise count, grown from
// its tail by the marker's opening effect. A tap opens the point's detail.
Item {
    id: tip
    required property MapPointItemRender view
    readonly property PointVO point: tip.view ? tip.view.pointInfo : null
    objectName: "tip1"
    width: 360
    height: 140
    transform: Scale {
        origin.x: 180
        origin.y: 138
        xScale: tip.view ? tip.view.bubbleScale : 1
        yScale: tip.view ? tip.view.bubbleScale : 1
    }

    Accessible.role: Accessible.Button
    Accessible.name: (tip.point ? tip.point.title : "") + " 查看详情"
    Accessible.onPressAction: tip.view.bubblePressHandler()

    Image {
        anchors.fill: parent
        source: "qrc:/res/map/bubble.svg"
        sourceSize.width: 360
        sourceSize.height: 140
    }

    Rectangle {
        x: 18
        y: 16
        width: 88
        height: 88
        radius: 14
        color: Theme.thumbGround

        Image {
            objectName: "infoImg"
            anchors.fill: parent
            anchors.margins: 4
            source: tip.view ? tip.view.bubblePicture : ""
            sourceSize.width: 80
            sourceSize.height: 80
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }

    Text {
        objectName: "tipTitle"
        x: 120
        y: 16
        width: 220
        height: 50
        verticalAlignment: Text.AlignVCenter
        text: tip.point ? tip.point.title : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.title
        font.pixelSize: Theme.fontNote
        font.bold: true
    }

    Text {
        objectName: "tipPraise"
        x: 120
        y: 68
        width: 120
        height: 36
        verticalAlignment: Text.AlignVCenter
        text: "赞 " + (tip.point ? tip.point.praise : 0)
        textFormat: Text.PlainText
        color: Theme.mapRed
        font.pixelSize: Theme.fontTip
    }

    Text {
        x: 240
        y: 68
        width: 100
        height: 36
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: "详情 ›"
        textFormat: Text.PlainText
        color: Theme.mapGreen
        font.pixelSize: Theme.fontTip
    }

    MouseArea {
        anchors.fill: parent
        onClicked: tip.view.bubblePressHandler()
    }
}
