import QtQuick
import Zodav

// The message pop-up, centred over the stage, on a black veil at 30 %.
Item {
    id: root
    required property CustomAlert view
    anchors.fill: parent
    ScreenReader.covers: true

    Rectangle {
        anchors.fill: parent
        color: Theme.black
        opacity: 0.3
    }

    Rectangle {
        id: box
        objectName: "alertBox"
        anchors.centerIn: parent
        width: 840
        height: Math.max(420, message.implicitHeight + 280)
        radius: Theme.radiusPanel
        color: Theme.card
        border.color: Theme.accent
        border.width: 4
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text

        Text {
            id: message
            objectName: "alertText"
            anchors.top: parent.top
            anchors.topMargin: 70
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 120
            text: root.view ? root.view.text : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: root.view && root.view.alertTextAlign === "left" ? Text.AlignLeft : Text.AlignHCenter
            font.pixelSize: Theme.fontField
            color: Theme.ink
        }

        Row {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 50
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 60

            ZvButtonBase {
                objectName: "okBtn"
                text: root.view && root.view.alertType === 1 ? "确定" : "知道了"
                font.pixelSize: Theme.fontBody
                width: 280
                height: 110
                onClicked: root.view.okHandler()
            }

            ZvButtonBase {
                objectName: "cancelBtn"
                visible: root.view !== null && root.view.alertType === 1
                text: "取消"
                font.pixelSize: Theme.fontBody
                width: 280
                height: 110
                onClicked: root.view.caneclHandler()
            }
        }
    }
}
