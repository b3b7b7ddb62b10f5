import QtQuick
import Zodav

// A round button with a drawn cross, for closing or deleting.
Item {
    id: control
    property string name: "关闭"
    property color ground: Theme.field
    property color groundDown: Theme.accentPale
    property color cross: Theme.muted
    signal tapped()
    width: 100
    height: 100

    Accessible.role: Accessible.Button
    Accessible.name: control.name
    Accessible.onPressAction: control.tapped()

    Rectangle {
        anchors.centerIn: parent
        width: 76
        height: 76
        radius: 38
        color: touch.pressed ? control.groundDown : control.ground
        Rectangle {
            anchors.centerIn: parent
            width: 38
            height: 6
            radius: 3
            rotation: 45
            color: control.cross
        }
        Rectangle {
            anchors.centerIn: parent
            width: 38
            height: 6
            radius: 3
            rotation: -45
            color: control.cross
        }
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        onClicked: control.tapped()
    }
}
