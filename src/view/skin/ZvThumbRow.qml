pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The pictures added to a form, 182 by 182 each, in the order added; the
// row wraps onto a new line when it is full.
Flow {
    id: row
    property var pictures: []
    spacing: 16

    Repeater {
        model: row.pictures
        delegate: Image {
            required property string modelData
            width: 182
            height: 182
            source: modelData
            sourceSize.width: 182
            sourceSize.height: 182
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
    }
}
