import QtQuick
import Zodav

// One entry of the right menu list: the menu's round badge and its title.
Item {
    id: root
    required property MenuBtnItemRender view
    objectName: root.view ? "menuBtn_" + root.view.btnName : "menuBtn"
    width: 458
    height: 150

    Accessible.role: Accessible.Button
    Accessible.name: root.view ? root.view.title : ""
    Accessible.onPressAction: root.view.clickHandler()

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        radius: Theme.radiusPanel
        color: Theme.mapGreen
        opacity: touch.pressed ? 0.12 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    Image {
        id: badge
        x: 36
        anchors.verticalCenter: parent.verticalCenter
        width: 104
        height: 104
        sourceSize.width: 208
        sourceSize.height: 208
        source: root.view ? root.view.icon : ""
        scale: touch.pressed ? 0.92 : 1
        Behavior on scale { NumberAnimation { duration: 120 } }
    }

    Text {
        anchors.left: badge.right
        anchors.leftMargin: 26
        anchors.right: chevron.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.view ? root.view.title : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: Theme.fontLead
        color: Theme.title
    }

    Text {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 34
        anchors.verticalCenter: parent.verticalCenter
        text: "›"
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontChevron
        color: Theme.chevron
    }

    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: badge.right
        anchors.leftMargin: 26
        anchors.right: parent.right
        anchors.rightMargin: 32
        height: 2
        color: Theme.ruleGreen
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        onClicked: root.view.clickHandler()
    }
}
