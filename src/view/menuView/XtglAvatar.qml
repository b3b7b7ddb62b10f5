import QtQuick
import QtQuick.Shapes
import Zodav

// A round avatar: the picture, or a drawn figure while there is none.
Item {
    id: avatar
    property string source
    property color ground: Theme.card
    width: 220
    height: 220

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.figureGround
        visible: picture.status !== Image.Ready
        Rectangle {
            width: parent.width * 0.36
            height: width
            radius: width / 2
            color: Theme.figure
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.2
        }
        Rectangle {
            width: parent.width * 0.62
            height: parent.height * 0.36
            radius: height / 2
            color: Theme.figure
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.6
        }
    }
    Image {
        id: picture
        anchors.fill: parent
        source: avatar.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: avatar.width * 2
        sourceSize.height: avatar.height * 2
    }
    // The ground colour outside the circle makes the picture round.
    Shape {
        anchors.fill: parent
        visible: picture.status === Image.Ready
        ShapePath {
            fillColor: avatar.ground
            strokeColor: Theme.transparent
            fillRule: ShapePath.OddEvenFill
            // The outer square reaches past the picture, so that no
            // edge of it shows through the smoothing.
            startX: -3
            startY: -3
            PathLine { x: avatar.width + 3; y: -3 }
            PathLine { x: avatar.width + 3; y: avatar.height + 3 }
            PathLine { x: -3; y: avatar.height + 3 }
            PathLine { x: -3; y: -3 }
            PathMove { x: avatar.width; y: avatar.height / 2 }
            PathArc {
                x: 0
                y: avatar.height / 2
                radiusX: avatar.width / 2
                radiusY: avatar.height / 2
            }
            PathArc {
                x: avatar.width
                y: avatar.height / 2
                radiusX: avatar.width / 2
                radiusY: avatar.height / 2
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.transparent
        border.width: 5
        border.color: Theme.white
    }
}
