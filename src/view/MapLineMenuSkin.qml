import QtQuick
import Zodav

// The route's line menu over the map: one row per stop in route order, in a
// list that scrolls when the route is long.
Item {
    id: root
    required property MapLineMenu view
    anchors.fill: parent

    Rectangle {
        id: panel
        objectName: "lineMenu_gp"
        x: 36
        y: 300
        width: 460
        height: Math.min(780, header.height + stops.contentHeight + 40)
        visible: root.view ? root.view.shown : false
        radius: Theme.radiusMenu
        color: Theme.lineMenuGround
        border.color: Theme.thread
        border.width: 4
        ScreenReader.covers: true

        ZvText {
            id: header
            x: 32
            y: 18
            height: 64
            verticalAlignment: Text.AlignVCenter
            heading: true
            text: "路线站点"
            color: Theme.title
            font.pixelSize: Theme.fontDetail
            font.bold: true
        }

        ListView {
            id: stops
            objectName: "addGroup"
            x: 20
            y: header.y + header.height + 6
            width: panel.width - 40
            height: panel.height - y - 20
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.view ? root.view.rows : []
            delegate: MapPathPointItemRenderSkin {
                required property MapPathPointItemRender modelData
                width: ListView.view.width
                view: modelData
            }
        }
    }
}
