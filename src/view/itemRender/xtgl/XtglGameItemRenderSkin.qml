pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// One game result: the task's title, and its time, date, rank and score,
// each beside its mark.
Item {
    id: root
    required property GameTaskVO view
    objectName: "xtglGameItem"
    height: 250

    Text {
        id: heading
        x: 10
        y: 24
        width: parent.width - 20
        text: root.view ? root.view.title : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: Theme.fontBody
        font.bold: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Grid {
        x: 10
        anchors.top: heading.bottom
        anchors.topMargin: 20
        width: parent.width - 20
        columns: 2
        rowSpacing: 16
        Repeater {
            model: root.view ? [
                { mark: "时", label: "用时 " + root.view.usedTime + "（最佳 " + root.view.champion + "）" },
                { mark: "日", label: root.view.completeDate },
                { mark: "名", label: "排名 " + root.view.overMe },
                { mark: "分", label: root.view.score + " 分" }
            ] : []
            delegate: Row {
                id: fact
                required property var modelData
                width: (root.width - 20) / 2
                spacing: 14
                // The mark and its fact are read together.
                Accessible.role: Accessible.StaticText
                Accessible.name: fact.modelData.mark + "：" + fact.modelData.label
                Rectangle {
                    width: 56
                    height: 56
                    radius: 28
                    color: Theme.accentPale
                    Text {
                        anchors.centerIn: parent
                        text: fact.modelData.mark
                        textFormat: Text.PlainText
                        color: Theme.accentDark
                        font.pixelSize: Theme.fontNote
                        font.bold: true
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 70
                    text: fact.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.body
                    font.pixelSize: Theme.fontNote
                }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: Theme.rule
    }
}
