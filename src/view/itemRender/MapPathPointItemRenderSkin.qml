import QtQuick
import Zodav

// One stop row of the line menu: the first, middle or last stop's picture and
// the stop's name. A tap shows the stop's point on the map.
Item {
    id: root
    required property MapPathPointItemRender view
    readonly property string name: root.view && root.view.point ? root.view.point.pointName : ""
    readonly property bool first: root.view ? root.view.isFirst : false
    readonly property bool last: root.view ? root.view.isEnd : false
    objectName: "pathPointRow"
    width: 420
    height: 96

    Accessible.role: Accessible.Button
    Accessible.name: (root.first ? "起点，" : root.last ? "终点，" : "") + (root.name.length > 0 ? root.name : "路线站点")
    Accessible.onPressAction: if (root.view) root.view.clickHandler()

    // The route's thread through the row, cut at the first and last stop.
    Rectangle {
        x: 38
        y: root.first ? root.height / 2 : 0
        width: 6
        height: root.first || root.last ? root.height / 2 : root.height
        visible: !(root.first && root.last)
        color: Theme.thread
    }

    Rectangle {
        objectName: "stopIcon"
        x: 41 - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: root.first || root.last ? 60 : 40
        height: width
        radius: width / 2
        color: root.first ? Theme.mapGreen : (root.last ? Theme.mapRed : Theme.white)
        border.color: root.first || root.last ? Theme.white : Theme.thread
        border.width: 5

        Text {
            anchors.centerIn: parent
            visible: root.first || root.last
            text: root.first ? "起" : "终"
            textFormat: Text.PlainText
            color: Theme.white
            font.pixelSize: Theme.fontPin
            font.bold: true
        }
    }

    Text {
        objectName: "stopName"
        x: 96
        width: root.width - x - 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: Theme.fontDetail
    }

    MouseArea {
        anchors.fill: parent
        onClicked: if (root.view) root.view.clickHandler()
    }
}
