import QtQuick
import Zodav

// A row of the user's own posts or comments: a body that opens it in the
// community, and a delete icon beside it, apart from the body.
Item {
    id: row
    property string heading
    property string detail
    property string date
    signal opened()
    signal deleted()
    height: 200

    Item {
        id: body
        objectName: "rowBody"
        anchors.left: parent.left
        anchors.right: delButton.left
        anchors.rightMargin: 16
        height: parent.height
        Accessible.role: Accessible.Button
        Accessible.name: row.heading
        Accessible.description: row.detail
        Accessible.onPressAction: row.opened()

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            radius: Theme.radiusField
            color: bodyTouch.pressed ? Theme.accentPale : Theme.transparent
        }
        Column {
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Text {
                width: parent.width
                text: row.heading
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.ink
                font.pixelSize: Theme.fontBody
                font.bold: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: row.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.body
                font.pixelSize: Theme.fontDetail
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: row.date
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.muted
                font.pixelSize: Theme.fontNote
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        MouseArea {
            id: bodyTouch
            anchors.fill: parent
            onClicked: row.opened()
        }
    }
    ZvCloseButton {
        id: delButton
        objectName: "del_btn"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "删除：" + row.heading
        cross: Theme.mapRed
        ground: Theme.redPale
        groundDown: Theme.redPressed
        onTapped: row.deleted()
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: Theme.rule
    }
}
