import QtQuick
import Zodav

// A point's marker: the type's picture with its tip (40, 97) on the point, and
// above it, while open, the bubble (tip1) with the point's picture, name and
// praise count. The bubble grows from its tail by the view's opening effect.
Item {
    id: root
    required property MapPointItemRender view
    readonly property bool open: root.view ? root.view.tipShown : false
    visible: root.view ? root.view.onLayer && root.view.filterShown : false
    // An open bubble stands over its neighbours.
    z: root.open ? 1000000 : (root.view ? root.view.layerZ : 0)
    x: (root.view ? root.view.markerX : 0) - 40
    y: (root.view ? root.view.markerY : 0) - 97
    width: 80
    height: 100

    Accessible.role: Accessible.Button
    Accessible.name: root.view && root.view.pointInfo ? root.view.pointInfo.title : ""
    Accessible.onPressAction: root.view.pressHandler()

    Image {
        objectName: "pointImg"
        anchors.fill: parent
        source: root.view ? root.view.picture : ""
        sourceSize.width: 80
        sourceSize.height: 100
    }

    MouseArea {
        anchors.fill: parent
        // The press also reaches the map group under the marker, so that a
        // drag that starts on a marker pans the map.
        onPressed: (mouse) => {
            root.view.pressHandler()
            mouse.accepted = false
        }
    }

    // Made only while open: hundreds of markers carry no bubble items.
    Loader {
        id: bubble
        active: root.open
        x: 40 - 180
        y: 4 - 138
        // The bubble is its own file, made with the marker's view.
        Component.onCompleted: bubble.setSource("MapPointBubble.qml", { view: root.view })
    }
}
