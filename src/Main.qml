import QtQuick
import QtQuick.Window
import Zodav

// The window and its stage: the 1080-wide design scaled uniformly to the
// window, as tall as the window's shape makes it (1920 or more), centred
// across a window wider than 9:16. The application object computes it.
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
        x: InstanceManager.stageX
        width: InstanceManager.MAX_WIDTH
        height: InstanceManager.stageHeight
        // Beside a centred stage the window stays black.
        clip: true
        transform: Scale {
            origin.x: 0
            origin.y: 0
            xScale: InstanceManager.stageScale
            yScale: InstanceManager.stageScale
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
