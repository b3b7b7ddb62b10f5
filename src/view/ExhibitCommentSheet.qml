pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The comment form of an exhibit view: title, content, the photos added
// with their camera and library buttons, and send. The texts live in the
// form object.
ZvSheet {
    id: root
    required property ExhibitCommentForm form
    signal sendTapped()
    title: "写评论"
    closable: true

    ZvField {
        objectName: "comment_title"
        width: parent.width
        placeholderText: "标题"
        text: root.form ? root.form.title : ""
        onTextEdited: if (root.form) root.form.title = text
    }
    ZvField {
        objectName: "comment_content"
        width: parent.width
        placeholderText: "说说你的看法"
        text: root.form ? root.form.content : ""
        onTextEdited: if (root.form) root.form.content = text
    }
    ZvThumbRow {
        width: parent.width
        pictures: root.form ? root.form.thumbs : []
    }
    Row {
        spacing: 24
        ZvButton {
            objectName: "comment_camera"
            width: 260
            text: "拍照"
            onClicked: if (root.form) root.form.cameraHandler()
        }
        ZvButton {
            objectName: "comment_library"
            width: 260
            text: "相册"
            onClicked: if (root.form) root.form.libraryHandler()
        }
        ZvButton {
            objectName: "comment_send"
            width: 260
            primary: true
            text: "发表"
            onClicked: root.sendTapped()
        }
    }
}
