import QtQuick
import QtQuick.Shapes
import Zodav

// A map pin: a round head over a point whose tip is the middle of the bottom
// edge.
Item {
    id: pin
    property color fill: Theme.mapGreen
    property string label: ""
    // A pin reads as its label and "点": 起点, 终点.
    Accessible.role: Accessible.StaticText
    Accessible.name: pin.label.length > 0 ? pin.label + "点" : ""

    readonly property real r: width / 2 - 3
    readonly property real cx: width / 2
    readonly property real cy: r + 3
    readonly property real d: height - 2 - cy
    readonly property real cosT: Math.min(1, r / d)
    readonly property real sinT: Math.sqrt(1 - cosT * cosT)

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: pin.fill
            strokeColor: Theme.white
            strokeWidth: 3
            joinStyle: ShapePath.RoundJoin
            startX: pin.cx
            startY: pin.height - 2
            PathLine { x: pin.cx - pin.r * pin.sinT; y: pin.cy + pin.r * pin.cosT }
            PathArc {
                x: pin.cx + pin.r * pin.sinT
                y: pin.cy + pin.r * pin.cosT
                radiusX: pin.r
                radiusY: pin.r
                useLargeArc: true
            }
            PathLine { x: pin.cx; y: pin.height - 2 }
        }
    }

    Text {
        x: pin.cx - pin.r
        y: pin.cy - pin.r
        width: pin.r * 2
        height: pin.r * 2
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: pin.label
        textFormat: Text.PlainText
        color: Theme.white
        font.pixelSize: Theme.fontPin
        font.bold: true
    }
}
