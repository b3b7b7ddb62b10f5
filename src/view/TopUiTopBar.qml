import QtQuick
import Zodav

// The green top bar: the museum's logo and name, which open its home page,
// or with a panel open the way back and the panel's title; on the right the
// reminders, the guide button and the menu button.
Item {
    id: topBar
    required property TopUiView view
    readonly property int lev: InstanceManager.curMenuLev
    objectName: "topBar_gp"
    ScreenReader.covers: true

    Image {
        anchors.fill: parent
        source: topBar.view?.art("top_bg") ?? ""
        sourceSize.width: 1080
        sourceSize.height: 168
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
        visible: topBar.lev !== 2
        Accessible.role: Accessible.Link
        Accessible.name: "自然博物馆 智慧导览，打开博物馆主页"
        Accessible.onPressAction: topBar.view.openHomePage()

        Row {
            id: homeRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 18
            scale: homeTouch.pressed ? 0.96 : 1
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 112
                height: 112
                source: topBar.view?.art("logo") ?? ""
                sourceSize.width: 224
                sourceSize.height: 224
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: "自然博物馆"
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontButton
                    font.bold: true
                    color: Theme.white
                }
                Text {
                    text: "智慧导览"
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontPin
                    font.letterSpacing: 6
                    color: Theme.onBarMuted
                }
            }
        }
        MouseArea {
            id: homeTouch
            anchors.fill: parent
            onClicked: topBar.view.openHomePage()
        }
    }

    // With a panel open: back to the menu list, or close the profile form.
    Row {
        x: 20
        height: parent.height - 12
        spacing: 14
        visible: topBar.lev === 2

        ZvPictureButton {
            objectName: "changeMenu_btn"
            anchors.verticalCenter: parent.verticalCenter
            visible: !InstanceManager.showXtgl_editUserinfo
            source: topBar.view?.art("change_menu") ?? ""
            name: "返回菜单"
            onTapped: topBar.view.senTypeChange(1)
        }
        ZvPictureButton {
            objectName: "closeEdit_btn"
            anchors.verticalCenter: parent.verticalCenter
            visible: InstanceManager.showXtgl_editUserinfo
            source: topBar.view?.art("change_menu") ?? ""
            name: "关闭资料编辑"
            onTapped: topBar.view.closeEditUserinfo()
        }
        ZvText {
            objectName: "menuTitle"
            anchors.verticalCenter: parent.verticalCenter
            heading: true
            text: InstanceManager.showXtgl_editUserinfo ? "编辑资料" : InstanceManager.menuTitle(topBar.view ? topBar.view.hostedMenu : "")
            font.pixelSize: Theme.fontButton
            font.bold: true
            color: Theme.white
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 22
        y: (parent.height - 12 - height) / 2
        spacing: 10

        ZvPictureButton {
            objectName: "yycxTip_btn"
            width: 92; height: 92
            source: topBar.view?.art("tip_yycx") ?? ""
            name: InstanceManager.curYycxTipNum > 0 ? "预约提醒，" + InstanceManager.curYycxTipNum + "条" : "预约提醒"
            onTapped: topBar.view.showYycxTipInfo()
            ZvBadge {
                x: parent.width - width + 6
                y: -4
                visible: InstanceManager.curYycxTipNum > 0
                label: InstanceManager.curYycxTipNum > 99 ? "99+" : String(InstanceManager.curYycxTipNum)
            }
        }
        ZvPictureButton {
            objectName: "areaTip_btn"
            width: 92; height: 92
            source: topBar.view?.art("tip_area") ?? ""
            name: "区域提醒"
            onTapped: topBar.view.showAreaTipInfo()
            ZvBadge {
                x: parent.width - width + 2
                y: 0
                width: 26
                height: 26
                visible: InstanceManager.curAreaTipNum > 0
            }
        }
        ZvPictureButton {
            objectName: "noticeTip_btn"
            width: 92; height: 92
            source: topBar.view?.art("tip_notice") ?? ""
            name: "活动提醒"
            onTapped: topBar.view.showNoTipInfo()
        }
        ZvPictureButton {
            objectName: "msgTip_btn"
            width: 92; height: 92
            source: topBar.view?.art("tip_msg") ?? ""
            name: "消息提醒"
            onTapped: topBar.view.showNoTipInfo()
        }
        ZvPictureButton {
            objectName: "info_btn"
            width: 92; height: 92
            source: topBar.view?.art("info") ?? ""
            name: "导览说明"
            onTapped: topBar.view.infoTipShown ? topBar.view.hideInfoTip() : topBar.view.showInfoTip()
        }
        Item {
            width: 92
            height: 92
            ZvPictureButton {
                objectName: "showMenu_btn"
                anchors.fill: parent
                visible: topBar.lev === 0
                source: topBar.view?.art("show_menu") ?? ""
                name: "打开菜单"
                onTapped: topBar.view.senTypeChange(1)
            }
            ZvPictureButton {
                objectName: "hideMenu_btn"
                anchors.fill: parent
                visible: topBar.lev !== 0
                source: topBar.view?.art("hide_menu") ?? ""
                name: "返回地图"
                onTapped: topBar.view.senTypeChange(0)
            }
        }
    }
}
