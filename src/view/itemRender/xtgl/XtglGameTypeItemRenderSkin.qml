import QtQuick
import Zodav

// A game type among the user's results; a tap shows its results.
ZvTab {
    id: root
    required property XtglGameTypeVO view
    property XtglPanel panel
    objectName: "xtglGameTypeItem"
    width: Math.max(220, implicitCaptionWidth + 70)
    readonly property real implicitCaptionWidth: caption.length * Theme.fontField
    caption: root.view ? root.view.title : ""
    current: root.view !== null && root.view.id === InstanceManager.curXtglGameSelectType
    pill: Theme.accent
    currentText: Theme.white
    idleText: Theme.accentDark
    onTapped: root.panel.selectGameType(root.view.id)
}
