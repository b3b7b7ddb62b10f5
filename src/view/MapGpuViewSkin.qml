import QtQuick
import Zodav

// The image layer: the background, and the floor picture that moves and
// scales with the map group above it. One texture pixel of the floor covers
// four units (texture scale 0.25); the background's covers two. The layer
// fills the stage, whose scale is the same on both axes.
Item {
    id: root
    required property MapGpuView view
    width: InstanceManager.MAX_WIDTH
    height: InstanceManager.stageHeight

    Image {
        objectName: "map_bg"
        x: 0
        y: 0
        width: root.width
        height: root.height
        source: root.view ? root.view.bgSource : ""
        // Drawn for the 1080 x 1920 design: a taller stage crops its sides.
        fillMode: Image.PreserveAspectCrop
        cache: false
        mipmap: false
        smooth: true
    }

    Image {
        objectName: "mapImg"
        x: root.view ? root.view.picX : 0
        y: root.view ? root.view.picY : 0
        width: InstanceManager.MAP_WIDTH
        height: InstanceManager.MAP_HEIGHT
        source: root.view ? root.view.floorSource : ""
        // One floor texture at a time, held by this item alone.
        cache: false
        asynchronous: true
        mipmap: false
        smooth: true
        transform: Scale {
            origin.x: 0
            origin.y: 0
            xScale: root.view ? root.view.picScale : 1
            yScale: root.view ? root.view.picScale : 1
        }
    }
}
