import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Zodav

// The user centre: login, registration, the user's information with its
// menu, the profile form, the password form and the avatar chooser. Every
// input shows and writes the panel's own properties.
Item {
    id: root
    objectName: "xtglPanel"
    required property XtglPanel view
    anchors.fill: parent

    readonly property color accent: "#4E8C5B"
    readonly property color accentDark: "#3B6E46"
    readonly property color ink: "#333333"
    readonly property color muted: "#8A8F8B"
    readonly property color card: "#FFFFFF"
    readonly property var user: InstanceManager.userVO
    readonly property bool editing: InstanceManager.showXtgl_editUserinfo && root.user !== null
    readonly property bool informing: InstanceManager.showXtgl_userinfo && !root.editing && root.user !== null

    // --- Building blocks

    // A single-line input bound to one text property of the panel.
    component FormField: TextField {
        id: field
        // Shown at the start of the field, so that a filled field still says
        // what it holds.
        property string caption
        width: parent ? parent.width : 800
        height: 120
        leftPadding: field.caption.length > 0 ? 36 + 200 : 36
        rightPadding: 36
        font.pixelSize: 42
        color: root.ink
        placeholderTextColor: "#A7ACA8"
        selectByMouse: true
        Accessible.role: Accessible.EditableText
        Accessible.name: field.caption.length > 0 ? field.caption : field.placeholderText
        background: Rectangle {
            radius: 20
            color: "#F4F7F4"
            border.width: field.activeFocus ? 4 : 2
            border.color: field.activeFocus ? root.accent : "#D5DDD6"
            Text {
                visible: field.caption.length > 0
                x: 36
                anchors.verticalCenter: parent.verticalCenter
                text: field.caption
                color: root.muted
                font.pixelSize: 40
            }
            Rectangle {
                visible: field.caption.length > 0
                x: 36 + 176
                anchors.verticalCenter: parent.verticalCenter
                width: 2
                height: 52
                color: "#D5DDD6"
            }
        }
    }

    // The filled main button of a form.
    component PrimaryButton: Button {
        id: button
        width: parent ? parent.width : 800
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
            radius: 62
            color: !button.enabled ? "#A9C2AE" : (button.down ? root.accentDark : root.accent)
        }
    }

    // A quieter button: outlined, or plain text when flat.
    component SecondButton: Button {
        id: second
        property bool plain: false
        width: parent ? parent.width : 800
        height: 110
        font.pixelSize: 40
        Accessible.role: Accessible.Button
        Accessible.name: second.text
        contentItem: Text {
            text: second.text
            font: second.font
            color: second.plain ? root.accent : root.accentDark
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 55
            color: second.down ? "#E6EFE7" : (second.plain ? "transparent" : "#FFFFFF")
            border.width: second.plain ? 0 : 3
            border.color: root.accent
        }
    }

    // A round avatar: the picture, or a drawn figure while there is none.
    component Avatar: Item {
        id: avatar
        property string source
        property color ground: root.card
        width: 220
        height: 220

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#DCEADF"
            visible: picture.status !== Image.Ready
            Rectangle {
                width: parent.width * 0.36
                height: width
                radius: width / 2
                color: "#9DBFA4"
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 0.2
            }
            Rectangle {
                width: parent.width * 0.62
                height: parent.height * 0.36
                radius: height / 2
                color: "#9DBFA4"
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 0.6
            }
        }
        Image {
            id: picture
            anchors.fill: parent
            source: avatar.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize: Qt.size(avatar.width * 2, avatar.height * 2)
        }
        // The ground colour outside the circle makes the picture round.
        Shape {
            anchors.fill: parent
            visible: picture.status === Image.Ready
            ShapePath {
                fillColor: avatar.ground
                strokeColor: "transparent"
                fillRule: ShapePath.OddEvenFill
                // The outer square reaches past the picture, so that no
                // edge of it shows through the smoothing.
                startX: -3
                startY: -3
                PathLine { x: avatar.width + 3; y: -3 }
                PathLine { x: avatar.width + 3; y: avatar.height + 3 }
                PathLine { x: -3; y: avatar.height + 3 }
                PathLine { x: -3; y: -3 }
                PathMove { x: avatar.width; y: avatar.height / 2 }
                PathArc {
                    x: 0
                    y: avatar.height / 2
                    radiusX: avatar.width / 2
                    radiusY: avatar.height / 2
                }
                PathArc {
                    x: avatar.width
                    y: avatar.height / 2
                    radiusX: avatar.width / 2
                    radiusY: avatar.height / 2
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 5
            border.color: "#FFFFFF"
        }
    }

    // An avatar that opens the avatar chooser.
    component AvatarButton: Item {
        id: avatarButton
        property alias source: face.source
        property string caption: "设置头像"
        signal pressed()
        width: 300
        height: 300
        Accessible.role: Accessible.Button
        Accessible.name: avatarButton.caption

        Avatar {
            id: face
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220
            height: 220
        }
        Rectangle {
            x: face.x + face.width - 64
            y: face.y + face.height - 64
            width: 64
            height: 64
            radius: 32
            color: root.accent
            border.width: 4
            border.color: "#FFFFFF"
            Text {
                anchors.centerIn: parent
                text: "+"
                color: "#FFFFFF"
                font.pixelSize: 44
                font.bold: true
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            text: avatarButton.caption
            color: root.accent
            font.pixelSize: 36
        }
        MouseArea {
            anchors.fill: parent
            onClicked: avatarButton.pressed()
        }
    }

    // One line of the user's information.
    component InfoRow: Item {
        id: infoRow
        property string label
        property string value
        width: parent ? parent.width : 800
        height: 100
        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: infoRow.label
            color: root.muted
            font.pixelSize: 40
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 220
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: infoRow.value.length > 0 ? infoRow.value : "未填写"
            textFormat: Text.PlainText
            color: root.ink
            font.pixelSize: 40
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 2
            color: "#E8ECE8"
        }
    }

    // --- The card

    Rectangle {
        anchors.fill: parent
        color: "#EEF3EE"
    }

    Rectangle {
        id: header
        width: parent.width
        height: 200
        color: root.accent
        Text {
            anchors.centerIn: parent
            text: root.editing ? "编辑资料"
                : root.informing ? "个人中心"
                : !!root.view?.showReg ? "用户注册" : "用户登录"
            color: "#FFFFFF"
            font.pixelSize: 56
            font.bold: true
        }
    }

    Rectangle {
        id: card
        anchors.top: header.bottom
        anchors.topMargin: -40
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 80, 980)
        height: Math.min(parent.height - header.height, formFlick.contentHeight + 120)
        radius: 36
        color: root.card
        border.width: 1
        border.color: "#DDE5DE"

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

                // Login
                Column {
                    id: login
                    objectName: "login_gp"
                    width: parent.width
                    spacing: 44
                    visible: !!root.view?.showLogin && root.user === null

                    Avatar {
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "欢迎来到自然博物馆"
                        color: root.ink
                        font.pixelSize: 44
                    }
                    FormField {
                        objectName: "account_txt"
                        placeholderText: "请输入用户名"
                        text: (root.view?.account_txt ?? "")
                        onTextEdited: root.view.account_txt = text
                    }
                    FormField {
                        objectName: "psw_txt"
                        placeholderText: "请输入密码"
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                        text: (root.view?.psw_txt ?? "")
                        onTextEdited: root.view.psw_txt = text
                        onAccepted: root.view.login()
                    }
                    PrimaryButton {
                        objectName: "login_btn"
                        text: "登 录"
                        onClicked: root.view.login()
                    }
                    SecondButton {
                        objectName: "toReg_btn"
                        text: "没有账号？立即注册"
                        plain: true
                        onClicked: root.view.openReg()
                    }
                }

                // Registration
                Column {
                    id: reg
                    objectName: "reg_gp"
                    width: parent.width
                    spacing: 34
                    visible: !!root.view?.showReg && root.user === null

                    AvatarButton {
                        objectName: "regHead_btn"
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: (root.view?.headImg2 ?? "")
                        caption: !!root.view?.haveHead ? "更换头像" : "设置头像（选填）"
                        onPressed: root.view.openHeadSet()
                    }
                    FormField {
                        objectName: "reg_account_txt"
                        caption: "用户名"
                        placeholderText: "3-16位英文、数字或下划线"
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        text: (root.view?.reg_account_txt ?? "")
                        onTextEdited: root.view.reg_account_txt = text
                    }
                    FormField {
                        objectName: "reg_psw_txt"
                        caption: "密码"
                        placeholderText: "请输入密码"
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                        text: (root.view?.reg_psw_txt ?? "")
                        onTextEdited: root.view.reg_psw_txt = text
                    }
                    FormField {
                        objectName: "nick_txt"
                        caption: "昵称"
                        placeholderText: "请输入昵称"
                        text: (root.view?.nick_txt ?? "")
                        onTextEdited: root.view.nick_txt = text
                    }
                    FormField {
                        objectName: "mail_txt"
                        caption: "邮箱"
                        placeholderText: "如 name@example.com"
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                        text: (root.view?.mail_txt ?? "")
                        onTextEdited: root.view.mail_txt = text
                    }
                    FormField {
                        objectName: "mobile_txt"
                        caption: "手机号码"
                        placeholderText: "11位手机号码"
                        inputMethodHints: Qt.ImhDigitsOnly
                        text: (root.view?.mobile_txt ?? "")
                        onTextEdited: root.view.mobile_txt = text
                    }
                    Item { width: 1; height: 10 }
                    PrimaryButton {
                        objectName: "reg_btn"
                        text: "注 册"
                        enabled: !!root.view?.regBtnEnabled
                        onClicked: root.view.reg()
                    }
                }

                // The user's information
                Column {
                    id: info
                    objectName: "userinfo_gp"
                    width: parent.width
                    spacing: 30
                    visible: root.informing

                    Item {
                        width: parent.width
                        height: 250
                        Avatar {
                            objectName: "head_img1"
                            anchors.verticalCenter: parent.verticalCenter
                            source: (root.view?.headImg1 ?? "")
                        }
                        Column {
                            x: 260
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 260 - menuButton.width
                            spacing: 14
                            Text {
                                width: parent.width
                                text: root.user ? root.user.nickname : ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: root.ink
                                font.pixelSize: 52
                                font.bold: true
                            }
                            Text {
                                width: parent.width
                                text: root.user ? "账号：" + root.user.account : ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: root.muted
                                font.pixelSize: 36
                            }
                        }
                        // The user menu's button: three bars.
                        Rectangle {
                            id: menuButton
                            objectName: "menu_btn"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 110
                            height: 110
                            radius: 24
                            color: menuArea.pressed || !!root.view?.showMenu ? "#E6EFE7" : "#F4F7F4"
                            Accessible.role: Accessible.Button
                            Accessible.name: "菜单"
                            Column {
                                anchors.centerIn: parent
                                spacing: 12
                                Repeater {
                                    model: 3
                                    Rectangle { width: 54; height: 7; radius: 3; color: root.accent }
                                }
                            }
                            MouseArea {
                                id: menuArea
                                anchors.fill: parent
                                onClicked: root.view.toggleMenu()
                            }
                        }
                    }
                    InfoRow { label: "昵称"; value: root.user ? root.user.nickname : "" }
                    InfoRow { label: "邮箱"; value: root.user ? root.user.mail : "" }
                    InfoRow { label: "手机号码"; value: root.user ? root.user.mobile : "" }
                    Item { width: 1; height: 10 }
                    SecondButton {
                        objectName: "openChangePsw_btn"
                        text: "修改密码"
                        onClicked: root.view.openChangePsw()
                    }
                }

                // The profile form
                Column {
                    id: edit
                    objectName: "edituser_gp"
                    width: parent.width
                    spacing: 34
                    visible: root.editing

                    AvatarButton {
                        objectName: "editHead_btn"
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: (root.view?.headImg4 ?? "")
                        caption: "更换头像"
                        onPressed: root.view.openHeadSet()
                    }
                    FormField {
                        objectName: "edit_nick_ti"
                        caption: "昵称"
                        placeholderText: root.user ? root.user.nickname : ""
                        text: (root.view?.edit_nick_ti ?? "")
                        onTextEdited: root.view.edit_nick_ti = text
                    }
                    FormField {
                        objectName: "edit_mail_ti"
                        caption: "邮箱"
                        placeholderText: root.user ? root.user.mail : ""
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                        text: (root.view?.edit_mail_ti ?? "")
                        onTextEdited: root.view.edit_mail_ti = text
                    }
                    FormField {
                        objectName: "edit_mobile_ti"
                        caption: "手机号码"
                        placeholderText: root.user ? root.user.mobile : ""
                        inputMethodHints: Qt.ImhDigitsOnly
                        text: (root.view?.edit_mobile_ti ?? "")
                        onTextEdited: root.view.edit_mobile_ti = text
                    }
                    Text {
                        width: parent.width
                        text: "不填写的项目保持不变"
                        color: root.muted
                        font.pixelSize: 34
                        horizontalAlignment: Text.AlignHCenter
                    }
                    PrimaryButton {
                        objectName: "editSave_btn"
                        text: "保 存"
                        onClicked: root.view.editUserInfo()
                    }
                }
            }
        }

        // The user menu, dropped down under its button.
        Rectangle {
            visible: menu.visible
            x: menu.x + 4
            y: menu.y + 8
            width: menu.width
            height: menu.height
            radius: menu.radius
            color: "#22000000"
        }
        Rectangle {
            id: menu
            objectName: "menu_gp"
            visible: !!root.view?.showMenu && root.informing
            anchors.right: parent.right
            anchors.rightMargin: 60
            y: 60 + 250 / 2 + 70
            width: 400
            height: menuColumn.height + 40
            radius: 24
            color: "#FFFFFF"
            border.width: 2
            border.color: "#D5DDD6"
            Column {
                id: menuColumn
                anchors.centerIn: parent
                width: parent.width - 40
                SecondButton {
                    objectName: "editUser_btn"
                    text: "编辑资料"
                    plain: true
                    onClicked: root.view.openEditUser()
                }
                Rectangle { width: parent.width; height: 2; color: "#E8ECE8" }
                SecondButton {
                    objectName: "exit_btn"
                    text: "退出登录"
                    plain: true
                    onClicked: root.view.exitHandler()
                }
            }
        }
    }

    // --- The avatar chooser: a sheet from the bottom.
    Item {
        id: headSet
        objectName: "headSet_panel"
        anchors.fill: parent
        visible: !!root.view?.showHeadSet

        Rectangle {
            anchors.fill: parent
            color: "#000000"
            opacity: 0.45
        }
        MouseArea {
            anchors.fill: parent
            // The veil keeps taps off the forms below.
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: sheet.height + 120
            radius: 40
            color: root.card
            Column {
                id: sheet
                anchors.top: parent.top
                anchors.topMargin: 60
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 120, 900)
                spacing: 30
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "设置头像"
                    color: root.ink
                    font.pixelSize: 48
                    font.bold: true
                }
                Avatar {
                    objectName: "head_img3"
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: (root.view?.headImg3 ?? "")
                }
                PrimaryButton {
                    objectName: "camera_btn"
                    text: "拍照"
                    onClicked: root.view.setCamre()
                }
                SecondButton {
                    objectName: "photo_btn"
                    text: "从相册选择"
                    onClicked: root.view.setFile()
                }
                SecondButton {
                    objectName: "closeHead_btn"
                    text: "关闭"
                    plain: true
                    onClicked: root.view.closeHeadSet()
                }
            }
        }
    }

    // --- The password form over a veil; a tap on the veil closes it.
    Item {
        id: changePsw
        objectName: "changePsw_panel"
        anchors.fill: parent
        visible: !!root.view?.showChangePsw

        Rectangle {
            anchors.fill: parent
            color: "#000000"
            opacity: 0.45
        }
        MouseArea {
            objectName: "changePswClose_area"
            anchors.fill: parent
            Accessible.role: Accessible.Button
            Accessible.name: "关闭"
            onClicked: root.view.closeChangePsw()
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 120, 900)
            height: pswColumn.height + 120
            radius: 36
            color: root.card
            MouseArea {
                anchors.fill: parent
                // Taps inside the form stay in it.
            }
            Column {
                id: pswColumn
                anchors.centerIn: parent
                width: parent.width - 120
                spacing: 34
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "修改密码"
                    color: root.ink
                    font.pixelSize: 50
                    font.bold: true
                }
                FormField {
                    objectName: "old_psw_ti"
                    caption: "原密码"
                    placeholderText: "请输入原密码"
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                    text: (root.view?.old_psw_ti ?? "")
                    onTextEdited: root.view.old_psw_ti = text
                }
                FormField {
                    objectName: "new_psw_ti"
                    caption: "新密码"
                    placeholderText: "请输入新密码"
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                    text: (root.view?.new_psw_ti ?? "")
                    onTextEdited: root.view.new_psw_ti = text
                }
                FormField {
                    objectName: "retype_ti"
                    caption: "确认密码"
                    placeholderText: "请再次输入新密码"
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                    text: (root.view?.retype_ti ?? "")
                    onTextEdited: root.view.retype_ti = text
                }
                PrimaryButton {
                    objectName: "submitPsw_btn"
                    text: "确 定"
                    onClicked: root.view.changePsw()
                }
                SecondButton {
                    objectName: "cancelPsw_btn"
                    text: "取消"
                    plain: true
                    onClicked: root.view.closeChangePsw()
                }
            }
        }
    }
}
