import QtQuick

// A text that a screen reader reads: static text, or a heading. Always plain
// text, since it may come from the server.
Text {
    id: label
    property bool heading: false
    textFormat: Text.PlainText
    Accessible.role: label.heading ? Accessible.Heading : Accessible.StaticText
    Accessible.name: label.text
}
