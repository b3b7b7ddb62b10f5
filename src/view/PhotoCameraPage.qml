import QtQuick
import QtMultimedia
import Zodav

// The camera page of the photo picker: a live picture, a shutter and a way
// out. The still picture is saved to the request's file.
Rectangle {
    id: root
    required property PhotoRequest view
    anchors.fill: parent
    color: Theme.black
    Accessible.role: Accessible.Dialog
    Accessible.name: "相机"
    ScreenReader.covers: true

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
        color: Theme.cameraBar
    }

    ZvButtonBase {
        id: cancelButton
        objectName: "camera_cancel_btn"
        anchors.left: parent.left
        anchors.leftMargin: 90
        anchors.verticalCenter: shutter.verticalCenter
        text: "取消"
        font.pixelSize: Theme.fontButton
        flat: true
        contentItem: Text {
            text: cancelButton.text
            font: cancelButton.font
            color: Theme.white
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
        color: Theme.transparent
        border.width: 10
        border.color: Theme.white
        opacity: capture.readyForCapture ? 1 : 0.4
        Accessible.role: Accessible.Button
        Accessible.name: "拍照"
        Accessible.onPressAction: if (shotArea.enabled) shutter.shoot()
        function shoot() { capture.captureToFile(root.view.captureFile) }
        Rectangle {
            anchors.centerIn: parent
            width: shotArea.pressed ? 118 : 130
            height: width
            radius: width / 2
            color: Theme.white
        }
        MouseArea {
            id: shotArea
            anchors.fill: parent
            enabled: capture.readyForCapture
            onClicked: shutter.shoot()
        }
    }
}
