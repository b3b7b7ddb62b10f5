import QtQuick
import Zodav

// One theme button: a tab whose pill shows while its theme's tasks are listed.
ZvTab {
    id: root
    required property XbyxTypeBtnItemRender view
    objectName: root.view ? "type_btn_" + root.view.typeID : "type_btn"
    width: Math.max(220, label.implicitWidth + 80)
    caption: root.view ? root.view.typeTitle : ""
    current: root.view !== null && InstanceManager.curXbyxType === root.view.typeID
    pill: Theme.hunt
    currentText: Theme.white
    idleText: Theme.huntInk
    onTapped: if (root.view) root.view.click()

    // Measures the caption for the button's width.
    Text {
        id: label
        visible: false
        text: root.caption
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontField
        font.bold: true
    }
}
