import QtQuick
import QtQuick.Shapes
import Zodav

// The route on the map group: the line (line_gp) and its begin and end pins,
// all in map-group pixels.
Item {
    id: root
    required property MapRouteLayer view
    objectName: "routeLayer"
    width: InstanceManager.MAP_WIDTH
    height: InstanceManager.MAP_HEIGHT

    Shape {
        id: line
        objectName: "line_gp"
        anchors.fill: parent
        visible: root.view ? root.view.lineVisible : false

        ShapePath {
            strokeColor: root.view ? root.view.lineColor : Theme.transparent
            strokeWidth: root.view ? root.view.lineWidth : 0
            fillColor: Theme.transparent
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: root.view ? root.view.linePoints : [] }
        }
    }

    RoutePin {
        objectName: "beginPoint"
        x: root.view ? root.view.beginPinX : 0
        y: root.view ? root.view.beginPinY : 0
        width: 61
        height: 76
        visible: root.view ? root.view.beginPinShown : false
        fill: Theme.mapGreen
        label: "起"
    }

    RoutePin {
        objectName: "endPoint"
        x: root.view ? root.view.endPinX : 0
        y: root.view ? root.view.endPinY : 0
        width: 60
        height: 72
        visible: root.view ? root.view.endPinShown : false
        fill: Theme.mapRed
        label: "终"
    }
}
