import QtQuick
import QtQuick.Templates as T
import Zodav

// A multi-line input with the look of the single-line field: it wraps its
// text and grows with it from its minimum height. The placeholder is drawn
// as plain text.
T.TextArea {
    id: area
    property real minimumHeight: 240
    implicitWidth: 400
    implicitHeight: Math.max(area.minimumHeight, area.contentHeight + area.topPadding + area.bottomPadding)
    padding: 30
    leftPadding: 36
    rightPadding: 36
    font.pixelSize: Theme.fontField
    color: Theme.ink
    selectionColor: Theme.accent
    selectedTextColor: Theme.white
    placeholderTextColor: Theme.placeholder
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    selectByMouse: true

    Accessible.role: Accessible.EditableText
    Accessible.name: area.placeholderText
    Accessible.multiLine: true

    Text {
        objectName: "placeholder"
        x: area.leftPadding
        y: area.topPadding
        width: area.width - area.leftPadding - area.rightPadding
        visible: area.length === 0 && area.preeditText.length === 0
        text: area.placeholderText
        textFormat: Text.PlainText
        font: area.font
        color: area.placeholderTextColor
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }

    background: Rectangle {
        radius: Theme.radiusField
        color: Theme.field
        border.width: area.activeFocus ? 4 : 2
        border.color: area.activeFocus ? Theme.accent : Theme.fieldBorder
    }
}
