pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// A row of a post's pictures, 248 x 248 each; it takes no room without any.
Row {
    id: row
    property var pictures: []
    spacing: 16
    visible: row.pictures.length > 0
    height: visible ? 248 : 0
    Repeater {
        model: row.pictures
        delegate: Image {
            required property string modelData
            width: 248
            height: 248
            source: modelData
            sourceSize.width: 248
            sourceSize.height: 248
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            Rectangle {
                anchors.fill: parent
                z: -1
                color: Theme.thumbGround
            }
        }
    }
}
