import QtQuick
import Zodav

// One task card: the task's picture, title and score, and whether this
// visitor has done it. A press opens the task's detail.
ZvPressable {
    id: root
    required property XbyxTaskItemRender view
    readonly property GameTaskVO task: root.view ? root.view.taskVo : null
    readonly property bool done: root.task !== null && root.task.status === 1
    objectName: root.task ? "task_card_" + root.task.id : "task_card"
    width: 480
    height: 520
    name: root.task ? root.task.title : ""
    Accessible.description: root.task ? root.task.score + " 分，" + (root.done ? "已完成" : "未完成") : ""
    onTapped: if (root.view) root.view.press()

    ZvCard {
        anchors.fill: parent
        color: root.pressed ? Theme.accentPale : Theme.card
    }
    Rectangle {
        id: picGround
        x: 24
        y: 24
        width: parent.width - 48
        height: 280
        radius: Theme.radiusField
        color: Theme.huntGround
        Image {
            anchors.fill: parent
            anchors.margins: 20
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: root.task && root.task.titlePic !== "" ? InstanceManager.resourceBaseUrl + root.task.titlePic : ""
            sourceSize.width: 400
            sourceSize.height: 240
        }
    }
    ZvText {
        x: 24
        anchors.top: picGround.bottom
        anchors.topMargin: 20
        width: parent.width - 48
        text: root.task ? root.task.title : ""
        elide: Text.ElideRight
        color: Theme.huntInk
        font.pixelSize: Theme.fontBody
        font.bold: true
    }
    ZvText {
        x: 24
        y: parent.height - 70
        text: root.task ? root.task.score + " 分" : ""
        color: Theme.body
        font.pixelSize: Theme.fontNote
    }
    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: 24
        y: parent.height - 80
        width: state.implicitWidth + 40
        height: 56
        radius: 28
        color: root.done ? Theme.hunt : Theme.field
        ZvText {
            id: state
            anchors.centerIn: parent
            text: root.done ? "已完成" : "未完成"
            color: root.done ? Theme.white : Theme.muted
            font.pixelSize: Theme.fontTip
            font.bold: true
        }
    }
}
