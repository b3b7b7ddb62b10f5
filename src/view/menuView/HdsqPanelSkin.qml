pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The community: the section's name and description, the section tabs, the
// search field, the expert filters with their subject menu, the section's
// list (groups, posts, two columns of cards, or expert questions), and the
// new-post form with its subject and expert choosers.
Item {
    id: root
    objectName: "hdsqPanel"
    required property HdsqPanel view
    anchors.fill: parent

    readonly property int section: InstanceManager.curHdsqMenuName
    readonly property var names: InstanceManager.hdsqMenuNameArr
    readonly property var descriptions: InstanceManager.hdsqMenuDesArr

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
        height: headColumn.height + 80
        color: Theme.accent
        Column {
            id: headColumn
            x: 60
            y: 40
            width: parent.width - 120
            spacing: 16
            ZvText {
                objectName: "sectionName"
                heading: true
                text: root.names[root.section] ?? ""
                color: Theme.white
                font.pixelSize: Theme.fontTitle
                font.bold: true
            }
            ZvText {
                objectName: "sectionDes"
                width: parent.width
                text: root.descriptions[root.section] ?? ""
                wrapMode: Text.Wrap
                color: Theme.onBarMuted
                font.pixelSize: Theme.fontDetail
            }
            Item {
                width: parent.width
                height: 116
                Rectangle {
                    objectName: "sectionTabs"
                    width: parent.width - moreButton.width - 20
                    height: parent.height
                    radius: height / 2
                    color: Theme.accentDark
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        Repeater {
                            model: [0, 2, 3]
                            delegate: ZvTab {
                                required property int modelData
                                objectName: "sectionTab" + modelData
                                width: 230
                                caption: root.names[modelData] ?? ""
                                current: root.section === modelData
                                onTapped: root.view.changePage(modelData)
                            }
                        }
                    }
                }
                ZvButton {
                    id: moreButton
                    objectName: "menu_btn"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 170
                    text: "更多"
                    onClicked: root.view.toggleMenu()
                }
            }
        }
    }

    ZvField {
        id: search
        objectName: "search_txt"
        anchors.top: header.bottom
        anchors.topMargin: 30
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 80
        caption: "搜索"
        text: root.view?.search_txt ?? ""
        onTextEdited: root.view.searchChanged(text)
        onPressed: root.view.searchTapped()
    }

    // --- The expert filters

    Row {
        id: filters
        objectName: "zhuanJiaFilters"
        anchors.top: search.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        visible: root.section === 2
        height: visible ? 96 : 0
        Repeater {
            model: ["全部", "热门", "精华", InstanceManager.curSelSubjectVO ? InstanceManager.curSelSubjectVO.value : ""]
            delegate: Rectangle {
                id: filter
                required property string modelData
                required property int index
                readonly property bool current: root.view !== null && root.view.showZhuanJiaType === filter.index
                objectName: "zhuanJiaFilter" + index
                width: 230
                height: 96
                radius: height / 2
                color: filter.current ? Theme.accent : Theme.card
                border.width: 2
                border.color: Theme.accent
                Accessible.role: Accessible.PageTab
                Accessible.name: filter.index === 3 ? "按学科：" + filter.modelData : filter.modelData
                Accessible.checkable: true
                Accessible.checked: filter.current
                Accessible.selected: filter.current
                Accessible.onPressAction: root.view.showZhuanJiaContent(filter.index)
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 30
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: filter.modelData
                    textFormat: Text.PlainText
                    color: filter.current ? Theme.white : Theme.accentDark
                    font.pixelSize: Theme.fontBody
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.view.showZhuanJiaContent(filter.index)
                }
            }
        }
    }

    // --- The lists

    Item {
        id: lists
        anchors.top: filters.bottom
        anchors.topMargin: 24
        anchors.bottom: parent.bottom
        width: parent.width

        ListView {
            objectName: "groupList"
            anchors.fill: parent
            anchors.leftMargin: 30
            anchors.rightMargin: 30
            visible: root.section === 0
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.view ? root.view.groupList : null
            delegate: Item {
                id: groupRow
                required property QtObject modelData
                readonly property HdsqGroupItemRender group: modelData as HdsqGroupItemRender
                readonly property HdsqGroupContentItemRender hit: modelData as HdsqGroupContentItemRender
                width: ListView.view.width
                height: groupRow.group ? groupSkin.height : hitSkin.height
                // A group, or a post that a search found.
                HdsqGroupItemRenderSkin {
                    id: groupSkin
                    width: parent.width
                    visible: groupRow.group !== null
                    view: groupRow.group
                }
                HdsqGroupContentItemRenderSkin {
                    id: hitSkin
                    width: parent.width
                    visible: groupRow.hit !== null
                    view: groupRow.hit
                }
            }
        }

        Flickable {
            id: cards
            objectName: "cardColumns"
            anchors.fill: parent
            anchors.leftMargin: 30
            anchors.rightMargin: 30
            visible: root.section === 1 || root.section === 3
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: Math.max(leftColumn.height, rightColumn.height) + 30
            Column {
                id: leftColumn
                objectName: "leftCards"
                width: (cards.width - 24) / 2
                spacing: 24
                Repeater {
                    model: root.view ? root.view.leftCards : null
                    delegate: HdpGroupContentItemRenderSkin {
                        required property QtObject modelData
                        view: modelData as HdpGroupContentItemRender
                        width: leftColumn.width
                    }
                }
            }
            Column {
                id: rightColumn
                objectName: "rightCards"
                x: leftColumn.width + 24
                width: leftColumn.width
                spacing: 24
                Repeater {
                    model: root.view ? root.view.rightCards : null
                    delegate: HdpGroupContentItemRenderSkin {
                        required property QtObject modelData
                        view: modelData as HdpGroupContentItemRender
                        width: rightColumn.width
                    }
                }
            }
        }

        ListView {
            objectName: "zhuanJiaList"
            anchors.fill: parent
            anchors.leftMargin: 30
            anchors.rightMargin: 30
            visible: root.section === 2
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.view ? root.view.zhuanJiaList : null
            onMovementStarted: root.view.zhuanJiaListTouched()
            delegate: HdsqZhuanJiaLIstItemRenderSkin {
                required property QtObject modelData
                view: modelData as HdsqZhuanJiaLIstItemRender
                width: ListView.view.width
            }
            TapHandler {
                onPressedChanged: if (pressed) root.view.zhuanJiaListTouched()
            }
        }

        ZvText {
            anchors.centerIn: parent
            visible: root.view !== null
                     && (root.section === 0 ? root.view.groupList.count === 0
                         : root.section === 2 ? root.view.zhuanJiaList.count === 0
                         : root.view.leftCards.count === 0)
            text: "暂无内容"
            color: Theme.muted
            font.pixelSize: Theme.fontField
        }
    }

    // --- Overlays: the subject menu and the drop-down menu

    ZvCard {
        objectName: "sz_menu"
        visible: root.view !== null && root.view.szMenuShown
        z: 2
        anchors.top: filters.bottom
        anchors.topMargin: 10
        anchors.right: filters.right
        width: 360
        height: szColumn.height + 30
        Column {
            id: szColumn
            x: 15
            y: 15
            width: parent.width - 30
            Repeater {
                model: root.view ? root.view.sz_menu : null
                delegate: HdsqMenuRow {
                    required property QtObject modelData
                    readonly property HdsqSubjectMenuItemRender entry: modelData as HdsqSubjectMenuItemRender
                    width: szColumn.width
                    label: entry ? entry.label : ""
                    highlighted: !!entry && entry.highlighted
                    onTapped: entry.press()
                    onHovered: over => entry.pointerOver(over)
                }
            }
        }
    }

    ZvCard {
        objectName: "menu_gp"
        visible: root.view !== null && root.view.menuShown
        z: 2
        anchors.top: header.bottom
        anchors.topMargin: -20
        anchors.right: parent.right
        anchors.rightMargin: 60
        width: 360
        height: menuColumn.height + 30
        Column {
            id: menuColumn
            x: 15
            y: 15
            width: parent.width - 30
            HdsqMenuRow {
                objectName: "newPost_btn"
                width: parent.width
                label: root.section === 2 ? "我要提问" : "发新帖"
                onTapped: root.view.sendNewBbs()
            }
        }
    }

    HdsqGroupView {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width
        z: 2
        view: root.view
    }

    HdsqDetailView {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width
        z: 2
        view: root.view
    }

    // --- The post form

    ZvSheet {
        objectName: "post_form"
        visible: root.view !== null && root.view.formShown
        z: 3
        title: InstanceManager.curSelGroupContentVO ? "回复" : root.section === 2 ? "向专家提问" : "发表新帖"
        closable: true
        onCloseTapped: root.view.closeForm()

        ZvField {
            objectName: "title_txt"
            visible: !InstanceManager.curSelGroupContentVO
            width: parent.width
            caption: "标题"
            text: root.view?.title_txt ?? ""
            onTextEdited: root.view.title_txt = text
            onPressed: root.view.titleTapped()
        }
        ZvField {
            objectName: "content_txt"
            width: parent.width
            caption: "内容"
            placeholderText: "写下你想说的话"
            text: root.view?.content_txt ?? ""
            onTextEdited: root.view.content_txt = text
        }
        ZvThumbRow {
            objectName: "previews"
            width: parent.width
            pictures: root.view ? root.view.previews : []
        }
        Row {
            spacing: 20
            width: parent.width
            ZvButton {
                objectName: "camera_btn"
                width: (parent.width - 20) / 2
                text: "拍照"
                onClicked: root.view.takePhoto()
            }
            ZvButton {
                objectName: "library_btn"
                width: (parent.width - 20) / 2
                text: "相册"
                onClicked: root.view.choosePhoto()
            }
        }
        Row {
            visible: root.section === 2 && !InstanceManager.curSelGroupContentVO
            spacing: 20
            width: parent.width
            ZvButton {
                objectName: "xk_btn"
                width: (parent.width - 20) / 2
                text: InstanceManager.curPostSelSubjectVO ? InstanceManager.curPostSelSubjectVO.value : ""
                Accessible.name: "学科：" + text
                onClicked: root.view.toggleXkMenu()
            }
            ZvButton {
                objectName: "zj_btn"
                width: (parent.width - 20) / 2
                text: InstanceManager.curPostSelZhuanJiaVO ? InstanceManager.curPostSelZhuanJiaVO.name : ""
                Accessible.name: "专家：" + text
                onClicked: root.view.toggleZjMenu()
            }
        }
        Column {
            objectName: "xk_menu"
            visible: root.view !== null && root.view.xkMenuShown
            width: parent.width
            Repeater {
                model: root.view ? root.view.xk_menu : null
                delegate: HdsqMenuRow {
                    required property QtObject modelData
                    readonly property HdsqPostSubjectMenuItemRender entry: modelData as HdsqPostSubjectMenuItemRender
                    width: parent ? parent.width : 0
                    label: entry ? entry.label : ""
                    highlighted: !!entry && entry.highlighted
                    onTapped: entry.press()
                    onHovered: over => entry.pointerOver(over)
                }
            }
        }
        Column {
            objectName: "zj_menu"
            visible: root.view !== null && root.view.zjMenuShown
            width: parent.width
            Repeater {
                model: root.view ? root.view.zj_menu : null
                delegate: HdsqMenuRow {
                    required property QtObject modelData
                    readonly property HdsqPostZhuanJiaMenuItemRender entry: modelData as HdsqPostZhuanJiaMenuItemRender
                    width: parent ? parent.width : 0
                    label: entry ? entry.label : ""
                    highlighted: !!entry && entry.highlighted
                    onTapped: entry.press()
                    onHovered: over => entry.pointerOver(over)
                }
            }
        }
        Row {
            spacing: 20
            width: parent.width
            ZvButton {
                objectName: "cancel_btn"
                width: (parent.width - 20) / 2
                text: "取消"
                onClicked: root.view.closeForm()
            }
            ZvButton {
                objectName: "faBiao_btn"
                width: (parent.width - 20) / 2
                primary: true
                text: "发表"
                onClicked: root.view.faBiaoContent()
            }
        }
    }
}
