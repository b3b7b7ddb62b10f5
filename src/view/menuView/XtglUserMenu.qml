import QtQuick
import Zodav

// The user menu, dropped down under its button, with its shadow: edit the
// profile, or log out.
Item {
    id: userMenu
    required property XtglPanel view
    property bool shown: false

    Rectangle {
        visible: menu.visible
        x: menu.x + 4
        y: menu.y + 8
        width: menu.width
        height: menu.height
        radius: menu.radius
        color: Theme.menuShadow
    }
    Rectangle {
        id: menu
        objectName: "menu_gp"
        visible: userMenu.shown
        ScreenReader.covers: true
        anchors.right: parent.right
        anchors.rightMargin: 60
        y: 60 + 250 / 2 + 70
        width: 400
        height: menuColumn.height + 40
        radius: Theme.radiusMenu
        color: Theme.card
        border.width: 2
        border.color: Theme.fieldBorder
        Column {
            id: menuColumn
            anchors.centerIn: parent
            width: parent.width - 40
            ZvButton {
                objectName: "editUser_btn"
                width: parent.width
                plain: true
                text: "编辑资料"
                onClicked: userMenu.view.openEditUser()
            }
            Rectangle { width: parent.width; height: 2; color: Theme.rule }
            ZvButton {
                objectName: "exit_btn"
                width: parent.width
                plain: true
                text: "退出登录"
                onClicked: userMenu.view.exitHandler()
            }
        }
    }
}
