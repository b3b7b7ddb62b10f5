import QtQuick
import Zodav

// The loading overlay: shown while the app's loading text is set.
Item {
    id: overlay
    property string text
    visible: text.length > 0
    ScreenReader.covers: true

    Rectangle {
        anchors.fill: parent
        color: Theme.black
        opacity: 0.4
    }

    MouseArea {
        anchors.fill: parent
        // Swallows taps while something loads.
    }

    Column {
        anchors.centerIn: parent
        spacing: 24

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/res/common/loading_eff.svg"
            width: 120
            height: 120
            sourceSize.width: 120
            sourceSize.height: 120
            // Hidden at start: decoded off the first frame's path.
            asynchronous: true
            RotationAnimation on rotation {
                objectName: "loadingSpin"
                // Turns only while it shows and the app is in the foreground.
                running: overlay.visible && AppActivity.active
                from: 0
                to: 360
                duration: 1200
                loops: Animation.Infinite
            }
        }

        ZvText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: overlay.text
            color: Theme.white
            font.pixelSize: Theme.fontBody
        }
    }
}
