import QtQuick
import Zodav

// The user centre: login, registration, the user's information with its
// menu, the profile form, the password form and the avatar chooser. Every
// input shows and writes the panel's own properties.
Item {
    id: root
    objectName: "xtglPanel"
    required property XtglPanel view
    anchors.fill: parent

    readonly property UserVO user: InstanceManager.userVO
    readonly property bool editing: InstanceManager.showXtgl_editUserinfo && root.user !== null
    readonly property bool informing: InstanceManager.showXtgl_userinfo && !root.editing && root.user !== null

    Rectangle {
        anchors.fill: parent
        color: Theme.page
    }

    Rectangle {
        id: header
        width: parent.width
        height: 200
        color: Theme.accent
        ZvText {
            anchors.centerIn: parent
            heading: true
            text: root.editing ? "编辑资料"
                : root.informing ? "个人中心"
                : !!root.view?.showReg ? "用户注册" : "用户登录"
            color: Theme.white
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }
    }

    ZvCard {
        id: card
        // Over the lists, so that the user menu drops down over them.
        z: 1
        anchors.top: header.bottom
        anchors.topMargin: -40
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 80, 980)
        height: Math.min(parent.height - header.height, formFlick.contentHeight + 120)

        Flickable {
            id: formFlick
            anchors.fill: parent
            anchors.margins: 60
            contentWidth: width
            contentHeight: forms.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Item {
                id: forms
                width: formFlick.width
                height: Math.max(login.visible ? login.height : 0, reg.visible ? reg.height : 0,
                                 info.visible ? info.height : 0, edit.visible ? edit.height : 0)

                XtglLoginForm {
                    id: login
                    view: root.view
                    width: parent.width
                    visible: !!root.view?.showLogin && root.user === null
                }
                XtglRegForm {
                    id: reg
                    view: root.view
                    width: parent.width
                    visible: !!root.view?.showReg && root.user === null
                }
                XtglInfoForm {
                    id: info
                    view: root.view
                    user: root.user
                    width: parent.width
                    visible: root.informing
                }
                XtglEditForm {
                    id: edit
                    view: root.view
                    user: root.user
                    width: parent.width
                    visible: root.editing
                }
            }
        }

        XtglUserMenu {
            anchors.fill: parent
            view: root.view
            shown: !!root.view?.showMenu && root.informing
        }
    }

    XtglListsView {
        view: root.view
        visible: root.informing
        anchors.top: card.bottom
        anchors.topMargin: 30
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        width: parent.width
    }

    XtglAvatarSheet {
        view: root.view
        visible: !!root.view?.showHeadSet
    }

    XtglPasswordSheet {
        view: root.view
        visible: !!root.view?.showChangePsw
    }
}
