import QtQuick

// A picture that acts as a button; it shrinks a little while pressed.
Item {
    id: button
    property alias source: picture.source
    property string name
    signal tapped()
    width: 96
    height: 96

    Accessible.role: Accessible.Button
    Accessible.name: button.name
    Accessible.onPressAction: button.tapped()

    Image {
        id: picture
        anchors.fill: parent
        sourceSize.width: button.width * 2
        sourceSize.height: button.height * 2
        smooth: true
        scale: touch.pressed ? 0.9 : 1
        Behavior on scale { NumberAnimation { duration: 110 } }
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        anchors.margins: -8
        onClicked: button.tapped()
    }
}
