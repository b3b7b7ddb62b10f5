import QtQuick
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
        color: Theme.accent
        ZvText {
            anchors.centerIn: parent
            text: String(root.number)
            Accessible.name: "第" + root.number + "站"
            color: Theme.white
            font.pixelSize: Theme.fontDetail
            font.bold: true
        }
    }

    ZvField {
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
        font.pixelSize: Theme.fontBody
        text: root.view ? root.view.txt : ""
        onTextEdited: root.view.textEdited(text)
        Accessible.name: "路线站点" + root.number
    }

    ZvCloseButton {
        id: deleteButton
        objectName: "delete_btn"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 96
        height: 96
        name: "删除第" + root.number + "站"
        ground: Theme.redPale
        groundDown: Theme.redPressed
        cross: Theme.mapRed
        onTapped: root.view.deleteHandler()
    }
}
