pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The comment rows of an exhibit view under their count: the community's
// reply entries, whose sides alternate, drawn at rowScale.
Column {
    id: root
    required property ExhibitCommentForm form
    property real rowScale: 1
    spacing: 24

    ZvText {
        objectName: "replyCount"
        text: "共 " + (root.form ? root.form.replyCount : 0) + " 条评论"
        color: Theme.muted
        font.pixelSize: Theme.fontSmall
    }
    Repeater {
        model: root.form ? root.form.rows : null
        delegate: Item {
            id: row
            required property QtObject modelData
            width: root.width
            height: entry.height * root.rowScale
            HdsqReplyItemRenderSkin {
                id: entry
                view: row.modelData as HdsqReplyItemRender
                x: (row.width - width * root.rowScale) / 2
                scale: root.rowScale
                transformOrigin: Item.TopLeft
            }
        }
    }
}
