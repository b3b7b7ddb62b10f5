pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The treasure-hunt menu: the theme row, the count of done tasks, the task
// grid, the running game's information group with its clock, and the task
// detail with its begin control.
Item {
    id: root
    objectName: "xbyxPanel"
    required property XbyxPanel view
    anchors.fill: parent

    readonly property GameTaskVO selected: InstanceManager.curSelTaskVO
    readonly property GameTaskVO running: InstanceManager.curXbyxBeginTaskVO
    readonly property bool gameRuns: InstanceManager.curXbyxBeginId > 0

    Rectangle {
        anchors.fill: parent
        color: Theme.huntGround
        MouseArea {
            // The panel is solid: taps never reach the map below.
            anchors.fill: parent
        }
    }

    // --- The theme row type_hg
    Flickable {
        id: themes
        x: 40
        y: 50
        width: parent.width - 80
        height: 96
        contentWidth: typeRow.width
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: typeRow
            objectName: "type_hg"
            spacing: 24
            Repeater {
                model: root.view ? root.view.typeButtons : null
                delegate: XbyxTypeBtnItemRenderSkin {
                    required property XbyxTypeBtnItemRender modelData
                    view: modelData
                    visible: modelData !== null
                }
            }
        }
    }

    // --- The count label num_lab
    Row {
        id: countRow
        x: 40
        anchors.top: themes.bottom
        anchors.topMargin: 40
        spacing: 16
        ZvText {
            text: "已完成任务"
            color: Theme.huntInk
            font.pixelSize: Theme.fontBody
        }
        ZvText {
            objectName: "num_lab"
            text: root.view ? root.view.num_lab : ""
            color: Theme.hunt
            font.pixelSize: Theme.fontBody
            font.bold: true
        }
    }

    // --- The task grid task_tg
    Flickable {
        id: tasks
        x: 40
        anchors.top: countRow.bottom
        anchors.topMargin: 30
        width: parent.width - 80
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.gameRuns ? info.height + 60 : 40
        contentHeight: taskGrid.height
        flickableDirection: Flickable.VerticalFlick
        clip: true
        Grid {
            id: taskGrid
            objectName: "task_tg"
            columns: 2
            columnSpacing: 40
            rowSpacing: 40
            Repeater {
                model: root.view ? root.view.taskCards : null
                delegate: XbyxTaskItemRenderSkin {
                    required property XbyxTaskItemRender modelData
                    view: modelData
                    visible: modelData !== null
                }
            }
        }
        ZvText {
            visible: root.view !== null && root.view.taskCards.count === 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: 120
            text: "这个主题还没有任务"
            color: Theme.muted
            font.pixelSize: Theme.fontBody
        }
    }

    // --- The running game's information group info_gp with the clock
    ZvPressable {
        id: info
        objectName: "info_gp"
        visible: root.gameRuns
        x: root.view ? root.view.infoX : 0
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        width: root.view ? root.view.infoWidth : 0
        height: 220
        name: "寻宝进度"
        Accessible.description: (root.running ? root.running.title + "，" : "") + "已用时 "
                                + (root.view ? root.view.clockText : "")
        onTapped: if (root.view) root.view.infoPressHandler()

        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusCard
            color: Theme.hunt
        }
        ZvText {
            x: 50
            y: 36
            width: parent.width - (root.view ? root.view.infoHandle : 0) - 80
            text: root.running ? root.running.title : ""
            elide: Text.ElideRight
            color: Theme.white
            font.pixelSize: Theme.fontBody
            font.bold: true
        }
        Row {
            x: 50
            y: 110
            spacing: 20
            ZvText {
                anchors.verticalCenter: parent.verticalCenter
                text: "已用时"
                color: Theme.onBarMuted
                font.pixelSize: Theme.fontNote
            }
            ZvText {
                objectName: "clock_lab"
                text: root.view ? root.view.clockText : ""
                color: Theme.white
                font.pixelSize: Theme.fontTitle
                font.bold: true
            }
        }
        // The handle that stays in view while the group is slid out.
        Rectangle {
            objectName: "info_handle"
            anchors.right: parent.right
            width: (root.view ? root.view.infoHandle : 0)
            height: parent.height
            radius: Theme.radiusCard
            color: Theme.huntStar
            Text {
                anchors.centerIn: parent
                text: root.view && root.view.infoX === 0 ? "‹" : "›"
                textFormat: Text.PlainText
                color: Theme.huntInk
                font.pixelSize: Theme.fontChevron
                font.bold: true
                Accessible.ignored: true
            }
        }
    }

    // --- The task detail
    ZvSheet {
        id: detail
        objectName: "task_detail"
        visible: root.selected !== null
        centred: true
        title: root.selected ? root.selected.title : ""

        Rectangle {
            width: parent.width
            height: 360
            radius: Theme.radiusField
            color: Theme.huntGround
            Image {
                anchors.fill: parent
                anchors.margins: 20
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                source: root.selected && root.selected.titlePic !== ""
                        ? InstanceManager.resourceBaseUrl + root.selected.titlePic : ""
                sourceSize.width: 640
                sourceSize.height: 320
            }
        }
        ZvText {
            objectName: "detail_description"
            width: parent.width
            text: root.selected ? root.selected.description : ""
            wrapMode: Text.Wrap
            color: Theme.body
            font.pixelSize: Theme.fontDetail
        }
        ZvText {
            objectName: "detail_prompt"
            width: parent.width
            visible: text !== ""
            text: root.selected && root.selected.prompt !== "" ? "提示：" + root.selected.prompt : ""
            wrapMode: Text.Wrap
            color: Theme.huntInk
            font.pixelSize: Theme.fontDetail
        }
        ZvText {
            width: parent.width
            text: root.selected ? "分值：" + root.selected.score + " 分" : ""
            color: Theme.hunt
            font.pixelSize: Theme.fontDetail
            font.bold: true
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40
            ZvButton {
                objectName: "detail_close"
                width: 300
                text: "关闭"
                onClicked: if (root.view) root.view.closeDetail()
            }
            ZvButton {
                objectName: "begin_btn"
                width: 360
                primary: true
                text: "开始寻宝"
                onClicked: if (root.view) root.view.beginHandler()
            }
        }
    }
}
