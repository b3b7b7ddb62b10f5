pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import QtMultimedia
import Zodav

// The video player: the video, its title, and a bar with play or pause, the
// time bar, the times, the volume and the enlarge or shrink button. The host
// sizes it; in big mode it fills bigArea (its parent unless the host names
// another item). Finger moves anywhere on it feed the knob drag.
Item {
    id: root
    objectName: "videoPlayer"
    required property VideoPlayerView view
    property Item bigArea: parent
    clip: true

    states: State {
        when: root.view !== null && root.view.isBig && root.bigArea !== null
        ParentChange { target: root; parent: root.bigArea }
        PropertyChanges { root.x: 0; root.y: 0; root.width: root.bigArea.width; root.height: root.bigArea.height }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.black
    }

    VideoOutput {
        id: output
        objectName: "videoDisplay"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
        Component.onCompleted: root.view.videoOutput = output
    }

    // The whole player follows a knob drag: moves, the lift, and leaving it.
    MouseArea {
        id: display
        anchors.fill: parent
        hoverEnabled: false
        preventStealing: root.view !== null && root.view.knobDragging
        Accessible.role: Accessible.Button
        Accessible.name: "视频画面"
        Accessible.onPressAction: root.view.displayPressed()
        onPressed: root.view.displayPressed()
        onPositionChanged: (mouse) => root.view.pointerMoved(mouse.x, mouse.y, root.width, root.height)
        onReleased: root.view.pointerReleased()
        onCanceled: root.view.pointerReleased()
        onExited: root.view.pointerReleased()
    }

    ZvText {
        objectName: "videoTitle"
        x: 36
        y: 28
        width: parent.width - 72
        text: root.view ? root.view.videoTitle : ""
        color: Theme.white
        font.pixelSize: Theme.fontLead
        font.bold: true
        elide: Text.ElideRight
        style: Text.Outline
        styleColor: Theme.cameraBar
    }

    // --- The control bar
    Rectangle {
        id: bar
        objectName: "controlBar"
        y: parent.height - height
        width: parent.width
        height: 120
        color: Theme.cameraBar

        ZvPressable {
            id: playButton
            objectName: root.view && root.view.playing ? "pause_btn" : "play_btn"
            name: root.view && root.view.playing ? "暂停" : "播放"
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 96
            height: 96
            onTapped: root.view.playing ? root.view.pause() : root.view.play()
            Shape {
                anchors.centerIn: parent
                width: 44
                height: 48
                visible: !(root.view && root.view.playing)
                ShapePath {
                    fillColor: Theme.white
                    strokeColor: Theme.transparent
                    startX: 4; startY: 0
                    PathLine { x: 44; y: 24 }
                    PathLine { x: 4; y: 48 }
                    PathLine { x: 4; y: 0 }
                }
            }
            Row {
                anchors.centerIn: parent
                spacing: 14
                visible: root.view !== null && root.view.playing
                Rectangle { width: 13; height: 46; radius: 3; color: Theme.white }
                Rectangle { width: 13; height: 46; radius: 3; color: Theme.white }
            }
        }

        // The time bar: a press seeks to its share of the length.
        Item {
            id: timeBar
            objectName: "time_bg"
            x: playButton.x + playButton.width + 24
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, timeText.x - x - 24)
            height: 72
            onWidthChanged: root.view.timeBarWidth = width
            Component.onCompleted: root.view.timeBarWidth = width
            Accessible.role: Accessible.Slider
            Accessible.name: "进度"
            Accessible.description: timeText.text
            // A press without a place: the bar's middle.
            Accessible.onPressAction: root.view.timeBarPressed(timeBar.width / 2)
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 10
                radius: 5
                color: Theme.body
                Rectangle {
                    width: parent.width * (root.view ? root.view.progress : 0)
                    height: parent.height
                    radius: 5
                    color: Theme.accent
                }
            }
            MouseArea {
                anchors.fill: parent
                onPressed: (mouse) => root.view.timeBarPressed(mouse.x)
            }
        }

        ZvText {
            id: timeText
            objectName: "time_txt"
            x: volButton.x - width - 20
            anchors.verticalCenter: parent.verticalCenter
            text: root.view ? root.view.timeText : ""
            color: Theme.white
            font.pixelSize: Theme.fontSmall
        }

        ZvPressable {
            id: volButton
            objectName: "vol_btn"
            name: "音量"
            x: sizeButton.x - width - 8
            anchors.verticalCenter: parent.verticalCenter
            width: 96
            height: 96
            onTapped: root.view.toggleVolume()
            Shape {
                anchors.centerIn: parent
                width: 52
                height: 44
                ShapePath {
                    fillColor: Theme.white
                    strokeColor: Theme.transparent
                    startX: 0; startY: 14
                    PathLine { x: 12; y: 14 }
                    PathLine { x: 28; y: 0 }
                    PathLine { x: 28; y: 44 }
                    PathLine { x: 12; y: 30 }
                    PathLine { x: 0; y: 30 }
                    PathLine { x: 0; y: 14 }
                }
                ShapePath {
                    fillColor: Theme.transparent
                    strokeColor: Theme.white
                    strokeWidth: 4
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 28; centerY: 22; radiusX: 18; radiusY: 18; startAngle: -45; sweepAngle: 90 }
                }
            }
        }

        ZvPressable {
            id: sizeButton
            objectName: root.view && root.view.isBig ? "shrink_btn" : "enlarge_btn"
            name: root.view && root.view.isBig ? "缩小" : "放大"
            x: parent.width - width - 20
            anchors.verticalCenter: parent.verticalCenter
            width: 96
            height: 96
            onTapped: root.view.isBig ? root.view.shrink() : root.view.enlarge()
            Repeater {
                model: 4
                delegate: Rectangle {
                    required property int index
                    readonly property bool outward: !(root.view && root.view.isBig)
                    x: (index % 2 === 0 ? 22 : 56)
                    y: (index < 2 ? 22 : 56)
                    width: 18
                    height: 18
                    color: Theme.transparent
                    border.width: 4
                    border.color: Theme.white
                    radius: outward ? 0 : 9
                }
            }
        }
    }

    // --- The volume panel: the bar and its knob; up is louder.
    Rectangle {
        id: volPanel
        objectName: "vol_gp"
        visible: root.view !== null && root.view.volShown
        x: volButton.x + (volButton.width - width) / 2
        y: bar.y - height - 12
        width: 84
        height: Math.min(360, Math.max(0, bar.y - 24))
        radius: 42
        color: Theme.cameraBar

        Rectangle {
            id: volBar
            objectName: "vol_bg"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            width: 10
            height: parent.height - 80
            radius: 5
            color: Theme.body
            onHeightChanged: root.view.volBarHeight = height
            Component.onCompleted: root.view.volBarHeight = height
            Rectangle {
                y: parent.height * (1 - (root.view ? root.view.curVol : 1))
                width: parent.width
                height: parent.height - y
                radius: 5
                color: Theme.accent
            }
        }
        Rectangle {
            id: knob
            objectName: "qiu_img"
            anchors.horizontalCenter: parent.horizontalCenter
            y: volBar.y + volBar.height * (1 - (root.view ? root.view.curVol : 1)) - height / 2
            width: 52
            height: 52
            radius: 26
            color: Theme.white
            Accessible.role: Accessible.Slider
            Accessible.name: "音量"
            Accessible.description: Math.round((root.view ? root.view.curVol : 0) * 100) + "%"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -16
                preventStealing: true
                onPressed: (mouse) => root.view.knobPressed(mapToItem(root, mouse.x, mouse.y).y)
                onPositionChanged: (mouse) => {
                    const p = mapToItem(root, mouse.x, mouse.y)
                    root.view.pointerMoved(p.x, p.y, root.width, root.height)
                }
                onReleased: root.view.pointerReleased()
                onCanceled: root.view.pointerReleased()
            }
        }
    }
}
