import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Zodav

// The visiting-routes menu: three tabs of route cards over a horizontal
// scroller, and the side menu that builds a route from chosen exhibits or
// finds the way to a public facility, with its suggestion popup.
Item {
    id: root
    objectName: "cglxPanel"
    required property CglxPanel view
    anchors.fill: parent

    readonly property color accent: "#4E8C5B"
    readonly property color accentDark: "#3B6E46"
    readonly property color ink: "#333333"
    readonly property color muted: "#8A8F8B"
    readonly property bool buildMode: InstanceManager.cglx_route_type === 1
    readonly property bool ggssMode: InstanceManager.cglx_route_type === 2
    readonly property var cards: !root.view ? []
                                : root.view.pariseShown ? root.view.pariseList
                                : root.view.allShown ? root.view.allList : []

    // --- Building blocks

    // One tab of the tab bar.
    component TabButton: Item {
        id: tab
        property string caption
        property bool current: false
        signal tapped()
        width: 300
        height: 96
        Accessible.role: Accessible.PageTab
        Accessible.name: tab.caption
        Accessible.selected: tab.current
        Accessible.onPressAction: tab.tapped()

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "#FFFFFF"
            opacity: tab.current ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 160 } }
        }
        Text {
            anchors.centerIn: parent
            text: tab.caption
            textFormat: Text.PlainText
            color: tab.current ? root.accentDark : "#FFFFFF"
            font.pixelSize: 42
            font.bold: true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tab.tapped()
        }
    }

    // The filled main button.
    component PrimaryButton: Button {
        id: button
        height: 124
        font.pixelSize: 46
        font.bold: true
        Accessible.role: Accessible.Button
        Accessible.name: button.text
        contentItem: Text {
            text: button.text
            font: button.font
            color: "#FFFFFF"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: height / 2
            color: !button.enabled ? "#A9C2AE" : (button.down ? root.accentDark : root.accent)
        }
    }

    // An outlined button.
    component SecondButton: Button {
        id: second
        height: 110
        font.pixelSize: 40
        Accessible.role: Accessible.Button
        Accessible.name: second.text
        contentItem: Text {
            text: second.text
            font: second.font
            color: root.accentDark
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: height / 2
            color: second.down ? "#E6EFE7" : "#FFFFFF"
            border.width: 3
            border.color: root.accent
        }
    }

    // A round button with a drawn arrow: the second create button.
    component GoButton: Item {
        id: go
        signal tapped()
        width: 110
        height: 110
        Accessible.role: Accessible.Button
        Accessible.name: "生成路线"
        Accessible.onPressAction: go.tapped()
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: goTouch.pressed ? root.accentDark : root.accent
        }
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: "#FFFFFF"
                strokeWidth: 9
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                startX: 32; startY: 55
                PathLine { x: 76; y: 55 }
                PathMove { x: 58; y: 36 }
                PathLine { x: 77; y: 55 }
                PathLine { x: 58; y: 74 }
            }
        }
        MouseArea {
            id: goTouch
            anchors.fill: parent
            onClicked: go.tapped()
        }
    }

    // --- The tabs and their cards

    Rectangle {
        anchors.fill: parent
        color: "#EEF3EE"
        MouseArea {
            // The panel is solid: taps never reach the map below.
            anchors.fill: parent
        }
    }

    Rectangle {
        id: header
        width: parent.width
        height: 250
        color: root.accent

        Rectangle {
            id: tabBar
            objectName: "tab_gp"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 44
            width: 960
            height: 116
            radius: height / 2
            color: root.accentDark

            Row {
                anchors.centerIn: parent
                spacing: 12
                TabButton {
                    objectName: "pariseTab_btn"
                    caption: "热门路线"
                    current: root.view !== null && root.view.pariseShown
                    onTapped: root.view.showParise()
                }
                TabButton {
                    objectName: "allTab_btn"
                    caption: "推荐路线"
                    current: root.view !== null && root.view.allShown
                    onTapped: root.view.showAll()
                }
                TabButton {
                    objectName: "customTab_btn"
                    caption: "我的路线"
                    current: root.view !== null && root.view.customShown
                    onTapped: root.view.showCustom()
                }
            }
        }
    }

    ListView {
        id: cardList
        objectName: "cardList"
        y: header.height - 60
        width: parent.width
        height: bottomBar.y - y - 70
        visible: root.view !== null && (root.view.pariseShown || root.view.allShown)
        orientation: ListView.Horizontal
        spacing: 36
        clip: true
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - 900) / 2
        preferredHighlightEnd: (width + 900) / 2
        boundsBehavior: Flickable.StopAtBounds
        model: root.cards
        delegate: CglxRouteItemRenderSkin {
            required property var modelData
            height: ListView.view.height
            view: modelData
        }
    }

    // Where the shown card stands among the cards.
    Row {
        objectName: "cardDots"
        anchors.horizontalCenter: parent.horizontalCenter
        y: cardList.y + cardList.height + 26
        spacing: 18
        visible: cardList.visible && cardList.count > 1
        Repeater {
            model: cardList.count
            delegate: Rectangle {
                required property int index
                width: index === cardList.currentIndex ? 44 : 18
                height: 18
                radius: 9
                color: index === cardList.currentIndex ? root.accent : "#C4D3C7"
                Behavior on width { NumberAnimation { duration: 160 } }
            }
        }
    }

    // The custom group: the user's own routes.
    Rectangle {
        id: customGroup
        objectName: "custom_gp"
        visible: root.view !== null && root.view.customShown
        anchors.horizontalCenter: parent.horizontalCenter
        y: header.height - 60
        width: 900
        height: 420
        radius: 36
        color: "#FFFFFF"
        border.width: 1
        border.color: "#DDE5DE"
        Text {
            anchors.centerIn: parent
            text: "暂无保存的路线"
            textFormat: Text.PlainText
            color: root.muted
            font.pixelSize: 42
        }
    }

    // --- The side-menu button

    Rectangle {
        id: bottomBar
        y: parent.height - height
        width: parent.width
        height: 230
        color: "#FFFFFF"
        Rectangle {
            width: parent.width
            height: 2
            color: "#DDE5DE"
        }

        Item {
            id: menuButton
            objectName: "menu_btn"
            anchors.centerIn: parent
            width: 960
            height: 136
            Accessible.role: Accessible.Button
            Accessible.name: "定制我的路线"
            Accessible.onPressAction: root.view.toggleMenu()

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: menuTouch.pressed ? "#E6EFE7" : "#F4F7F4"
                border.width: 3
                border.color: root.accent
            }
            Row {
                anchors.centerIn: parent
                spacing: 26
                // A drawn route: three stops and the way between them.
                Shape {
                    width: 84
                    height: 64
                    anchors.verticalCenter: parent.verticalCenter
                    ShapePath {
                        strokeColor: "#E5ADB2"
                        strokeWidth: 7
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        startX: 12; startY: 52
                        PathCubic { x: 72; y: 12; control1X: 40; control1Y: 60; control2X: 44; control2Y: 4 }
                    }
                    ShapePath {
                        fillColor: "#3C8D5A"
                        strokeColor: "#FFFFFF"
                        strokeWidth: 3
                        PathAngleArc { centerX: 12; centerY: 52; radiusX: 11; radiusY: 11; startAngle: 0; sweepAngle: 360 }
                    }
                    ShapePath {
                        fillColor: "#D2555A"
                        strokeColor: "#FFFFFF"
                        strokeWidth: 3
                        PathAngleArc { centerX: 72; centerY: 12; radiusX: 11; radiusY: 11; startAngle: 0; sweepAngle: 360 }
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "定制我的路线"
                    textFormat: Text.PlainText
                    color: root.accentDark
                    font.pixelSize: 46
                    font.bold: true
                }
            }
            MouseArea {
                id: menuTouch
                anchors.fill: parent
                onClicked: root.view.toggleMenu()
            }
        }
    }

    // --- The side menu

    Rectangle {
        id: shade
        objectName: "menuShade"
        anchors.fill: parent
        color: "#000000"
        opacity: root.view && root.view.menuShown ? 0.35 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 260 } }
        MouseArea {
            anchors.fill: parent
            onClicked: root.view.hideMenu()
        }
    }

    Rectangle {
        id: sideMenu
        objectName: "menu_gp"
        x: root.view && root.view.menuShown ? 0 : -width - 40
        width: 980
        height: parent.height
        visible: x > -width - 40
        color: "#FFFFFF"
        Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

        MouseArea {
            // Taps on the menu's ground stay in the menu.
            anchors.fill: parent
        }

        readonly property real margin: 56
        readonly property real inner: width - 2 * margin

        Text {
            id: menuTitle
            x: sideMenu.margin
            y: 52
            text: "定制路线"
            textFormat: Text.PlainText
            color: "#2E4636"
            font.pixelSize: 56
            font.bold: true
        }

        Item {
            objectName: "menuClose_btn"
            x: sideMenu.width - sideMenu.margin - width + 14
            anchors.verticalCenter: menuTitle.verticalCenter
            width: 100
            height: 100
            Accessible.role: Accessible.Button
            Accessible.name: "关闭"
            Accessible.onPressAction: root.view.hideMenu()
            Rectangle {
                anchors.centerIn: parent
                width: 76
                height: 76
                radius: 38
                color: closeTouch.pressed ? "#E6EFE7" : "#F4F7F4"
                Rectangle { anchors.centerIn: parent; width: 38; height: 6; radius: 3; rotation: 45; color: root.muted }
                Rectangle { anchors.centerIn: parent; width: 38; height: 6; radius: 3; rotation: -45; color: root.muted }
            }
            MouseArea {
                id: closeTouch
                anchors.fill: parent
                onClicked: root.view.hideMenu()
            }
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
            color: "#EEF3EE"

            Row {
                anchors.centerIn: parent
                spacing: 8
                Repeater {
                    model: [
                        { name: "buildMode_btn", caption: "自选展品", mode: 1 },
                        { name: "ggssMode_btn", caption: "公共设施", mode: 2 }
                    ]
                    delegate: Item {
                        id: modeButton
                        required property var modelData
                        readonly property bool current: InstanceManager.cglx_route_type === modeButton.modelData.mode
                        objectName: modeButton.modelData.name
                        width: (modeBar.width - 24) / 2
                        height: 96
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modeButton.modelData.caption
                        Accessible.selected: modeButton.current
                        Accessible.onPressAction: modeButton.press()
                        function press() {
                            if (modeButton.modelData.mode === 1)
                                root.view.buildMode()
                            else
                                root.view.ggssMode()
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: root.accent
                            opacity: modeButton.current ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: 160 } }
                        }
                        Text {
                            anchors.centerIn: parent
                            text: modeButton.modelData.caption
                            textFormat: Text.PlainText
                            color: modeButton.current ? "#FFFFFF" : root.accentDark
                            font.pixelSize: 42
                            font.bold: true
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: modeButton.press()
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
                visible: root.buildMode

                TextField {
                    id: keyField
                    objectName: "key_txt"
                    width: parent.width - (addButton.visible ? addButton.width + 20 : 0) - goBuild.width - 20
                    height: parent.height
                    leftPadding: 36
                    rightPadding: 36
                    font.pixelSize: 42
                    color: root.ink
                    placeholderText: "搜索展品名称"
                    placeholderTextColor: "#A7ACA8"
                    selectByMouse: true
                    text: root.view ? root.view.key_txt : ""
                    onTextEdited: root.view.keyTextEdited(text)
                    Accessible.role: Accessible.EditableText
                    Accessible.name: keyField.placeholderText
                    background: Rectangle {
                        radius: 20
                        color: "#F4F7F4"
                        border.width: keyField.activeFocus ? 4 : 2
                        border.color: keyField.activeFocus ? root.accent : "#D5DDD6"
                    }
                }
                SecondButton {
                    id: addButton
                    objectName: "add_btn"
                    anchors.left: keyField.right
                    anchors.leftMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    width: 170
                    height: parent.height
                    visible: root.view !== null && root.view.addBtnShown
                    text: "添加"
                    enabled: root.view !== null && root.view.curSelPoint !== null
                    opacity: enabled ? 1 : 0.5
                    onClicked: root.view.addHandler()
                }
                GoButton {
                    id: goBuild
                    objectName: "go_btn"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    onTapped: root.view.createHandler()
                }
            }

            SecondButton {
                id: ggssButton
                objectName: "ggss_btn"
                anchors.fill: parent
                visible: root.ggssMode
                text: "查找附近的公共设施"
                onClicked: root.view.ggssHandler()
            }
        }

        // The suggestion popup opens under the row that asked and pushes
        // what follows down.
        Rectangle {
            id: popup
            objectName: "popup_gp"
            // Shown once the answer has rows.
            readonly property bool open: root.view !== null && root.view.popupShown && popupList.count > 0
            x: sideMenu.margin
            y: askRow.y + askRow.height + 16
            width: sideMenu.inner
            height: popup.open ? Math.min(popupList.contentHeight, 560) + 16 : 0
            radius: 24
            color: "#FFFFFF"
            border.width: 2
            border.color: "#C9D8CC"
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
                model: root.view ? root.view.popupRows : []
                delegate: CglxKeyItemRenderSkin {
                    required property var modelData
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
            visible: root.buildMode

            Text {
                id: stopsTitle
                text: root.view ? "已选站点（" + root.view.addGroup.length + "）" : ""
                textFormat: Text.PlainText
                color: root.muted
                font.pixelSize: 36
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
                model: root.view ? root.view.addGroup : []
                // A stop just added is kept in sight.
                onCountChanged: Qt.callLater(addList.positionViewAtEnd)
                delegate: CglxCreateItemRenderSkin {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    view: modelData
                    number: index + 1
                }
            }

            Text {
                anchors.top: stopsTitle.bottom
                anchors.topMargin: 60
                anchors.horizontalCenter: parent.horizontalCenter
                visible: addList.count === 0
                text: "搜索展品，添加为路线的站点"
                textFormat: Text.PlainText
                color: "#A7ACA8"
                font.pixelSize: 38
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
            visible: root.ggssMode
            radius: 28
            color: "#F4F7F4"
            border.width: 2
            border.color: "#D5DDD6"

            Rectangle {
                id: flag
                x: 36
                anchors.verticalCenter: parent.verticalCenter
                width: 80
                height: 80
                radius: 40
                color: "#D2555A"
                Text {
                    anchors.centerIn: parent
                    text: "终"
                    textFormat: Text.PlainText
                    color: "#FFFFFF"
                    font.pixelSize: 36
                    font.bold: true
                }
            }
            Text {
                objectName: "next_txt"
                anchors.left: flag.right
                anchors.leftMargin: 30
                anchors.right: goGgss.left
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: root.view ? root.view.next_txt : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                opacity: root.view ? root.view.next_alpha : 1
                color: root.ink
                font.pixelSize: 46
                font.bold: true
            }
            GoButton {
                id: goGgss
                objectName: "goGgss_btn"
                anchors.right: parent.right
                anchors.rightMargin: 34
                anchors.verticalCenter: parent.verticalCenter
                onTapped: root.view.createHandler()
            }
        }

        PrimaryButton {
            id: createButton
            objectName: "create_btn"
            x: sideMenu.margin
            y: sideMenu.height - height - 60
            width: sideMenu.inner
            text: root.ggssMode ? "开始导航" : "生成路线"
            onClicked: root.view.createHandler()
        }
    }
}
