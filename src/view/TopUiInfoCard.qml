pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The guide card under the information button: what the map's icons mean
// and how to use the map. A tap closes it.
Rectangle {
    id: infoTip
    required property TopUiView view
    objectName: "info_tip"
    width: 760
    height: infoColumn.implicitHeight + 80
    radius: Theme.radiusGuide
    color: Theme.card
    border.color: Theme.guideBorder
    border.width: 2
    opacity: infoTip.view && infoTip.view.infoTipShown ? 1 : 0
    visible: opacity > 0
    scale: infoTip.view && infoTip.view.infoTipShown ? 1 : 0.96
    transformOrigin: Item.TopRight
    Behavior on opacity { NumberAnimation { duration: 180 } }
    Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    ScreenReader.covers: true
    Accessible.role: Accessible.Button
    Accessible.name: "导览说明，轻触关闭"
    Accessible.onPressAction: infoTip.view.hideInfoTip()

    Rectangle {
        // a soft shadow under the card
        z: -1
        x: 0
        y: 10
        width: parent.width
        height: parent.height
        radius: parent.radius
        color: Theme.black
        opacity: 0.12
    }

    Column {
        id: infoColumn
        x: 44
        y: 40
        width: parent.width - 88
        spacing: 18

        Text {
            text: "导览说明"
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontButton
            font.bold: true
            color: Theme.brand
        }
        Rectangle { width: parent.width; height: 2; color: Theme.ruleGreen }

        Repeater {
            model: [
                { icon: "point_0_0", label: "看学点：图文、视频与互动学习" },
                { icon: "point_1", label: "标本：馆藏标本介绍" },
                { icon: "point_8", label: "精品馆藏：珍贵藏品专题" },
                { icon: "point_2", label: "网页链接：延伸阅读" },
                { icon: "point_3", label: "寻宝目标：寻宝游戏中的宝藏" }
            ]
            delegate: Row {
                id: legendRow
                required property var modelData
                spacing: 24
                Image {
                    width: 56
                    height: 70
                    source: InstanceManager.picture(legendRow.modelData.icon)
                    sourceSize.width: 112
                    sourceSize.height: 140
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: legendRow.modelData.label
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontDetail
                    color: Theme.title
                }
            }
        }

        Rectangle { width: parent.width; height: 2; color: Theme.ruleGreen }
        Text {
            width: parent.width
            text: "轻触地图上的图标查看详情，双指缩放地图。在馆内连接 pelmora-wifi 后，可显示您的位置并参加寻宝游戏。"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.2
            font.pixelSize: Theme.fontSmall
            color: Theme.body
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "轻触关闭"
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontPin
            color: Theme.hint
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: infoTip.view.hideInfoTip()
    }
}
