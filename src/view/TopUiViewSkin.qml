import QtQuick
import Zodav

// The controls over the floor map: the green top bar with the home-page
// logo, the reminders, the information button and the level controls; the
// round map buttons at the lower right; the right menu bar that slides out;
// the group that holds the open menu panel; the information card.
Item {
    id: root
    required property TopUiView view
    anchors.fill: parent
    clip: true

    readonly property int lev: InstanceManager.curMenuLev
    readonly property real barHeight: 168

    onWidthChanged: if (root.view) root.view.viewWidth = width
    Component.onCompleted: if (root.view) root.view.viewWidth = width

    function art(name) { return root.view ? root.view.art(name) : "" }

    // A picture that acts as a button, with its accessible role and name.
    component PictureButton: Item {
        id: button
        property alias source: picture.source
        property string name
        signal tapped()
        width: 96
        height: 96
        Accessible.role: Accessible.Button
        Accessible.name: button.name
        Accessible.onPressAction: button.tapped()

        Image {
            id: picture
            anchors.fill: parent
            sourceSize: Qt.size(button.width * 2, button.height * 2)
            smooth: true
            scale: touch.pressed ? 0.9 : 1
            Behavior on scale { NumberAnimation { duration: 110 } }
        }
        MouseArea {
            id: touch
            anchors.fill: parent
            anchors.margins: -8
            onClicked: button.tapped()
        }
    }

    // A small red count on a reminder.
    component Badge: Rectangle {
        property string label
        width: Math.max(40, badgeText.implicitWidth + 20)
        height: 40
        radius: 20
        color: "#E0483A"
        border.color: "#FFFFFF"
        border.width: 3
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: parent.label
            textFormat: Text.PlainText
            font.pixelSize: 24
            font.bold: true
            color: "#FFFFFF"
        }
    }

    // --- Round map buttons, lower right (on the plain map and under the list)
    Column {
        id: mapButtons
        objectName: "mapButtons_gp"
        anchors.right: parent.right
        anchors.rightMargin: 32
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 64
        spacing: 22
        opacity: root.lev === 0 || root.lev === 1 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }

        PictureButton {
            objectName: "luXian_btn"
            width: 128; height: 128
            readonly property bool lineShown: InstanceManager.curPathBeginPoint !== null && InstanceManager.showMapLine
            source: lineShown ? root.art("route_off") : root.art("route")
            name: InstanceManager.curPathBeginPoint === null ? "参观路线" : (lineShown ? "隐藏路线" : "显示路线")
            onTapped: root.view.openLuXian()
        }
        PictureButton {
            objectName: "camera_btn"
            width: 128; height: 128
            source: root.art("camera")
            name: "随手拍"
            onTapped: root.view.cameraHandler()
        }
        Item { width: 1; height: 18 }
        PictureButton {
            objectName: "zoomIn_btn"
            width: 128; height: 128
            source: "qrc:/res/map/zoom_in.svg"
            name: "放大地图"
            onTapped: root.view.zoomMap(0)
        }
        PictureButton {
            objectName: "zoomOut_btn"
            width: 128; height: 128
            source: "qrc:/res/map/zoom_out.svg"
            name: "缩小地图"
            onTapped: root.view.zoomMap(1)
        }
        PictureButton {
            objectName: "zoomCycle_btn"
            width: 128; height: 128
            source: root.view ? root.view.zoomPicture : ""
            name: "切换缩放级别"
            onTapped: root.view.clickChangeMap()
        }
        PictureButton {
            objectName: "compass_btn"
            width: 128; height: 128
            source: "qrc:/res/map/compass.svg"
            name: "定位我的位置"
            onTapped: root.view.compassHandler()
        }
    }

    // --- The right menu bar, 658 wide: a 200 wide strip that shows alone
    // while the list is tucked in (here a shade once it is out), then the
    // 458 wide menu list. The view places it (TopUiView::rightBarX).
    Item {
        id: rightBar
        objectName: "rightBar_gp"
        x: root.view ? root.view.rightBarX : root.width - 200
        y: root.barHeight - 12
        width: 658
        height: root.height - y
        opacity: root.lev === 2 ? 0 : 1
        visible: opacity > 0
        Behavior on x { NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 200 } }

        Rectangle {
            objectName: "rightBarShade"
            width: 240
            height: parent.height
            opacity: root.view && root.view.rightBarOut ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 320 } }
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#00000000" }
                GradientStop { position: 1; color: "#50000000" }
            }
        }

        Image {
            id: listCard
            objectName: "menuList_gp"
            x: 200
            width: 458
            height: parent.height
            source: root.art("right_bg")
            sourceSize: Qt.size(width, 1752)
            fillMode: Image.Stretch

            MouseArea {
                // The card itself takes the taps that miss an entry.
                anchors.fill: parent
            }

            Column {
                x: 0
                y: 40
                width: parent.width

                Item {
                    width: parent.width
                    height: 150
                    Text {
                        id: listTitle
                        x: 56
                        y: 22
                        text: "导览菜单"
                        textFormat: Text.PlainText
                        font.pixelSize: 52
                        font.bold: true
                        color: "#2C6B43"
                    }
                    Text {
                        x: 58
                        anchors.top: listTitle.bottom
                        anchors.topMargin: 8
                        text: "探索自然的奥秘"
                        textFormat: Text.PlainText
                        font.pixelSize: 30
                        color: "#7F9685"
                    }
                }

                Repeater {
                    model: root.view ? root.view.menuButtons : []
                    delegate: MenuBtnItemRenderSkin {
                        required property var modelData
                        view: modelData
                    }
                }
            }
        }
    }

    // --- The open menu panel
    Item {
        id: mainViewGroup
        objectName: "mainViewGroup"
        y: root.barHeight - 12
        width: root.width
        height: root.height - y
    }

    // --- The top bar
    Item {
        id: topBar
        objectName: "topBar_gp"
        width: root.width
        height: root.barHeight

        Image {
            anchors.fill: parent
            source: root.art("top_bg")
            sourceSize: Qt.size(1080, 168)
        }

        MouseArea {
            // The bar is solid: taps on it never reach the map.
            anchors.fill: parent
        }

        // Logo and name: the museum's home page.
        Item {
            id: home
            objectName: "home_btn"
            x: 28
            width: homeRow.width
            height: parent.height - 12
            visible: root.lev !== 2
            Accessible.role: Accessible.Link
            Accessible.name: "博物馆主页"
            Accessible.onPressAction: root.view.openHomePage()

            Row {
                id: homeRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 18
                scale: homeTouch.pressed ? 0.96 : 1
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 112
                    height: 112
                    source: root.art("logo")
                    sourceSize: Qt.size(224, 224)
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        text: "自然博物馆"
                        textFormat: Text.PlainText
                        font.pixelSize: 46
                        font.bold: true
                        color: "#FFFFFF"
                    }
                    Text {
                        text: "智慧导览"
                        textFormat: Text.PlainText
                        font.pixelSize: 28
                        font.letterSpacing: 6
                        color: "#DDEEDD"
                    }
                }
            }
            MouseArea {
                id: homeTouch
                anchors.fill: parent
                onClicked: root.view.openHomePage()
            }
        }

        // With a panel open: back to the menu list, or close the profile form.
        Row {
            x: 20
            height: parent.height - 12
            spacing: 14
            visible: root.lev === 2

            PictureButton {
                objectName: "changeMenu_btn"
                anchors.verticalCenter: parent.verticalCenter
                visible: !InstanceManager.showXtgl_editUserinfo
                source: root.art("change_menu")
                name: "返回菜单"
                onTapped: root.view.senTypeChange(1)
            }
            PictureButton {
                objectName: "closeEdit_btn"
                anchors.verticalCenter: parent.verticalCenter
                visible: InstanceManager.showXtgl_editUserinfo
                source: root.art("change_menu")
                name: "关闭资料编辑"
                onTapped: root.view.closeEditUserinfo()
            }
            Text {
                objectName: "menuTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: InstanceManager.showXtgl_editUserinfo ? "编辑资料" : InstanceManager.menuTitle(root.view ? root.view.hostedMenu : "")
                textFormat: Text.PlainText
                font.pixelSize: 46
                font.bold: true
                color: "#FFFFFF"
            }
        }

        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 22
            y: (parent.height - 12 - height) / 2
            spacing: 10

            PictureButton {
                objectName: "yycxTip_btn"
                width: 92; height: 92
                source: root.art("tip_yycx")
                name: InstanceManager.curYycxTipNum > 0 ? "预约提醒，" + InstanceManager.curYycxTipNum + "条" : "预约提醒"
                onTapped: root.view.showYycxTipInfo()
                Badge {
                    x: parent.width - width + 6
                    y: -4
                    visible: InstanceManager.curYycxTipNum > 0
                    label: InstanceManager.curYycxTipNum > 99 ? "99+" : String(InstanceManager.curYycxTipNum)
                }
            }
            PictureButton {
                objectName: "areaTip_btn"
                width: 92; height: 92
                source: root.art("tip_area")
                name: "区域提醒"
                onTapped: root.view.showAreaTipInfo()
                Badge {
                    x: parent.width - width + 2
                    y: 0
                    width: 26
                    height: 26
                    visible: InstanceManager.curAreaTipNum > 0
                }
            }
            PictureButton {
                objectName: "noticeTip_btn"
                width: 92; height: 92
                source: root.art("tip_notice")
                name: "活动提醒"
                onTapped: root.view.showNoTipInfo()
            }
            PictureButton {
                objectName: "msgTip_btn"
                width: 92; height: 92
                source: root.art("tip_msg")
                name: "消息提醒"
                onTapped: root.view.showNoTipInfo()
            }
            PictureButton {
                objectName: "info_btn"
                width: 92; height: 92
                source: root.art("info")
                name: "导览说明"
                onTapped: root.view.infoTipShown ? root.view.hideInfoTip() : root.view.showInfoTip()
            }
            Item {
                width: 92
                height: 92
                PictureButton {
                    objectName: "showMenu_btn"
                    anchors.fill: parent
                    visible: root.lev === 0
                    source: root.art("show_menu")
                    name: "打开菜单"
                    onTapped: root.view.senTypeChange(1)
                }
                PictureButton {
                    objectName: "hideMenu_btn"
                    anchors.fill: parent
                    visible: root.lev !== 0
                    source: root.art("hide_menu")
                    name: "返回地图"
                    onTapped: root.view.senTypeChange(0)
                }
            }
        }
    }

    // --- The information card under the information button
    Rectangle {
        id: infoTip
        objectName: "info_tip"
        x: root.width - width - 24
        y: root.barHeight + 4
        width: 760
        height: infoColumn.implicitHeight + 80
        radius: 32
        color: "#FFFFFF"
        border.color: "#CFE0D2"
        border.width: 2
        opacity: root.view && root.view.infoTipShown ? 1 : 0
        visible: opacity > 0
        scale: root.view && root.view.infoTipShown ? 1 : 0.96
        transformOrigin: Item.TopRight
        Behavior on opacity { NumberAnimation { duration: 180 } }
        Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Accessible.role: Accessible.Button
        Accessible.name: "导览说明，轻触关闭"
        Accessible.onPressAction: root.view.hideInfoTip()

        Rectangle {
            // a soft shadow under the card
            z: -1
            x: 0
            y: 10
            width: parent.width
            height: parent.height
            radius: parent.radius
            color: "#000000"
            opacity: 0.12
        }

        Column {
            id: infoColumn
            x: 44
            y: 40
            width: parent.width - 88
            spacing: 18

            Text {
                text: "导览说明"
                textFormat: Text.PlainText
                font.pixelSize: 46
                font.bold: true
                color: "#2C6B43"
            }
            Rectangle { width: parent.width; height: 2; color: "#E3ECDF" }

            Repeater {
                model: [
                    { icon: "point_0_0", label: "看学点：图文、视频与互动学习" },
                    { icon: "point_1", label: "标本：馆藏标本介绍" },
                    { icon: "point_8", label: "精品馆藏：珍贵藏品专题" },
                    { icon: "point_2", label: "网页链接：延伸阅读" },
                    { icon: "point_3", label: "寻宝目标：寻宝游戏中的宝藏" }
                ]
                delegate: Row {
                    id: legendRow
                    required property var modelData
                    spacing: 24
                    Image {
                        width: 56
                        height: 70
                        source: InstanceManager.picture(legendRow.modelData.icon)
                        sourceSize: Qt.size(112, 140)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: legendRow.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 34
                        color: "#2E4636"
                    }
                }
            }

            Rectangle { width: parent.width; height: 2; color: "#E3ECDF" }
            Text {
                width: parent.width
                text: "轻触地图上的图标查看详情，双指缩放地图。在馆内连接 pelmora-wifi 后，可显示您的位置并参加寻宝游戏。"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.2
                font.pixelSize: 32
                color: "#5E6B62"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "轻触关闭"
                textFormat: Text.PlainText
                font.pixelSize: 28
                color: "#9AA79C"
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: root.view.hideInfoTip()
        }
    }
}
