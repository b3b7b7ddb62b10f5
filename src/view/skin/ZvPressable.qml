import QtQuick

// Something a visitor can press that is not a text button: a tap, or a
// screen reader's press, emits tapped(). It is named for readers by name.
// Its look is its children; pressed tells them when a finger is down.
Item {
    id: control
    property string name
    // How far the tap area reaches past the item's edges.
    property real touchMargin: 0
    readonly property bool pressed: touch.pressed
    signal tapped()

    Accessible.role: Accessible.Button
    Accessible.name: control.name
    Accessible.onPressAction: if (control.enabled) control.tapped()

    MouseArea {
        id: touch
        anchors.fill: parent
        anchors.margins: -control.touchMargin
        z: 1
        onClicked: control.tapped()
    }
}
