pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The routes menu's side menu over its shade. It builds a route from chosen
// exhibits, or finds the way to a public facility; the suggestion popup
// opens under the row that asked.
Item {
    id: menuRoot
    required property CglxPanel view

    readonly property bool buildMode: InstanceManager.cglx_route_type === 1
    readonly property bool ggssMode: InstanceManager.cglx_route_type === 2

    Rectangle {
        id: shade
        objectName: "menuShade"
        anchors.fill: parent
        color: Theme.black
        opacity: menuRoot.view && menuRoot.view.menuShown ? 0.35 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 260 } }
        ScreenReader.covers: true
        MouseArea {
            anchors.fill: parent
            onClicked: menuRoot.view.hideMenu()
        }
        // What shows of the shade beside the menu: a tap there closes it.
        Item {
            objectName: "menuShadeClose"
            x: sideMenu.width
            width: parent.width - x
            height: parent.height
            Accessible.role: Accessible.Button
            Accessible.name: "关闭定制路线"
            Accessible.onPressAction: menuRoot.view.hideMenu()
        }
    }

    Rectangle {
        id: sideMenu
        objectName: "menu_gp"
        x: menuRoot.view && menuRoot.view.menuShown ? 0 : -width - 40
        width: 980
        height: parent.height
        visible: x > -width - 40
        color: Theme.white
        Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        ScreenReader.covers: true

        MouseArea {
            // Taps on the menu's ground stay in the menu.
            anchors.fill: parent
        }

        readonly property real margin: 56
        readonly property real inner: width - 2 * margin

        ZvText {
            id: menuTitle
            x: sideMenu.margin
            y: 52
            heading: true
            text: "定制路线"
            color: Theme.title
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }

        ZvCloseButton {
            objectName: "menuClose_btn"
            x: sideMenu.width - sideMenu.margin - width + 14
            anchors.verticalCenter: menuTitle.verticalCenter
            onTapped: menuRoot.view.hideMenu()
        }

        // The two modes.
        Rectangle {
            id: modeBar
            objectName: "mode_gp"
            x: sideMenu.margin
            y: 180
            width: sideMenu.inner
            height: 112
            radius: height / 2
            color: Theme.page

            Row {
                anchors.centerIn: parent
                spacing: 8
                Repeater {
                    model: [
                        { name: "buildMode_btn", caption: "自选展品", mode: 1 },
                        { name: "ggssMode_btn", caption: "公共设施", mode: 2 }
                    ]
                    delegate: ZvTab {
                        id: modeButton
                        required property var modelData
                        objectName: modeButton.modelData.name
                        width: (modeBar.width - 24) / 2
                        caption: modeButton.modelData.caption
                        current: InstanceManager.cglx_route_type === modeButton.modelData.mode
                        pill: Theme.accent
                        currentText: Theme.white
                        idleText: Theme.accentDark
                        onTapped: {
                            if (modeButton.modelData.mode === 1)
                                menuRoot.view.buildMode()
                            else
                                menuRoot.view.ggssMode()
                        }
                    }
                }
            }
        }

        // The row that asks for suggestions: the keyword field with the add
        // button in build mode, the facility button in facility mode.
        Item {
            id: askRow
            x: sideMenu.margin
            y: modeBar.y + modeBar.height + 48
            width: sideMenu.inner
            height: 120

            Item {
                id: keyRow
                objectName: "build_gp"
                anchors.fill: parent
                visible: menuRoot.buildMode

                ZvField {
                    id: keyField
                    objectName: "key_txt"
                    width: parent.width - (addButton.visible ? addButton.width + 20 : 0) - goBuild.width - 20
                    height: parent.height
                    placeholderText: "搜索展品名称"
                    text: menuRoot.view ? menuRoot.view.key_txt : ""
                    onTextEdited: menuRoot.view.keyTextEdited(text)
                }
                ZvButton {
                    id: addButton
                    objectName: "add_btn"
                    anchors.left: keyField.right
                    anchors.leftMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    width: 170
                    height: parent.height
                    visible: menuRoot.view !== null && menuRoot.view.addBtnShown
                    text: "添加"
                    enabled: menuRoot.view !== null && menuRoot.view.curSelPoint !== null
                    opacity: enabled ? 1 : 0.5
                    onClicked: menuRoot.view.addHandler()
                }
                CglxGoButton {
                    id: goBuild
                    objectName: "go_btn"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: "用已选站点生成路线"
                    onTapped: menuRoot.view.createHandler()
                }
            }

            ZvButton {
                id: ggssButton
                objectName: "ggss_btn"
                anchors.fill: parent
                visible: menuRoot.ggssMode
                text: "查找附近的公共设施"
                onClicked: menuRoot.view.ggssHandler()
            }
        }

        // The suggestion popup opens under the row that asked and pushes
        // what follows down.
        Rectangle {
            id: popup
            objectName: "popup_gp"
            // Shown once the answer has rows.
            readonly property bool open: menuRoot.view !== null && menuRoot.view.popupShown && popupList.count > 0
            x: sideMenu.margin
            y: askRow.y + askRow.height + 16
            width: sideMenu.inner
            height: popup.open ? Math.min(popupList.contentHeight, 560) + 16 : 0
            radius: Theme.radiusMenu
            color: Theme.white
            border.width: 2
            border.color: Theme.popupBorder
            clip: true
            opacity: popup.open ? 1 : 0
            visible: height > 0
            Behavior on height { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
            Behavior on opacity { NumberAnimation { duration: 180 } }

            ListView {
                id: popupList
                objectName: "popupRows"
                x: 0
                y: 8
                width: parent.width
                height: Math.max(0, parent.height - 16)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: menuRoot.view ? menuRoot.view.popupRows : []
                delegate: CglxKeyItemRenderSkin {
                    required property CglxKeyItemRender modelData
                    width: ListView.view.width
                    view: modelData
                }
            }
        }

        // Build mode: the built stops.
        Item {
            id: stopsGroup
            objectName: "stops_gp"
            x: sideMenu.margin
            y: popup.y + popup.height + 32
            width: sideMenu.inner
            height: createButton.y - y - 30
            visible: menuRoot.buildMode

            ZvText {
                id: stopsTitle
                // The list's own count, so that an array and a model serve alike.
                text: menuRoot.view ? "已选站点（" + addList.count + "）" : ""
                color: Theme.muted
                font.pixelSize: Theme.fontCaption
            }

            ListView {
                id: addList
                objectName: "addGroup"
                anchors.top: stopsTitle.bottom
                anchors.topMargin: 16
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                spacing: 8
                boundsBehavior: Flickable.StopAtBounds
                model: menuRoot.view ? menuRoot.view.addGroup : []
                // A stop just added is kept in sight, once the list has laid it out.
                onCountChanged: keepEnd.restart()
                delegate: CglxCreateItemRenderSkin {
                    required property CglxCreateItemRender modelData
                    required property int index
                    width: ListView.view.width
                    view: modelData
                    number: index + 1
                }
                Timer {
                    id: keepEnd
                    interval: 0
                    onTriggered: addList.positionViewAtEnd()
                }
            }

            ZvText {
                anchors.top: stopsTitle.bottom
                anchors.topMargin: 60
                anchors.horizontalCenter: parent.horizontalCenter
                visible: addList.count === 0
                text: "搜索展品，添加为路线的站点"
                color: Theme.placeholder
                font.pixelSize: Theme.fontHint
            }
        }

        // Facility mode: the target.
        Rectangle {
            id: targetCard
            objectName: "ggss_gp"
            x: sideMenu.margin
            y: popup.y + popup.height + 32
            width: sideMenu.inner
            height: 180
            visible: menuRoot.ggssMode
            radius: Theme.radiusPanel
            color: Theme.field
            border.width: 2
            border.color: Theme.fieldBorder

            Rectangle {
                id: flag
                x: 36
                anchors.verticalCenter: parent.verticalCenter
                width: 80
                height: 80
                radius: 40
                color: Theme.mapRed
                ZvText {
                    anchors.centerIn: parent
                    text: "终"
                    Accessible.name: "终点"
                    color: Theme.white
                    font.pixelSize: Theme.fontCaption
                    font.bold: true
                }
            }
            ZvText {
                objectName: "next_txt"
                anchors.left: flag.right
                anchors.leftMargin: 30
                anchors.right: goGgss.left
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: menuRoot.view ? menuRoot.view.next_txt : ""
                elide: Text.ElideRight
                opacity: menuRoot.view ? menuRoot.view.next_alpha : 1
                color: Theme.ink
                font.pixelSize: Theme.fontButton
                font.bold: true
            }
            CglxGoButton {
                id: goGgss
                objectName: "goGgss_btn"
                anchors.right: parent.right
                anchors.rightMargin: 34
                anchors.verticalCenter: parent.verticalCenter
                name: "前往公共设施"
                onTapped: menuRoot.view.createHandler()
            }
        }

        ZvButton {
            id: createButton
            objectName: "create_btn"
            x: sideMenu.margin
            y: sideMenu.height - height - 60
            width: sideMenu.inner
            primary: true
            text: menuRoot.ggssMode ? "开始导航" : "生成路线"
            onClicked: menuRoot.view.createHandler()
        }
    }
}
