import QtQuick
import Zodav

// The visitor's position marker: the position icon over a halo that pulses
// while the marker shows on the screen and the app is active. Placed in the map group at the marker's top-left corner; its
// scale keeps it the same size on screen while the map zooms.
Item {
    id: root
    required property MySelfEffectItemRender view
    objectName: "myself_img"
    x: root.view ? root.view.x : 0
    y: root.view ? root.view.y : 0
    width: 104
    height: 104
    visible: root.view ? root.view.shown : false
    scale: root.view ? root.view.markerScale : 1
    transformOrigin: Item.Center

    Rectangle {
        id: halo
        objectName: "bg_img"
        anchors.centerIn: parent
        width: root.width
        height: root.height
        radius: width / 2
        color: Theme.myself
        opacity: 0.28
        border.color: Theme.myself
        border.width: 3

        SequentialAnimation on scale {
            objectName: "haloPulse"
            loops: Animation.Infinite
            running: root.view ? root.view.haloRunning : false
            NumberAnimation { to: 1.5; duration: 3000 }
            NumberAnimation { to: 0.1; duration: 1000 }
        }
    }

    Image {
        objectName: "myselfIcon"
        anchors.centerIn: parent
        width: 60
        height: 60
        sourceSize.width: 60
        sourceSize.height: 60
        // Hidden at start: decoded off the first frame's path.
        asynchronous: true
        source: "qrc:/res/map/myself.svg"
    }
}
