import QtQuick
import QtQuick.Controls

// A Quick Controls button that a screen reader can press: it is named by its
// text, and its press action does what a tap does. It keeps the style's look.
Button {
    id: control
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.onPressAction: if (control.enabled) control.clicked()
}
