import QtQuick
import Zodav

// The quick photo post's panel (suiShouPai_sc): a title, a text, the
// pictures taken or added, and the controls to add one more, close and
// publish. It fades and rises in when it is shown; the view empties its
// pictures as that begins.
ZvSheet {
    id: panel
    required property TopUiView view
    readonly property bool shown: panel.view !== null && panel.view.suiShouPaiShown
    objectName: "suiShouPai_sc"
    title: "随手拍"
    // Only its close button closes it: a stray tap beside the panel must
    // not cost the pictures, which the next opening empties.
    closable: false
    opacity: panel.shown ? 1 : 0
    visible: opacity > 0
    // Only the shown panel catches taps and is read.
    enabled: panel.shown
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

    transform: Translate {
        y: panel.shown ? 0 : 120
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
    }

    ZvField {
        objectName: "title_ti"
        width: parent.width
        caption: "标题"
        text: panel.view?.title_ti ?? ""
        onTextEdited: panel.view.title_ti = text
        onPressed: panel.view.titlePressed()
    }
    ZvTextArea {
        objectName: "content_ti"
        width: parent.width
        placeholderText: "写下你想说的话"
        text: panel.view?.content_ti ?? ""
        onTextChanged: if (panel.view && panel.view.content_ti !== text) panel.view.content_ti = text
    }
    ZvThumbRow {
        objectName: "img_hg"
        width: parent.width
        pictures: panel.view ? panel.view.img_hg : []
    }
    Row {
        spacing: 24
        ZvButton {
            objectName: "addImg_btn"
            width: 284
            text: "添加图片"
            onClicked: panel.view.openImgFile()
        }
        ZvButton {
            objectName: "closeSuiShouPai_btn"
            width: 284
            text: "关闭"
            onClicked: panel.view.closeSuiShouPai()
        }
        ZvButton {
            objectName: "faBiao_btn"
            width: 284
            primary: true
            text: "发布"
            onClicked: panel.view.faBiaoContent()
        }
    }
}
