import QtQuick

// A picture that acts as a button; it shrinks a little while pressed.
ZvPressable {
    id: button
    property alias source: picture.source
    width: 96
    height: 96
    touchMargin: 8

    Image {
        id: picture
        anchors.fill: parent
        sourceSize.width: button.width * 2
        sourceSize.height: button.height * 2
        smooth: true
        scale: button.pressed ? 0.9 : 1
        Behavior on scale { NumberAnimation { duration: 110 } }
    }
}
