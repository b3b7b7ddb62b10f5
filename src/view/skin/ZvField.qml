import QtQuick
import QtQuick.Templates as T
import Zodav

// A single-line input. A caption, when given, stays at the start of the
// field, so that a filled field still says what it holds. A password field
// keeps its text from the eye and the input method; screen readers get its
// name and only marks for its text (view/Accessibility.cpp). The placeholder
// may be the server's text, so it is drawn as plain text.
T.TextField {
    id: field
    property string caption
    property bool password: false
    implicitWidth: 400
    implicitHeight: 120
    height: 120
    padding: 6
    leftPadding: field.caption.length > 0 ? 36 + 200 : 36
    rightPadding: 36
    font.pixelSize: Theme.fontField
    color: Theme.ink
    selectionColor: Theme.accent
    selectedTextColor: Theme.white
    placeholderTextColor: Theme.placeholder
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    echoMode: field.password ? TextInput.Password : TextInput.Normal
    inputMethodHints: field.password ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText : Qt.ImhNone

    // The field's name for screen readers (also a password field's, which Qt
    // does not keep).
    readonly property string label: field.caption.length > 0 ? field.caption : field.placeholderText
    Accessible.role: Accessible.EditableText
    // Not Accessible.passwordEdit: Qt drops the name of a field marked so.
    // The password state comes from the echo mode.
    Accessible.name: field.label
    // Beside a caption, the placeholder says what to type.
    Accessible.description: field.caption.length > 0 ? field.placeholderText : ""
    Text {
        objectName: "placeholder"
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        visible: field.length === 0 && field.preeditText.length === 0
                 && (!field.activeFocus || field.horizontalAlignment !== Qt.AlignHCenter)
        text: field.placeholderText
        textFormat: Text.PlainText
        font: field.font
        color: field.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    background: Rectangle {
        radius: Theme.radiusField
        color: Theme.field
        border.width: field.activeFocus ? 4 : 2
        border.color: field.activeFocus ? Theme.accent : Theme.fieldBorder
        Text {
            visible: field.caption.length > 0
            x: 36
            anchors.verticalCenter: parent.verticalCenter
            text: field.caption
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.fontBody
        }
        Rectangle {
            visible: field.caption.length > 0
            x: 36 + 176
            anchors.verticalCenter: parent.verticalCenter
            width: 2
            height: 52
            color: Theme.fieldBorder
        }
    }
}
