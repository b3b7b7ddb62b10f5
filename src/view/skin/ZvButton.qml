import QtQuick
import Zodav

// The app's button. A primary button is filled with the accent and has a bold
// label; any other is outlined in the accent, or only its label when plain.
ZvButtonBase {
    id: control
    property bool primary: false
    property bool plain: false
    height: control.primary ? 124 : 110
    font.pixelSize: control.primary ? Theme.fontButton : Theme.fontBody
    font.bold: control.primary

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.primary ? Theme.white : (control.plain ? Theme.accent : Theme.accentDark)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: height / 2
        color: control.primary
               ? (!control.enabled ? Theme.accentDisabled : (control.down ? Theme.accentDark : Theme.accent))
               : (control.down ? Theme.accentPale : (control.plain ? Theme.transparent : Theme.white))
        border.width: control.primary || control.plain ? 0 : 3
        border.color: Theme.accent
    }
}
