import QtQuick
import QtQuick.Controls
import QtMultimedia
import Zodav

// The camera page of the photo picker: a live picture, a shutter and a way
// out. The still picture is saved to the request's file.
Rectangle {
    id: root
    required property PhotoRequest view
    anchors.fill: parent
    color: "#000000"

    MouseArea {
        anchors.fill: parent
        // Nothing under the page reacts while it is open.
    }

    CaptureSession {
        camera: Camera {
            id: camera
            active: true
        }
        imageCapture: ImageCapture {
            id: capture
            onImageSaved: (requestId, fileName) => root.view.complete(fileName)
            onErrorOccurred: (requestId, error, message) => root.view.cancel()
        }
        videoOutput: preview
    }

    VideoOutput {
        id: preview
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 360
        color: "#99000000"
    }

    Button {
        objectName: "camera_cancel_btn"
        anchors.left: parent.left
        anchors.leftMargin: 90
        anchors.verticalCenter: shutter.verticalCenter
        text: "取消"
        font.pixelSize: 46
        flat: true
        Accessible.role: Accessible.Button
        Accessible.name: text
        contentItem: Text {
            text: parent.text
            font: parent.font
            color: "#FFFFFF"
        }
        background: Item {}
        onClicked: root.view.cancel()
    }

    // The shutter: a white disc in a ring.
    Rectangle {
        id: shutter
        objectName: "camera_shot_btn"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 110
        width: 170
        height: 170
        radius: 85
        color: "transparent"
        border.width: 10
        border.color: "#FFFFFF"
        opacity: capture.readyForCapture ? 1 : 0.4
        Accessible.role: Accessible.Button
        Accessible.name: "拍照"
        Rectangle {
            anchors.centerIn: parent
            width: shotArea.pressed ? 118 : 130
            height: width
            radius: width / 2
            color: "#FFFFFF"
        }
        MouseArea {
            id: shotArea
            anchors.fill: parent
            enabled: capture.readyForCapture
            onClicked: capture.captureToFile(root.view.captureFile)
        }
    }
}
