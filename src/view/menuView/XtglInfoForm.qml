import QtQuick
import Zodav

// The user's information: the avatar, the names and the user menu's button,
// and the ways to the password form and to the user's bookings.
Column {
    id: info
    required property XtglPanel view
    property UserVO user
    objectName: "userinfo_gp"
    spacing: 30

    Item {
        width: parent.width
        height: 250
        XtglAvatar {
            objectName: "head_img1"
            anchors.verticalCenter: parent.verticalCenter
            source: (info.view?.headImg1 ?? "")
        }
        Column {
            x: 260
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 260 - menuButton.width
            spacing: 14
            ZvText {
                width: parent.width
                heading: true
                text: info.user ? info.user.nickname : ""
                elide: Text.ElideRight
                color: Theme.ink
                font.pixelSize: Theme.fontName
                font.bold: true
            }
            ZvText {
                width: parent.width
                text: info.user ? "账号：" + info.user.account : ""
                elide: Text.ElideRight
                color: Theme.muted
                font.pixelSize: Theme.fontCaption
            }
        }
        // The user menu's button: three bars.
        ZvPressable {
            id: menuButton
            objectName: "menu_btn"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            height: 110
            name: "菜单"
            onTapped: info.view.toggleMenu()
            Rectangle {
                anchors.fill: parent
                radius: Theme.radiusMenu
                color: menuButton.pressed || !!info.view?.showMenu ? Theme.accentPale : Theme.field
            }
            Column {
                anchors.centerIn: parent
                spacing: 12
                Repeater {
                    model: 3
                    Rectangle { width: 54; height: 7; radius: 3; color: Theme.accent }
                }
            }
        }
    }
    Row {
        width: parent.width
        spacing: 30
        ZvButton {
            objectName: "openChangePsw_btn"
            width: (parent.width - parent.spacing) / 2
            text: "修改密码"
            onClicked: info.view.openChangePsw()
        }
        ZvButton {
            objectName: "openYycx_btn"
            width: (parent.width - parent.spacing) / 2
            text: "我的预约"
            onClicked: info.view.openYycx()
        }
    }
    // The user's bookings, once the booking list holds them.
    Column {
        objectName: "xtglYycx_gp"
        width: parent.width
        spacing: 10
        Repeater {
            model: InstanceManager.curYycxListArr
            delegate: ZvText {
                required property YycxVO record
                width: parent ? parent.width : 0
                visible: record !== null && record.aType === 2
                height: visible ? implicitHeight : 0
                text: record ? "预约：" + record.name + "  " + record.bookDate + " " + record.beginTime + "  " + record.bookNum + "人" : ""
                elide: Text.ElideRight
                color: Theme.body
                font.pixelSize: Theme.fontDetail
            }
        }
    }
}
