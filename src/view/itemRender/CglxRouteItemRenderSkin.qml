pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// A route card: the title and the number of stops, the stops in visiting
// order with the route's thread, and the button that shows the route on the
// map.
ZvCard {
    id: root
    required property CglxRouteItemRender view
    objectName: "routeCard"
    width: 900
    height: 1100

    // The list's own count, so that an array and a model serve alike.
    readonly property int stopCount: stops.count

    ZvText {
        id: title
        objectName: "routeTitle"
        x: 56
        y: 48
        width: root.width - 112
        heading: true
        text: root.view ? root.view.title : ""
        elide: Text.ElideRight
        color: Theme.title
        font.pixelSize: Theme.fontCardTitle
        font.bold: true
    }

    ZvText {
        id: subtitle
        x: 58
        anchors.top: title.bottom
        anchors.topMargin: 12
        text: "共 " + root.stopCount + " 站"
        color: Theme.muted
        font.pixelSize: Theme.fontDetail
    }

    Rectangle {
        id: rule
        x: 56
        anchors.top: subtitle.bottom
        anchors.topMargin: 28
        width: root.width - 112
        height: 2
        color: Theme.rule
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
            required property CglxRouteItemItemRender modelData
            required property int index
            width: ListView.view.width
            view: modelData
            first: index === 0
            last: index === root.stopCount - 1
        }
    }

    ZvButton {
        id: showButton
        objectName: "show_btn"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: root.width - 112
        primary: true
        text: "在地图上查看"
        onClicked: root.view.showHandler()
    }
}
