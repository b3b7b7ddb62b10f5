import QtQuick
import Zodav

// One stop line of a route card: the route's thread with its start, middle
// or end marker, the stop's picture and name, and on the most praised route
// the stop's praise count.
Item {
    id: root
    required property CglxRouteItemItemRender view
    // Where the stop stands in its route; the card's list sets these.
    property bool first: false
    property bool last: false
    objectName: "routeStopLine"
    width: 820
    height: 118

    Accessible.role: Accessible.ListItem
    Accessible.name: (root.first ? "起点，" : root.last ? "终点，" : "") + (root.view ? root.view.pName : "")
                     + (root.view !== null && root.view.praise >= 0 ? "，赞 " + root.view.praise : "")

    // The thread through the line, cut at the first and the last stop.
    Rectangle {
        x: 37
        y: root.first ? root.height / 2 : 0
        width: 6
        height: root.first || root.last ? root.height / 2 : root.height
        visible: !(root.first && root.last)
        color: Theme.thread
    }

    Rectangle {
        objectName: "stopMarker"
        x: 40 - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: root.first || root.last ? 60 : 30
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

    Rectangle {
        id: frame
        x: 92
        anchors.verticalCenter: parent.verticalCenter
        width: 96
        height: 96
        radius: 18
        color: Theme.stopGround
        clip: true
        Image {
            objectName: "stopIcon"
            anchors.fill: parent
            source: root.view ? root.view.pIcon : ""
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 192
            sourceSize.height: 192
        }
    }

    Text {
        objectName: "stopName"
        anchors.left: frame.right
        anchors.leftMargin: 28
        anchors.right: praiseBox.visible ? praiseBox.left : parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.view ? root.view.pName : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: Theme.fontBody
    }

    Rectangle {
        id: praiseBox
        objectName: "stopPraise"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.view !== null && root.view.praise >= 0
        width: praiseRow.implicitWidth + 36
        height: 60
        radius: 30
        color: Theme.redPale
        Row {
            id: praiseRow
            anchors.centerIn: parent
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "♥"
                color: Theme.mapRed
                font.pixelSize: Theme.fontSmall
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.view ? String(root.view.praise) : ""
                textFormat: Text.PlainText
                color: Theme.praiseInk
                font.pixelSize: Theme.fontSmall
                font.bold: true
            }
        }
    }
}
