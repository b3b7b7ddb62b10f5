import QtQuick
import Zodav

// The controls over the floor map: the round map buttons at the lower right;
// the right menu bar that slides out; the group that holds the open menu
// panel; the green top bar; the guide card.
Item {
    id: root
    required property TopUiView view
    anchors.fill: parent
    clip: true

    readonly property int lev: InstanceManager.curMenuLev
    readonly property real barHeight: 168

    onWidthChanged: if (root.view) root.view.viewWidth = width
    Component.onCompleted: if (root.view) root.view.viewWidth = width

    // --- Round map buttons, lower right (on the plain map and under the list)
    Column {
        id: mapButtons
        objectName: "mapButtons_gp"
        anchors.right: parent.right
        anchors.rightMargin: 32
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 64
        spacing: 22
        opacity: root.lev === 0 || root.lev === 1 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }

        ZvPictureButton {
            objectName: "luXian_btn"
            width: 128; height: 128
            readonly property bool lineShown: InstanceManager.curPathBeginPoint !== null && InstanceManager.showMapLine
            source: root.view?.art(lineShown ? "route_off" : "route") ?? ""
            name: InstanceManager.curPathBeginPoint === null ? "参观路线" : (lineShown ? "隐藏路线" : "显示路线")
            onTapped: root.view.openLuXian()
        }
        ZvPictureButton {
            objectName: "camera_btn"
            width: 128; height: 128
            source: root.view?.art("camera") ?? ""
            name: "随手拍"
            onTapped: root.view.openSuiShuiPai()
        }
        Item { width: 1; height: 18 }
        ZvPictureButton {
            objectName: "zoomIn_btn"
            width: 128; height: 128
            source: "qrc:/res/map/zoom_in.svg"
            name: "放大地图"
            onTapped: root.view.zoomMap(0)
        }
        ZvPictureButton {
            objectName: "zoomOut_btn"
            width: 128; height: 128
            source: "qrc:/res/map/zoom_out.svg"
            name: "缩小地图"
            onTapped: root.view.zoomMap(1)
        }
        ZvPictureButton {
            objectName: "zoomCycle_btn"
            width: 128; height: 128
            source: root.view ? root.view.zoomPicture : ""
            name: "切换缩放级别"
            onTapped: root.view.clickChangeMap()
        }
        ZvPictureButton {
            objectName: "compass_btn"
            width: 128; height: 128
            source: "qrc:/res/map/compass.svg"
            name: "定位我的位置"
            onTapped: root.view.compassHandler()
        }
    }

    // --- The right menu bar
    TopUiRightBar {
        view: root.view
        x: root.view ? root.view.rightBarX : root.width - 200
        y: root.barHeight - 12
        height: root.height - y
        opacity: root.lev === 2 ? 0 : 1
        visible: opacity > 0
        Behavior on x { NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    // --- The open menu panel
    Item {
        id: mainViewGroup
        objectName: "mainViewGroup"
        // An open panel hides the map and its buttons.
        ScreenReader.covers: root.lev === 2
        y: root.barHeight - 12
        width: root.width
        height: root.height - y
    }

    // --- The top bar
    TopUiTopBar {
        view: root.view
        width: root.width
        height: root.barHeight
    }

    // --- The quick photo post, over the bar and the map
    TopUiSuiShouPai {
        view: root.view
        z: 2
    }

    // --- The guide card under the information button, hidden at start:
    // made after the first frame.
    Loader {
        x: root.width - width - 24
        y: root.barHeight + 4
        asynchronous: true
        Component.onCompleted: setSource("TopUiInfoCard.qml", { view: root.view })
    }
}
