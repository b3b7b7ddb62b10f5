import QtQuick
import Zodav

// A point's marker: the type's picture with its tip (40, 97) on the point, and
// above it, while open, the bubble (tip1) with the point's picture, name and
// praise count. The bubble grows from its tail by the view's opening effect.
Item {
    id: root
    required property MapPointItemRender view
    readonly property bool open: root.view ? root.view.tipShown : false
    visible: root.view ? root.view.onLayer && root.view.filterShown : false
    // An open bubble stands over its neighbours.
    z: root.open ? 1000000 : (root.view ? root.view.layerZ : 0)
    x: (root.view ? root.view.markerX : 0) - 40
    y: (root.view ? root.view.markerY : 0) - 97
    width: 80
    height: 100

    Accessible.role: Accessible.Button
    Accessible.name: root.view && root.view.pointInfo ? root.view.pointInfo.title : ""
    Accessible.onPressAction: root.view.pressHandler()

    Image {
        objectName: "pointImg"
        anchors.fill: parent
        source: root.view ? root.view.picture : ""
        sourceSize.width: 80
        sourceSize.height: 100
    }

    MouseArea {
        anchors.fill: parent
        // The press also reaches the map group under the marker, so that a
        // drag that starts on a marker pans the map.
        onPressed: (mouse) => {
            root.view.pressHandler()
            mouse.accepted = false
        }
    }

    // Made only while open: hundreds of markers carry no bubble items.
    Loader {
        active: root.open
        x: 40 - 180
        y: 4 - 138
        sourceComponent: Item {
            id: tip
            readonly property QtObject point: root.view ? root.view.pointInfo : null
            objectName: "tip1"
            width: 360
            height: 140
            transform: Scale {
                origin.x: 180
                origin.y: 138
                xScale: root.view ? root.view.bubbleScale : 1
                yScale: root.view ? root.view.bubbleScale : 1
            }

            Accessible.role: Accessible.Button
            Accessible.name: (tip.point ? tip.point.title : "") + " 查看详情"
            Accessible.onPressAction: root.view.bubblePressHandler()

            Image {
                anchors.fill: parent
                source: "qrc:/res/map/bubble.svg"
                sourceSize.width: 360
                sourceSize.height: 140
            }

            Rectangle {
                x: 18
                y: 16
                width: 88
                height: 88
                radius: 14
                color: "#EEF3EF"

                Image {
                    objectName: "infoImg"
                    anchors.fill: parent
                    anchors.margins: 4
                    source: root.view ? root.view.bubblePicture : ""
                    sourceSize.width: 80
                    sourceSize.height: 80
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
            }

            Text {
                objectName: "tipTitle"
                x: 120
                y: 16
                width: 220
                height: 50
                verticalAlignment: Text.AlignVCenter
                text: tip.point ? tip.point.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "#2E4636"
                font.pixelSize: 30
                font.bold: true
            }

            Text {
                objectName: "tipPraise"
                x: 120
                y: 68
                width: 120
                height: 36
                verticalAlignment: Text.AlignVCenter
                text: "赞 " + (tip.point ? tip.point.praise : 0)
                textFormat: Text.PlainText
                color: "#D2555A"
                font.pixelSize: 26
            }

            Text {
                x: 240
                y: 68
                width: 100
                height: 36
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                text: "详情 ›"
                textFormat: Text.PlainText
                color: "#3C8D5A"
                font.pixelSize: 26
            }

            MouseArea {
                anchors.fill: parent
                onClicked: root.view.bubblePressHandler()
            }
        }
    }
}
