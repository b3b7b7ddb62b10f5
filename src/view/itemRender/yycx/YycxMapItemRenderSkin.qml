import QtQuick
import Zodav

// A session's bubble on the map: the film or activity's name over its
// countdown, its tail at the session's place. A tap opens its booking.
Item {
    id: bubble
    objectName: "yycxBubble"
    property YycxMapItemRender view
    readonly property YycxVO record: bubble.view ? bubble.view.vo : null
    readonly property string caption: bubble.record ? bubble.record.name : ""
    width: bubble.view ? bubble.view.boxWidth : 0
    height: bubble.view ? bubble.view.boxHeight : 0
    x: (bubble.view ? bubble.view.markerX : 0) - width / 2
    y: (bubble.view ? bubble.view.markerY : 0) - height
    z: bubble.view ? bubble.view.layerZ : 0
    visible: !!bubble.view && bubble.view.onLayer

    Accessible.role: Accessible.Button
    Accessible.name: bubble.caption + " 预约"
    Accessible.description: bubble.view && bubble.view.counting ? "距开始 " + bubble.view.shownCountdown : ""
    Accessible.onPressAction: bubble.view.pressHandler()

    Rectangle {
        width: parent.width
        height: 120
        radius: Theme.radiusField
        color: Theme.yycxBubble
        border.width: 4
        border.color: bubble.record && bubble.record.aType === 1 ? Theme.yycxRunning : Theme.accent
    }
    Rectangle {
        // The tail.
        x: parent.width / 2 - 14
        y: 104
        width: 28
        height: 28
        rotation: 45
        color: bubble.record && bubble.record.aType === 1 ? Theme.yycxRunning : Theme.accent
    }
    Text {
        x: 16
        y: 10
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        text: bubble.caption
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.title
        font.pixelSize: Theme.fontNote
        font.bold: true
    }
    Text {
        objectName: "countdown"
        x: 16
        y: 58
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        text: bubble.view ? bubble.view.shownCountdown : ""
        textFormat: Text.PlainText
        color: Theme.mapRed
        font.pixelSize: Theme.fontLead
        font.bold: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: bubble.view.pressHandler()
    }
}
