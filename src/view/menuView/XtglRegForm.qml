import QtQuick
import Zodav

// The registration form: the avatar, the account's fields and the button
// that registers once the fields are filled.
Column {
    id: reg
    required property XtglPanel view
    objectName: "reg_gp"
    spacing: 34

    XtglAvatarButton {
        objectName: "regHead_btn"
        anchors.horizontalCenter: parent.horizontalCenter
        source: (reg.view?.headImg2 ?? "")
        caption: !!reg.view?.haveHead ? "更换头像" : "设置头像（选填）"
        onTapped: reg.view.openHeadSet()
    }
    ZvField {
        objectName: "reg_account_txt"
        width: parent.width
        caption: "用户名"
        placeholderText: "3-16位英文、数字或下划线"
        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        text: (reg.view?.reg_account_txt ?? "")
        onTextEdited: reg.view.reg_account_txt = text
    }
    ZvField {
        objectName: "reg_psw_txt"
        width: parent.width
        caption: "密码"
        placeholderText: "请输入密码"
        password: true
        text: (reg.view?.reg_psw_txt ?? "")
        onTextEdited: reg.view.reg_psw_txt = text
    }
    ZvField {
        objectName: "nick_txt"
        width: parent.width
        caption: "昵称"
        placeholderText: "请输入昵称"
        text: (reg.view?.nick_txt ?? "")
        onTextEdited: reg.view.nick_txt = text
    }
    ZvField {
        objectName: "mail_txt"
        width: parent.width
        caption: "邮箱"
        placeholderText: "如 name@example.com"
        inputMethodHints: Qt.ImhEmailCharactersOnly
        text: (reg.view?.mail_txt ?? "")
        onTextEdited: reg.view.mail_txt = text
    }
    ZvField {
        objectName: "mobile_txt"
        width: parent.width
        caption: "手机号码"
        placeholderText: "11位手机号码"
        inputMethodHints: Qt.ImhDigitsOnly
        text: (reg.view?.mobile_txt ?? "")
        onTextEdited: reg.view.mobile_txt = text
    }
    Item { width: 1; height: 10 }
    ZvButton {
        objectName: "reg_btn"
        width: parent.width
        primary: true
        text: "注 册"
        enabled: !!reg.view?.regBtnEnabled
        onClicked: reg.view.reg()
    }
}
