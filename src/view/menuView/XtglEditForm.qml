import QtQuick
import Zodav

// The profile form: a new avatar, nickname, mail and mobile. Each field shows
// the present value until something is typed.
Column {
    id: edit
    required property XtglPanel view
    property UserVO user
    objectName: "edituser_gp"
    spacing: 34

    XtglAvatarButton {
        objectName: "editHead_btn"
        anchors.horizontalCenter: parent.horizontalCenter
        source: (edit.view?.headImg4 ?? "")
        caption: "更换头像"
        onTapped: edit.view.openHeadSet()
    }
    ZvField {
        objectName: "edit_nick_ti"
        width: parent.width
        caption: "昵称"
        placeholderText: edit.user ? edit.user.nickname : ""
        text: (edit.view?.edit_nick_ti ?? "")
        onTextEdited: edit.view.edit_nick_ti = text
    }
    ZvField {
        objectName: "edit_mail_ti"
        width: parent.width
        caption: "邮箱"
        placeholderText: edit.user ? edit.user.mail : ""
        inputMethodHints: Qt.ImhEmailCharactersOnly
        text: (edit.view?.edit_mail_ti ?? "")
        onTextEdited: edit.view.edit_mail_ti = text
    }
    ZvField {
        objectName: "edit_mobile_ti"
        width: parent.width
        caption: "手机号码"
        placeholderText: edit.user ? edit.user.mobile : ""
        inputMethodHints: Qt.ImhDigitsOnly
        text: (edit.view?.edit_mobile_ti ?? "")
        onTextEdited: edit.view.edit_mobile_ti = text
    }
    ZvText {
        width: parent.width
        text: "不填写的项目保持不变"
        color: Theme.muted
        font.pixelSize: Theme.fontDetail
        horizontalAlignment: Text.AlignHCenter
    }
    ZvButton {
        objectName: "editSave_btn"
        width: parent.width
        primary: true
        text: "保 存"
        onClicked: edit.view.editUserInfo()
    }
}
