pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The booking menu: the three tabs, the strip of seven days with its two
// arrows, the rows of the list, and the booking detail over them.
Item {
    id: root
    objectName: "yycxPanel"
    required property YycxPanel view
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Theme.page
        MouseArea {
            // The panel is solid: taps never reach the map below.
            anchors.fill: parent
        }
    }

    Rectangle {
        id: header
        width: parent.width
        height: 200
        color: Theme.accent
        Row {
            objectName: "yycxTab_gp"
            anchors.centerIn: parent
            spacing: 20
            Repeater {
                model: ["电影", "活动", "我的预约"]
                delegate: ZvTab {
                    required property string modelData
                    required property int index
                    objectName: "yycxTab" + index + "_btn"
                    width: 300
                    caption: modelData
                    current: !!root.view && root.view.chosenTab === index
                    pill: Theme.accentDark
                    currentText: Theme.white
                    idleText: Theme.yycxTabIdle
                    onTapped: root.view.selectTab(index)
                }
            }
        }
    }

    // --- The date strip
    Item {
        id: strip
        objectName: "date_gp"
        anchors.top: header.bottom
        width: parent.width
        height: 190
        visible: !!root.view && root.view.chosenTab !== 2

        ZvPressable {
            objectName: "dateLeft_btn"
            x: 10
            width: 90
            height: parent.height
            name: "前几天"
            onTapped: root.view.scrollLeft()
            Text {
                anchors.centerIn: parent
                text: "‹"
                textFormat: Text.PlainText
                color: Theme.accent
                font.pixelSize: Theme.fontResult
            }
        }
        ZvPressable {
            objectName: "dateRight_btn"
            x: parent.width - width - 10
            width: 90
            height: parent.height
            name: "后几天"
            onTapped: root.view.scrollRight()
            Text {
                anchors.centerIn: parent
                text: "›"
                textFormat: Text.PlainText
                color: Theme.accent
                font.pixelSize: Theme.fontResult
            }
        }

        Flickable {
            id: dateFlick
            x: 110
            y: 20
            width: parent.width - 220
            height: 150
            clip: true
            contentWidth: dateRow.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            readonly property int target: root.view ? root.view.stripEnd : 0
            onTargetChanged: contentX = target === 0 ? 0 : Math.max(0, contentWidth - width)

            Row {
                id: dateRow
                spacing: 14
                Repeater {
                    model: root.view ? root.view.dates : null
                    delegate: ZvPressable {
                        id: cell
                        required property YycxDateItemRender modelData
                        required property int index
                        objectName: "dateCell_" + index
                        width: 170
                        height: 150
                        name: cell.modelData ? cell.modelData.dateText + " 星期" + cell.modelData.dayText : ""
                        Accessible.checkable: true
                        Accessible.checked: !!cell.modelData && cell.modelData.chosen
                        onTapped: root.view.clickDate(cell.index)
                        Rectangle {
                            anchors.fill: parent
                            radius: Theme.radiusField
                            color: !!cell.modelData && cell.modelData.chosen ? Theme.accent : Theme.card
                            border.width: 2
                            border.color: Theme.accent
                        }
                        Column {
                            anchors.centerIn: parent
                            spacing: 6
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: cell.modelData ? cell.modelData.dayText : ""
                                textFormat: Text.PlainText
                                color: !!cell.modelData && cell.modelData.chosen ? Theme.white : Theme.accentDark
                                font.pixelSize: Theme.fontBody
                                font.bold: true
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: cell.modelData ? cell.modelData.dateText : ""
                                textFormat: Text.PlainText
                                color: !!cell.modelData && cell.modelData.chosen ? Theme.white : Theme.body
                                font.pixelSize: Theme.fontDetail
                            }
                        }
                    }
                }
            }
        }
    }

    // --- The rows
    ListView {
        id: list
        objectName: "yycxList_gp"
        anchors.top: strip.visible ? strip.bottom : header.bottom
        anchors.topMargin: 20
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        spacing: 24
        model: root.view ? root.view.rows : null
        delegate: YycxListItemRenderSkin {
            required property YycxListItemRender modelData
            required property int index
            objectName: "yycxRow_" + index
            view: modelData
            x: 40
            width: list.width - 80
        }
    }

    ZvText {
        anchors.centerIn: list
        visible: list.count === 0
        text: !!root.view && root.view.chosenTab === 2 ? "暂无预约" : "暂无可预约的项目"
        color: Theme.muted
        font.pixelSize: Theme.fontBody
    }

    YycxDetailPanelSkin {
        anchors.fill: parent
        view: root.view ? root.view.detail : null
    }
}
