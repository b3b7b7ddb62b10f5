import QtQuick
import QtQuick.Controls
import Zodav

// A route card: the title and the number of stops, the stops in visiting
// order with the route's thread, and the button that shows the route on the
// map.
Rectangle {
    id: root
    required property CglxRouteItemRender view
    objectName: "routeCard"
    width: 900
    height: 1100
    radius: 36
    color: "#FFFFFF"
    border.width: 1
    border.color: "#DDE5DE"

    readonly property color accent: "#4E8C5B"
    readonly property int stopCount: root.view ? root.view.stops.length : 0

    Text {
        id: title
        objectName: "routeTitle"
        x: 56
        y: 48
        width: root.width - 112
        text: root.view ? root.view.title : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#2E4636"
        font.pixelSize: 54
        font.bold: true
    }

    Text {
        id: subtitle
        x: 58
        anchors.top: title.bottom
        anchors.topMargin: 12
        text: "共 " + root.stopCount + " 站"
        textFormat: Text.PlainText
        color: "#8A8F8B"
        font.pixelSize: 34
    }

    Rectangle {
        id: rule
        x: 56
        anchors.top: subtitle.bottom
        anchors.topMargin: 28
        width: root.width - 112
        height: 2
        color: "#E8ECE8"
    }

    ListView {
        id: stops
        objectName: "routeStops"
        x: 40
        anchors.top: rule.bottom
        anchors.topMargin: 20
        anchors.bottom: showButton.top
        anchors.bottomMargin: 28
        width: root.width - 80
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        model: root.view ? root.view.stops : []
        delegate: CglxRouteItemItemRenderSkin {
            required property var modelData
            required property int index
            width: ListView.view.width
            view: modelData
            first: index === 0
            last: index === root.stopCount - 1
        }
    }

    Button {
        id: showButton
        objectName: "show_btn"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: root.width - 112
        height: 124
        text: "在地图上查看"
        font.pixelSize: 46
        font.bold: true
        Accessible.role: Accessible.Button
        Accessible.name: showButton.text
        onClicked: root.view.showHandler()
        contentItem: Text {
            text: showButton.text
            font: showButton.font
            color: "#FFFFFF"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 62
            color: showButton.down ? "#3B6E46" : root.accent
        }
    }
}
