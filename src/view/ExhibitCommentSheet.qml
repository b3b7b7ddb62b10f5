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
    Flow {
        width: parent.width
        spacing: 16
        Repeater {
            model: root.form ? root.form.thumbs : []
            delegate: Image {
                required property string modelData
                width: 182
                height: 182
                source: modelData
                sourceSize.width: 182
                sourceSize.height: 182
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
        }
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
