import QtQuick
import Zodav

// The map view over the image layer: the map group with the points layer, and
// the floor bar. Two fingers zoom the map anywhere on the view, each step by
// its own factor; Ctrl + wheel does the same on a desktop.
Item {
    id: root
    required property MapView view
    width: InstanceManager.MAX_WIDTH
    height: InstanceManager.MAX_HEIGHT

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

        MouseArea {
            objectName: "mapArea"
            anchors.fill: parent
            onPressed: root.view.mapPressHandler()
            onReleased: root.view.mapReleaseHandler()
            onExited: root.view.mapReleaseHandler()
            onCanceled: root.view.mapReleaseHandler()
            onClicked: root.view.mapClickHandler()
        }

        // The markers' skins are put here by the view, stacked by its order.
        Item {
            id: mapControll
            objectName: "mapControll"
            anchors.fill: parent
            visible: root.view ? root.view.pointsVisible : false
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
                    readonly property bool shown: InstanceManager.curShowFloorCode === modelData
                    objectName: "floor_" + modelData
                    width: 150
                    height: 100
                    sourceSize.width: 150
                    sourceSize.height: 100
                    source: InstanceManager.picture("floor_" + modelData + (shown ? "_press" : ""))

                    Accessible.role: Accessible.Button
                    Accessible.name: modelData + "楼"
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
}
