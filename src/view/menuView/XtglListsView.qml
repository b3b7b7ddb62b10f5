pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The user's lists under five tabs (curSelXtgl): today's tours, the saved
// routes as cards, the user's posts, the user's comments, and the game
// results by game type. Each tab tells its count.
Item {
    id: lists
    required property XtglPanel view
    objectName: "xtglLists"
    readonly property int tab: InstanceManager.curSelXtgl
    readonly property var counts: [
        InstanceManager.xtglBackNum,
        InstanceManager.xtglLuXianNum,
        InstanceManager.xtglQuesList ? InstanceManager.xtglQuesList.count : 0,
        InstanceManager.xtglPinLunList ? InstanceManager.xtglPinLunList.count : 0,
        InstanceManager.xtglGameNum
    ]
    readonly property var countTexts: [
        "今天共游览 %1 处", "共保存 %1 条路线", "共发表 %1 篇帖子", "共发表 %1 条评论", "共完成 %1 个任务"
    ]

    Rectangle {
        id: tabBar
        objectName: "xtglTab_gp"
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        height: 110
        radius: height / 2
        color: Theme.accentDark
        Row {
            anchors.centerIn: parent
            spacing: 4
            Repeater {
                model: ["今日游览", "我的路线", "我的帖子", "我的评论", "游戏成绩"]
                delegate: ZvTab {
                    required property string modelData
                    required property int index
                    objectName: "xtglTab" + (index + 1) + "_btn"
                    width: (tabBar.width - 30) / 5
                    caption: modelData
                    current: lists.tab === index + 1
                    onTapped: lists.view.showUserInfo(index + 1)
                }
            }
        }
    }

    Text {
        id: countText
        objectName: "xtglCount"
        x: 40
        anchors.top: tabBar.bottom
        anchors.topMargin: 24
        text: lists.countTexts[lists.tab - 1].arg(lists.counts[lists.tab - 1])
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.fontDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    ZvCard {
        id: page
        anchors.top: countText.bottom
        anchors.topMargin: 20
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        visible: lists.tab !== 2

        Text {
            anchors.centerIn: parent
            visible: lists.counts[lists.tab - 1] === 0 && (lists.tab !== 5 || gameTypes.count === 0)
            text: "暂无记录"
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.fontField
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ListView {
            objectName: "xtglBackList"
            anchors.fill: parent
            anchors.margins: 30
            visible: lists.tab === 1
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: InstanceManager.xtglBackList
            delegate: XtglBackItemRenderSkin {
                required property XtglBackVO record
                view: record
                width: ListView.view.width
            }
        }
        ListView {
            objectName: "xtglQuesList"
            anchors.fill: parent
            anchors.margins: 30
            visible: lists.tab === 3
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: InstanceManager.xtglQuesList
            delegate: XtglQuestItemRenderSkin {
                required property HdsqGrupContentVO record
                view: record
                width: ListView.view.width
                panel: lists.view
            }
        }
        ListView {
            objectName: "xtglPinLunList"
            anchors.fill: parent
            anchors.margins: 30
            visible: lists.tab === 4
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: InstanceManager.xtglPinLunList
            delegate: XtglPinLunItemRenderSkin {
                required property HdsqGrupContentVO record
                view: record
                width: ListView.view.width
                panel: lists.view
            }
        }
        Item {
            anchors.fill: parent
            anchors.margins: 30
            visible: lists.tab === 5
            ListView {
                id: gameTypes
                objectName: "xtglGameTypeList"
                width: parent.width
                height: 96
                orientation: ListView.Horizontal
                spacing: 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: InstanceManager.xtglGameTypeList
                delegate: XtglGameTypeItemRenderSkin {
                    required property XtglGameTypeVO record
                    view: record
                    panel: lists.view
                }
            }
            ListView {
                objectName: "xtglGameList"
                anchors.top: gameTypes.bottom
                anchors.topMargin: 20
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: InstanceManager.xtglGameList
                delegate: XtglGameItemRenderSkin {
                    required property GameTaskVO record
                    view: record
                    width: ListView.view.width
                }
            }
        }
    }

    RouteCardsView {
        objectName: "lx_tj_hg"
        anchors.top: countText.bottom
        anchors.topMargin: 20
        anchors.bottom: parent.bottom
        width: parent.width
        visible: lists.tab === 2
        cards: lists.view ? lists.view.lx_tj_hg : null
    }
}
