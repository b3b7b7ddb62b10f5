import QtQuick
import QtQuick.Shapes
import Zodav

// A round button with a drawn arrow that makes the route.
ZvPressable {
    id: go
    name: "生成路线"
    width: 110
    height: 110
    Accessible.onPressAction: go.tapped()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: go.pressed ? Theme.accentDark : Theme.accent
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Theme.white
            strokeWidth: 9
            fillColor: Theme.transparent
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 32; startY: 55
            PathLine { x: 76; y: 55 }
            PathMove { x: 58; y: 36 }
            PathLine { x: 77; y: 55 }
            PathLine { x: 58; y: 74 }
        }
    }
}
