import QtQuick
import Zodav

// An exhibit's tile: its icon in a rounded frame and its name.
ZvPressable {
    id: root
    required property JpItemRender view
    readonly property string exhibitName: root.view && root.view.vo ? root.view.vo.name : ""
    width: 274 * 0.85
    height: 332 * 0.85
    name: root.exhibitName
    onTapped: if (root.view) root.view.tapHandler()

    Item {
        width: 274
        height: 332
        scale: 0.85
        transformOrigin: Item.TopLeft

        ZvCard {
            anchors.fill: parent
        }
        Rectangle {
            id: frame
            x: 17
            y: 17
            width: 240
            height: 240
            radius: Theme.radiusCard
            color: Theme.thumbGround
            clip: true
            Image {
                anchors.fill: parent
                anchors.margins: 12
                source: root.view ? root.view.iconSource : ""
                sourceSize.width: 240
                sourceSize.height: 240
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
        Text {
            x: 12
            y: 268
            width: parent.width - 24
            height: 56
            text: root.exhibitName
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: Theme.title
            font.pixelSize: Theme.fontSmall
            font.bold: true
        }
    }
}
