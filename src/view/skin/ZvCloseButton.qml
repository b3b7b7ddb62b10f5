import QtQuick
import Zodav

// A round button with a drawn cross, for closing or deleting.
ZvPressable {
    id: control
    property color ground: Theme.field
    property color groundDown: Theme.accentPale
    property color cross: Theme.muted
    name: "关闭"
    width: 100
    height: 100

    Rectangle {
        anchors.centerIn: parent
        width: 76
        height: 76
        radius: 38
        color: control.pressed ? control.groundDown : control.ground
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
}
