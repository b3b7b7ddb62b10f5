import QtQuick
import Zodav

// One picture of an exhibit page, as wide as the column and as tall as its
// proportions ask once it has loaded.
Image {
    id: root
    required property JpPIcItemRender view
    height: root.view ? root.view.picHeight : 0
    source: root.view ? root.view.source : ""
    sourceSize.width: 1000
    fillMode: Image.PreserveAspectFit
    asynchronous: true
    onStatusChanged: {
        if (!root.view)
            return
        if (root.status === Image.Ready)
            root.view.loaded(true, root.width, root.implicitWidth, root.implicitHeight)
        else if (root.status === Image.Error)
            root.view.loaded(false, root.width, 0, 0)
    }
}
