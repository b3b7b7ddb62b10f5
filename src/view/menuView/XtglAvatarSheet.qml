import QtQuick
import Zodav

// The avatar chooser, a sheet from the bottom: the chosen picture, the
// camera, the photo library and the way out.
ZvSheet {
    id: headSet
    required property XtglPanel view
    objectName: "headSet_panel"
    title: "设置头像"

    XtglAvatar {
        objectName: "head_img3"
        anchors.horizontalCenter: parent.horizontalCenter
        source: (headSet.view?.headImg3 ?? "")
    }
    ZvButton {
        objectName: "camera_btn"
        width: parent.width
        primary: true
        text: "拍照"
        onClicked: headSet.view.setCamre()
    }
    ZvButton {
        objectName: "photo_btn"
        width: parent.width
        text: "从相册选择"
        onClicked: headSet.view.setFile()
    }
    ZvButton {
        objectName: "closeHead_btn"
        width: parent.width
        plain: true
        text: "关闭"
        onClicked: headSet.view.closeHeadSet()
    }
}
