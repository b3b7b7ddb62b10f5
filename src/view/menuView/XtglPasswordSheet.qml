import QtQuick
import Zodav

// The password form, centred over the veil; a tap on the veil closes it.
ZvSheet {
    id: changePsw
    required property XtglPanel view
    objectName: "changePsw_panel"
    title: "修改密码"
    titleSize: Theme.fontDialogTitle
    centred: true
    closable: true
    veilName: "changePswClose_area"
    spacing: 34
    onCloseTapped: changePsw.view.closeChangePsw()

    ZvField {
        objectName: "old_psw_ti"
        width: parent.width
        caption: "原密码"
        placeholderText: "请输入原密码"
        password: true
        text: (changePsw.view?.old_psw_ti ?? "")
        onTextEdited: changePsw.view.old_psw_ti = text
    }
    ZvField {
        objectName: "new_psw_ti"
        width: parent.width
        caption: "新密码"
        placeholderText: "请输入新密码"
        password: true
        text: (changePsw.view?.new_psw_ti ?? "")
        onTextEdited: changePsw.view.new_psw_ti = text
    }
    ZvField {
        objectName: "retype_ti"
        width: parent.width
        caption: "确认密码"
        placeholderText: "请再次输入新密码"
        password: true
        text: (changePsw.view?.retype_ti ?? "")
        onTextEdited: changePsw.view.retype_ti = text
    }
    ZvButton {
        objectName: "submitPsw_btn"
        width: parent.width
        primary: true
        text: "确 定"
        onClicked: changePsw.view.changePsw()
    }
    ZvButton {
        objectName: "cancelPsw_btn"
        width: parent.width
        plain: true
        text: "取消"
        onClicked: changePsw.view.closeChangePsw()
    }
}
