pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// A saved-route card: the title and the number of stops, the stops in
// visiting order with the route's thread, and the buttons that show the
// route on the map and delete it.
ZvCard {
    id: root
    required property RouteItemRender view
    objectName: "savedRouteCard"
    width: 900
    height: 1100

    readonly property int stopCount: stops.count

    Text {
        id: title
        objectName: "savedRouteTitle"
        x: 56
        y: 44
        width: root.width - 112
        text: root.view ? root.view.title : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.title
        font.pixelSize: Theme.fontCardTitle
        font.bold: true
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        id: subtitle
        x: 58
        anchors.top: title.bottom
        anchors.topMargin: 10
        text: "共 " + root.stopCount + " 站" + (root.view && root.view.lineObj.createDate.length > 0
                                             ? "  ·  " + root.view.lineObj.createDate : "")
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.fontDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    ListView {
        id: stops
        objectName: "savedRouteStops"
        x: 40
        anchors.top: subtitle.bottom
        anchors.topMargin: 24
        anchors.bottom: buttons.top
        anchors.bottomMargin: 24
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
    Row {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        spacing: 30
        ZvButton {
            objectName: "savedShow_btn"
            width: (root.width - 112 - parent.spacing) * 0.62
            primary: true
            text: "在地图上查看"
            // Several cards can show at once: the name says whose button it is.
            Accessible.name: text + "：" + title.text
            onClicked: root.view.showHandler()
        }
        ZvButton {
            objectName: "savedDel_btn"
            width: (root.width - 112 - parent.spacing) * 0.38
            text: "删除"
            Accessible.name: text + "：" + title.text
            onClicked: root.view.delHandler()
        }
    }
}
