import QtQuick
import Zodav

// One page of the look column, one page tall, clipping its picture; an
// animated picture plays only while its page is the one shown.
Item {
    id: root
    required property PicItemRender view
    property bool current: false
    height: 1683
    clip: true

    Image {
        anchors.fill: parent
        visible: root.view && !root.view.animated
        source: root.view && !root.view.animated ? root.view.pic : ""
        sourceSize.width: 1080
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    AnimatedImage {
        anchors.fill: parent
        visible: root.view && root.view.animated
        source: root.view && root.view.animated ? root.view.pic : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        playing: root.current && AppActivity.active
    }
}
