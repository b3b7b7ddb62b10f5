import QtQuick
import QtQuick.Window
import Zodav

// The window and its stage: one 1080 x 1920 design scaled to the window.
Window {
    id: window
    width: 540
    height: 960
    visible: true
    color: Theme.black
    title: "自然博物馆导览"

    Item {
        id: stage
        objectName: "stage"
        width: InstanceManager.MAX_WIDTH
        height: InstanceManager.MAX_HEIGHT
        transform: Scale {
            origin.x: 0
            origin.y: 0
            xScale: isNaN(InstanceManager.appScaleX) ? window.width / stage.width : InstanceManager.appScaleX
            yScale: isNaN(InstanceManager.appScaleY) ? window.height / stage.height : InstanceManager.appScaleY
        }

        Item { id: mapLayer; objectName: "mapLayer"; anchors.fill: parent }
        Item { id: topUiLayer; objectName: "topUiLayer"; anchors.fill: parent }

        LoadingOverlay {
            objectName: "loadingOverlay"
            anchors.fill: parent
            text: InstanceManager.loading
        }

        Item { id: alertsLayer; objectName: "alertsLayer"; anchors.fill: parent }
    }
}
