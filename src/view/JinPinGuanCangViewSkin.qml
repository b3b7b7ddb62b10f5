pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The exhibit view: the group's list, an exhibit's page with its pictures,
// its comments, the web search page and the comment form, one stage at a
// time (InstanceManager.curJpSelIndex).
Item {
    id: root
    objectName: "jinPinGuanCangView"
    required property JinPinGuanCangView view
    readonly property int stage: InstanceManager.curJpSelIndex
    readonly property JpVO header: InstanceManager.jpVO
    readonly property JpListVO exhibit: InstanceManager.curSelJpListVO
    readonly property real sceneTop: 170
    anchors.fill: parent
    ScreenReader.covers: true

    Rectangle {
        anchors.fill: parent
        color: Theme.page
    }
    MouseArea {
        // The scene is solid: taps never reach the map below.
        anchors.fill: parent
    }

    // --- The tabs of an exhibit: its page and its comments
    Rectangle {
        id: tabBar
        y: root.sceneTop
        width: parent.width
        height: 132
        color: Theme.accent
        visible: root.stage !== 0
        Row {
            anchors.centerIn: parent
            spacing: 40
            ZvTab {
                objectName: "jp_page_tab"
                width: 300
                caption: "展品"
                current: root.stage === 2
                onTapped: root.view.pageHandler()
            }
            ZvTab {
                objectName: "jp_comments_tab"
                width: 300
                caption: "评论"
                current: root.stage === 1
                onTapped: root.view.pinLun()
            }
        }
    }

    // --- Stage 0: the group's header and its tiles
    Flickable {
        id: listStage
        objectName: "jp_list"
        visible: root.stage === 0
        y: root.sceneTop
        width: parent.width
        height: parent.height - y
        contentHeight: listColumn.height + 80
        clip: true
        Column {
            id: listColumn
            x: 40
            y: 40
            width: parent.width - 80
            spacing: 30
            // The group's header; the portrait view has no group.
            ZvCard {
                visible: !root.view.isBiaoBen
                width: parent.width
                height: Math.max(headerColumn.height, 260) + 60
                Row {
                    x: 30
                    y: 30
                    spacing: 30
                    Image {
                        width: 260
                        height: 260
                        source: root.view.headerPicture
                        sourceSize.width: 260
                        sourceSize.height: 260
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    Column {
                        id: headerColumn
                        width: listColumn.width - 60 - 290
                        spacing: 16
                        ZvText {
                            width: parent.width
                            heading: true
                            text: root.header ? root.header.title : ""
                            wrapMode: Text.Wrap
                            color: Theme.title
                            font.pixelSize: Theme.fontCardTitle
                            font.bold: true
                        }
                        ZvText {
                            width: parent.width
                            text: root.header ? root.header.introduce : ""
                            wrapMode: Text.Wrap
                            color: Theme.body
                            font.pixelSize: Theme.fontDetail
                            lineHeight: 1.2
                        }
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: 22
                Repeater {
                    model: root.view ? root.view.tiles : null
                    delegate: JpItemRenderSkin {
                        required property JpItemRender modelData
                        required property int index
                        objectName: "jpTile_" + index
                        view: modelData
                    }
                }
            }
        }
    }

    // --- Stage 2: the exhibit's page
    Flickable {
        id: pageStage
        objectName: "jp_page"
        visible: root.stage === 2
        y: tabBar.y + tabBar.height
        width: parent.width
        height: parent.height - y - actions.height - 40
        contentHeight: pageColumn.height + 80
        clip: true
        Column {
            id: pageColumn
            x: 50
            y: 40
            width: parent.width - 100
            spacing: 20
            ZvText {
                width: parent.width
                heading: true
                text: root.exhibit ? root.exhibit.name : ""
                wrapMode: Text.Wrap
                color: Theme.title
                font.pixelSize: Theme.fontTitle
                font.bold: true
            }
            Repeater {
                model: root.exhibit ? [
                    { caption: "拉丁名", value: root.exhibit.latinName },
                    { caption: "英文名", value: root.exhibit.englishName },
                    { caption: "分类", value: root.exhibit.taxonomic },
                    { caption: "年代", value: root.exhibit.age },
                    { caption: "采集", value: root.exhibit.gathering },
                    { caption: "编号", value: root.exhibit.code }
                ] : []
                delegate: ZvText {
                    required property var modelData
                    width: pageColumn.width
                    visible: String(modelData.value).length > 0
                    text: modelData.caption + "：" + modelData.value
                    wrapMode: Text.Wrap
                    color: Theme.body
                    font.pixelSize: Theme.fontDetail
                }
            }
            ZvText {
                width: parent.width
                text: root.exhibit ? root.exhibit.summary : ""
                wrapMode: Text.Wrap
                color: Theme.ink
                font.pixelSize: Theme.fontBody
                lineHeight: 1.25
            }
            Repeater {
                model: root.view ? root.view.pictures : null
                delegate: JpPIcItemRenderSkin {
                    required property JpPIcItemRender modelData
                    width: pageColumn.width
                    view: modelData
                }
            }
        }
    }

    // The page's actions.
    Flow {
        id: actions
        visible: root.stage === 2
        x: 40
        width: parent.width - 80
        y: parent.height - height - 30
        spacing: 20
        ZvButton {
            objectName: "jp_zan"
            visible: root.view.canPraise
            width: 300
            text: "点赞 " + (root.header && root.header.point ? root.header.point.praise : 0)
            onClicked: root.view.zanHandler()
        }
        ZvButton {
            objectName: "jp_write"
            width: 300
            text: "写评论"
            onClicked: root.view.writeHandler()
        }
        ZvButton {
            objectName: "jp_web"
            width: 300
            text: "网络搜索"
            onClicked: root.view.webSearchHandler()
        }
        ZvButton {
            objectName: "jp_zhuanjia"
            width: 300
            primary: true
            text: "问专家"
            onClicked: root.view.openZhuanJia()
        }
    }

    // --- Stage 1: the comments
    Flickable {
        objectName: "jp_comments"
        visible: root.stage === 1
        y: tabBar.y + tabBar.height
        width: parent.width
        height: parent.height - y - 180
        contentHeight: rows.height + 80
        clip: true
        ExhibitReplyRows {
            id: rows
            x: 40
            y: 40
            width: parent.width - 80
            form: root.view.comments
        }
    }
    Row {
        visible: root.stage === 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - 150
        spacing: 30
        ZvButton {
            objectName: "jp_comments_write"
            width: 360
            primary: true
            text: "写评论"
            onClicked: root.view.writeHandler()
        }
        ZvButton {
            objectName: "jp_comments_back"
            width: 360
            text: "返回展品"
            onClicked: root.view.pageHandler()
        }
    }

    // --- Stage 3: the web page container; the web view lives only between
    // the end of its show effect and the start of its hide effect.
    Item {
        id: webStage
        objectName: "jp_webContainer"
        y: tabBar.y + tabBar.height
        width: parent.width
        height: parent.height - y
        visible: opacity > 0
        opacity: root.stage === 3 ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                id: webFade
                duration: 200
                onRunningChanged: if (!running && root.stage === 3) root.view.webContainerShown()
            }
        }
        // The search page for the exhibit's name, above the way back.
        SearchWebPageSkin {
            width: parent.width
            height: parent.height - 200
            view: root.view.webView
        }
        ZvButton {
            objectName: "jp_web_back"
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height - 160
            width: 360
            text: "返回展品"
            onClicked: root.view.pageHandler()
        }
    }

    // --- Stage 4: the comment form
    ExhibitCommentSheet {
        objectName: "jp_form"
        visible: root.stage === 4
        form: root.view.comments
        onCloseTapped: root.view.pageHandler()
        onSendTapped: root.view.faBiaoContent()
    }
}
