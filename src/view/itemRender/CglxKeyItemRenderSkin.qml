import QtQuick
import Zodav

// A suggestion row: the hit's title; the more row reads as a link. A tap
// picks the hit.
Item {
    id: root
    required property CglxKeyItemRender view
    readonly property SearchItemVO hit: root.view ? root.view.curData : null
    readonly property bool more: root.hit !== null && root.hit.pointId === -1 && root.hit.pointType === -1
    readonly property string title: root.hit ? root.hit.pointTitle : ""
    objectName: "keyRow"
    width: 800
    height: 112

    Accessible.role: Accessible.Button
    Accessible.name: root.view && root.view.sameTitleNumber > 0
                     ? root.title + "，第" + root.view.sameTitleNumber + "个" : root.title
    Accessible.onPressAction: root.view.clickHandler()

    Rectangle {
        anchors.fill: parent
        color: touch.pressed ? Theme.accentPale : Theme.transparent
    }

    Rectangle {
        x: 36
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        radius: 8
        visible: !root.more
        color: Theme.figure
    }

    Text {
        objectName: "keyTitle"
        x: root.more ? 0 : 78
        width: root.more ? root.width : root.width - x - 30
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: root.more ? Text.AlignHCenter : Text.AlignLeft
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: root.more ? Theme.accent : Theme.ink
        font.pixelSize: Theme.fontBody
        font.bold: root.more
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: 30
        width: root.width - 60
        height: 2
        color: Theme.ruleLight
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        onClicked: root.view.clickHandler()
    }
}
