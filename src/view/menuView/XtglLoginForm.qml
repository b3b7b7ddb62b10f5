import QtQuick
import Zodav

// The login form: the user name, the password, login and the way to the
// registration.
Column {
    id: login
    required property XtglPanel view
    objectName: "login_gp"
    spacing: 44

    XtglAvatar {
        anchors.horizontalCenter: parent.horizontalCenter
    }
    ZvText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "欢迎来到自然博物馆"
        color: Theme.ink
        font.pixelSize: Theme.fontLead
    }
    ZvField {
        objectName: "account_txt"
        width: parent.width
        placeholderText: "请输入用户名"
        text: (login.view?.account_txt ?? "")
        onTextEdited: login.view.account_txt = text
    }
    ZvField {
        objectName: "psw_txt"
        width: parent.width
        placeholderText: "请输入密码"
        password: true
        text: (login.view?.psw_txt ?? "")
        onTextEdited: login.view.psw_txt = text
        onAccepted: login.view.login()
    }
    ZvButton {
        objectName: "login_btn"
        width: parent.width
        primary: true
        text: "登 录"
        onClicked: login.view.login()
    }
    ZvButton {
        objectName: "toReg_btn"
        width: parent.width
        plain: true
        text: "没有账号？立即注册"
        onClicked: login.view.openReg()
    }
}
