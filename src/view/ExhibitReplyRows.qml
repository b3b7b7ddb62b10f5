pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The comment rows of an exhibit view, alternating sides, under their count.
Column {
    id: root
    required property ExhibitCommentForm form
    property real rowScale: 1
    spacing: 24

    ZvText {
        text: "共 " + (root.form ? root.form.replyCount : 0) + " 条评论"
        color: Theme.muted
        font.pixelSize: Theme.fontSmall
    }
    Repeater {
        model: root.form ? root.form.replies : null
        delegate: Item {
            id: row
            required property var record
            required property int index
            width: root.width
            height: card.height * root.rowScale
            ZvCard {
                id: card
                // The rows alternate sides.
                x: row.index % 2 === 0 ? 0 : row.width - width * root.rowScale
                width: row.width * 0.86
                height: content.height + 48
                scale: root.rowScale
                transformOrigin: Item.TopLeft
                Column {
                    id: content
                    x: 32
                    y: 24
                    width: parent.width - 64
                    spacing: 8
                    ZvText {
                        text: row.record ? String(row.record.userName || "") : ""
                        color: Theme.accentDark
                        font.pixelSize: Theme.fontSmall
                        font.bold: true
                    }
                    ZvText {
                        width: parent.width
                        text: row.record ? String(row.record.replyContent || "") : ""
                        wrapMode: Text.Wrap
                        color: Theme.ink
                        font.pixelSize: Theme.fontDetail
                    }
                }
            }
        }
    }
}
