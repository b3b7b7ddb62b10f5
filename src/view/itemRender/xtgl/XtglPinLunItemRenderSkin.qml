import QtQuick
import Zodav

// One of the user's comments: its text, the post it was written on and its
// date; the body opens that post's section, the icon deletes the comment.
XtglContentRow {
    id: root
    required property HdsqGrupContentVO view
    property XtglPanel panel
    objectName: "xtglPinLunItem"
    heading: root.view ? root.view.content : ""
    // An exhibit comment names no post.
    detail: root.view && root.view.title !== "" ? "评论于：" + root.view.title : ""
    date: root.view ? root.view.createTime : ""
    onOpened: root.panel.openPinLun(root.view)
    onDeleted: root.panel.delPinLun(root.view)
}
