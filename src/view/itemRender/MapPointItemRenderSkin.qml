import QtQuick
import Zodav

// A point's marker: the type's picture with its tip (40, 97) on the point.
Item {
    id: root
    required property MapPointItemRender view
    visible: root.view ? root.view.onLayer : false
    z: root.view ? root.view.layerZ : 0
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
}
