import QtQuick
import QtQuick.Controls
import Zodav

// A built stop: its number in the route, a field with the stop's title that
// looks an edit up again, and the delete button.
Item {
    id: root
    required property CglxCreateItemRender view
    // The stop's place in the route, counted from 1; the list sets it.
    property int number: 1
    objectName: "createRow"
    width: 860
    height: 128

    Rectangle {
        id: badge
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 72
        height: 72
        radius: 36
        color: "#4E8C5B"
        Text {
            anchors.centerIn: parent
            text: String(root.number)
            textFormat: Text.PlainText
            color: "#FFFFFF"
            font.pixelSize: 34
            font.bold: true
        }
    }

    TextField {
        id: field
        objectName: "point_txt"
        anchors.left: badge.right
        anchors.leftMargin: 24
        anchors.right: deleteButton.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        height: 104
        leftPadding: 30
        rightPadding: 30
        font.pixelSize: 40
        color: "#333333"
        selectByMouse: true
        text: root.view ? root.view.txt : ""
        onTextEdited: root.view.textEdited(text)
        Accessible.role: Accessible.EditableText
        Accessible.name: "路线站点" + root.number
        background: Rectangle {
            radius: 20
            color: "#F4F7F4"
            border.width: field.activeFocus ? 4 : 2
            border.color: field.activeFocus ? "#4E8C5B" : "#D5DDD6"
        }
    }

    Item {
        id: deleteButton
        objectName: "delete_btn"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 96
        height: 96
        Accessible.role: Accessible.Button
        Accessible.name: "删除站点"
        Accessible.onPressAction: root.view.deleteHandler()

        Rectangle {
            anchors.centerIn: parent
            width: 76
            height: 76
            radius: 38
            color: deleteTouch.pressed ? "#F5D5D6" : "#FCECEC"
            // A drawn cross.
            Rectangle {
                anchors.centerIn: parent
                width: 38
                height: 6
                radius: 3
                rotation: 45
                color: "#D2555A"
            }
            Rectangle {
                anchors.centerIn: parent
                width: 38
                height: 6
                radius: 3
                rotation: -45
                color: "#D2555A"
            }
        }
        MouseArea {
            id: deleteTouch
            anchors.fill: parent
            onClicked: root.view.deleteHandler()
        }
    }
}
