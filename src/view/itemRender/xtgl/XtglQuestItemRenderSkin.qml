import QtQuick
import Zodav

// One of the user's posts: its title, text and date; the body opens it in
// the community, the icon deletes it.
XtglContentRow {
    id: root
    required property HdsqGrupContentVO view
    property XtglPanel panel
    objectName: "xtglQuestItem"
    heading: root.view ? root.view.title : ""
    detail: root.view ? root.view.postContent : ""
    date: root.view ? root.view.postDate : ""
    onOpened: root.panel.openQuest(root.view)
    onDeleted: root.panel.delQuest(root.view)
}
