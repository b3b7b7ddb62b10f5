pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The map view over the image layer: the map group with the points layer, the
// floor bar, the icon filters and the hunt check panel with its results. Two
// fingers zoom the map anywhere on the view, each step by its own factor;
// Ctrl + wheel does the same on a desktop. The view adds the route, the
// visitor's marker and the route's line menu once this skin is made.
Item {
    id: root
    required property MapView view
    width: InstanceManager.MAX_WIDTH
    height: InstanceManager.stageHeight
    // Under an open panel the whole map is out of sight.
    ScreenReader.hidden: InstanceManager.curMenuLev === 2

    Component.onCompleted: root.view.skinCompleted(mapGp, mapControll, root)

    PinchHandler {
        id: pinch
        target: null
        property real lastScale: 1
        onActiveChanged: lastScale = 1
        onActiveScaleChanged: {
            if (!active)
                return
            root.view.pinchStep(activeScale / lastScale)
            lastScale = activeScale
        }
    }

    WheelHandler {
        target: null
        acceptedModifiers: Qt.ControlModifier
        onWheel: (event) => root.view.wheelPinch(event.angleDelta.y)
    }

    Item {
        id: mapGp
        objectName: "map_gp"
        x: root.view ? root.view.groupX : 0
        y: root.view ? root.view.groupY : 0
        width: InstanceManager.MAP_WIDTH
        height: InstanceManager.MAP_HEIGHT
        transform: Scale {
            origin.x: 0
            origin.y: 0
            xScale: root.view ? root.view.groupScaleX : 1
            yScale: root.view ? root.view.groupScaleY : 1
        }

        // The map as a screen reader sees it: its floor and zoom, the
        // markers as its children; a press does what a tap on the map does.
        Accessible.role: Accessible.Pane
        Accessible.name: "地图，" + InstanceManager.curShowFloorCode + "楼"
        Accessible.description: "缩放 " + Math.round((root.view ? root.view.groupScaleX : 1) * 100) + "%"
        Accessible.onPressAction: root.view.mapClickHandler()

        MouseArea {
            objectName: "mapArea"
            anchors.fill: parent
            onPressed: root.view.mapPressHandler()
            onReleased: root.view.mapReleaseHandler()
            onExited: root.view.mapReleaseHandler()
            onCanceled: root.view.mapReleaseHandler()
            onClicked: root.view.mapClickHandler()
        }

        // The points layer: every marker drawn by one item, the open bubble over them.
        Item {
            id: mapControll
            objectName: "mapControll"
            anchors.fill: parent
            visible: root.view ? root.view.pointsVisible : false

            MapMarkersItem {
                objectName: "markers"
                anchors.fill: parent
                pointsLayer: root.view ? root.view.points : null
                // In the accessibility tree; the item answers for its markers itself.
                Accessible.role: Accessible.Grouping
            }

            // The booking bubbles, stacked among themselves by the layer's order.
            Item {
                objectName: "yycxBubbles"
                anchors.fill: parent
                Repeater {
                    model: root.view ? root.view.points.bubbles : null
                    delegate: YycxMapItemRenderSkin {
                        required property YycxMapItemRender modelData
                        view: modelData
                    }
                }
            }

            // Made for each bubble that opens, with its marker.
            Loader {
                id: bubble
                readonly property MapPointItemRender marker: root.view ? root.view.points.openMarker : null
                x: (bubble.marker ? bubble.marker.markerX : 0) - 180
                y: (bubble.marker ? bubble.marker.markerY : 0) - 231
                onMarkerChanged: {
                    if (bubble.marker)
                        bubble.setSource("MapPointBubble.qml", { view: bubble.marker })
                    else
                        bubble.source = ""
                }
            }
        }
    }

    Item {
        id: floorBar
        objectName: "floorBar"
        x: 36
        y: root.height - 300 - height
        width: 150
        height: floorColumn.height
        visible: root.view ? root.view.floorBarOpen : false

        Column {
            id: floorColumn
            spacing: 12

            Repeater {
                model: [5, 4, 3, 2, 1]

                Image {
                    id: floorButton
                    required property int modelData
                    readonly property bool shown: InstanceManager.curShowFloorCode === floorButton.modelData
                    objectName: "floor_" + floorButton.modelData
                    width: 150
                    height: 100
                    sourceSize.width: 150
                    sourceSize.height: 100
                    source: InstanceManager.picture("floor_" + floorButton.modelData + (floorButton.shown ? "_press" : ""))

                    Accessible.role: Accessible.Button
                    Accessible.name: floorButton.modelData + "楼"
                    Accessible.onPressAction: root.view.floorButtonHandler(floorButton.modelData)

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.view.floorButtonHandler(floorButton.modelData)
                    }
                }
            }
        }
    }

    Image {
        objectName: "floor_btn"
        x: 51
        y: root.height - 260
        width: 120
        height: 120
        sourceSize.width: 120
        sourceSize.height: 120
        source: InstanceManager.picture("floor_icon_" + InstanceManager.curShowFloorCode)

        Accessible.role: Accessible.Button
        Accessible.name: "选择楼层"
        Accessible.onPressAction: root.view.floorBarToggle()

        MouseArea {
            anchors.fill: parent
            onClicked: root.view.floorBarToggle()
        }
    }

    // --- The icon filters: each shows or hides its kind of point.
    Row {
        id: filters
        objectName: "filters_gp"
        x: 210
        y: root.height - 250
        spacing: 18

        Repeater {
            model: [
                { name: "icon_xb", caption: "寻宝", colour: Theme.hunt },
                { name: "icon_bb", caption: "标本", colour: Theme.filterSpecimen },
                { name: "icon_jp", caption: "精品", colour: Theme.filterFine },
                { name: "icon_sp", caption: "视频", colour: Theme.filterVideo }
            ]

            Rectangle {
                id: icon
                required property var modelData
                readonly property real alpha: !root.view ? 1
                    : icon.modelData.name === "icon_xb" ? root.view.iconXbAlpha
                    : icon.modelData.name === "icon_bb" ? root.view.iconBbAlpha
                    : icon.modelData.name === "icon_jp" ? root.view.iconJpAlpha
                    : root.view.iconSpAlpha
                objectName: icon.modelData.name
                width: 110
                height: 110
                radius: 55
                color: icon.modelData.colour
                border.color: Theme.white
                border.width: 5
                opacity: icon.alpha

                function press() {
                    if (icon.modelData.name === "icon_xb")
                        root.view.iconXbHandler()
                    else if (icon.modelData.name === "icon_bb")
                        root.view.iconBbHandler()
                    else if (icon.modelData.name === "icon_jp")
                        root.view.iconJpHandler()
                    else
                        root.view.iconSpHandler()
                }

                Accessible.role: Accessible.Button
                Accessible.name: icon.modelData.caption
                Accessible.checkable: true
                Accessible.checked: icon.modelData.name === "icon_xb" ? InstanceManager.showXbIcon
                    : icon.modelData.name === "icon_bb" ? InstanceManager.showBbIcon
                    : icon.modelData.name === "icon_jp" ? InstanceManager.showJpIcon
                    : InstanceManager.showSpIcon
                Accessible.onPressAction: icon.press()

                Text {
                    anchors.centerIn: parent
                    text: icon.modelData.caption
                    textFormat: Text.PlainText
                    color: Theme.white
                    font.pixelSize: Theme.fontSmall
                    font.bold: true
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: icon.press()
                }
            }
        }
    }

    // The exhibit views that a point's detail opens stand here, over the map.
    Item {
        objectName: "viewGroup"
        anchors.fill: parent
        z: 5
    }

    // --- The hunt check panel: the target's description, close and confirm.
    Rectangle {
        id: xbyxPanel
        objectName: "xbyx_panel"
        z: 10
        width: 820
        height: 520
        x: (root.width - width) / 2
        y: 620
        radius: Theme.radiusGuide
        color: Theme.huntGround
        border.color: Theme.hunt
        border.width: 6
        visible: root.view ? root.view.xbyxPanelShown : false
        ScreenReader.covers: true

        ZvText {
            x: 48
            y: 36
            width: parent.width - 96
            heading: true
            text: "寻宝点"
            color: Theme.hunt
            font.pixelSize: Theme.fontBody
            font.bold: true
        }

        ZvText {
            objectName: "xbyx_title"
            x: 48
            y: 104
            width: parent.width - 96
            height: 240
            text: root.view ? root.view.xbyxTitle : ""
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: Theme.huntInk
            font.pixelSize: Theme.fontSmall
            lineHeight: 1.2
        }

        Rectangle {
            objectName: "xbyx_close"
            x: 60
            y: parent.height - 136
            width: 320
            height: 100
            radius: 50
            color: Theme.white
            border.color: Theme.hunt
            border.width: 4
            Accessible.role: Accessible.Button
            Accessible.name: "关闭"
            Accessible.onPressAction: root.view.xbyxCloseHandler()
            Text {
                anchors.centerIn: parent
                text: "关闭"
                textFormat: Text.PlainText
                color: Theme.hunt
                font.pixelSize: Theme.fontDetail
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.view.xbyxCloseHandler()
            }
        }

        Rectangle {
            objectName: "xbyx_confirm"
            x: parent.width - 60 - width
            y: parent.height - 136
            width: 320
            height: 100
            radius: 50
            color: Theme.hunt
            Accessible.role: Accessible.Button
            Accessible.name: "我找到了"
            Accessible.onPressAction: root.view.xbyxConfirmHandler()
            Text {
                anchors.centerIn: parent
                text: "我找到了"
                textFormat: Text.PlainText
                color: Theme.white
                font.pixelSize: Theme.fontDetail
                font.bold: true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.view.xbyxConfirmHandler()
            }
        }
    }

    // --- The hunt check's results: found (ends the game) and not found.
    Repeater {
        model: [
            { name: "success_img", found: true },
            { name: "err_img", found: false }
        ]

        Rectangle {
            id: result
            required property var modelData
            readonly property bool found: result.modelData.found
            objectName: result.modelData.name
            z: 11
            width: 700
            height: 420
            x: (root.width - width) / 2
            y: 660
            radius: Theme.radiusSheet
            color: result.found ? Theme.mapGreen : Theme.huntMiss
            border.color: Theme.white
            border.width: 8
            visible: root.view ? (result.found ? root.view.successShown : root.view.errShown) : false
            ScreenReader.covers: true

            Accessible.role: Accessible.Button
            Accessible.name: result.found ? "恭喜你找到了宝物" : "这里没有宝物"
            Accessible.onPressAction: result.found ? root.view.successImgHandler() : root.view.errImgHandler()

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 70
                text: result.found ? "★" : "✕"
                textFormat: Text.PlainText
                color: result.found ? Theme.huntStar : Theme.white
                font.pixelSize: Theme.fontResult
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 250
                text: result.found ? "恭喜你，找到宝物了！" : "很遗憾，这里没有宝物"
                textFormat: Text.PlainText
                color: Theme.white
                font.pixelSize: Theme.fontLead
                font.bold: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 330
                text: result.found ? "点击结束本次寻宝" : "点击继续寻找"
                textFormat: Text.PlainText
                color: Theme.white
                opacity: 0.85
                font.pixelSize: Theme.fontNote
            }
            MouseArea {
                anchors.fill: parent
                onClicked: result.found ? root.view.successImgHandler() : root.view.errImgHandler()
            }
        }
    }
}
