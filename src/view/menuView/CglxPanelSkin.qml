pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Zodav

// The visiting-routes menu: three tabs of route cards over a horizontal
// scroller, the button of the side menu, and the side menu itself.
Item {
    id: root
    objectName: "cglxPanel"
    required property CglxPanel view
    anchors.fill: parent

    readonly property var cards: !root.view ? []
                                : root.view.pariseShown ? root.view.pariseList
                                : root.view.allShown ? root.view.allList : []

    // --- The tabs and their cards

    Rectangle {
        anchors.fill: parent
        color: Theme.page
        MouseArea {
            // The panel is solid: taps never reach the map below.
            anchors.fill: parent
        }
    }

    Rectangle {
        id: header
        width: parent.width
        height: 250
        color: Theme.accent

        Rectangle {
            id: tabBar
            objectName: "tab_gp"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 44
            width: 960
            height: 116
            radius: height / 2
            color: Theme.accentDark

            Row {
                anchors.centerIn: parent
                spacing: 12
                ZvTab {
                    objectName: "pariseTab_btn"
                    width: 300
                    caption: "热门路线"
                    current: root.view !== null && root.view.pariseShown
                    onTapped: root.view.showParise()
                }
                ZvTab {
                    objectName: "allTab_btn"
                    width: 300
                    caption: "推荐路线"
                    current: root.view !== null && root.view.allShown
                    onTapped: root.view.showAll()
                }
                ZvTab {
                    objectName: "customTab_btn"
                    width: 300
                    caption: "我的路线"
                    current: root.view !== null && root.view.customShown
                    onTapped: root.view.showCustom()
                }
            }
        }
    }

    ListView {
        id: cardList
        objectName: "cardList"
        y: header.height - 60
        width: parent.width
        height: bottomBar.y - y - 70
        visible: root.view !== null && (root.view.pariseShown || root.view.allShown)
        orientation: ListView.Horizontal
        spacing: 36
        clip: true
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - 900) / 2
        preferredHighlightEnd: (width + 900) / 2
        boundsBehavior: Flickable.StopAtBounds
        model: root.cards
        // A list first given no cards keeps index -1 when cards arrive.
        onCountChanged: if (count > 0 && currentIndex < 0) currentIndex = 0
        delegate: CglxRouteItemRenderSkin {
            required property CglxRouteItemRender modelData
            height: ListView.view.height
            view: modelData
        }
    }

    // Where the shown card stands among the cards.
    Row {
        objectName: "cardDots"
        anchors.horizontalCenter: parent.horizontalCenter
        y: cardList.y + cardList.height + 26
        spacing: 18
        visible: cardList.visible && cardList.count > 1
        Repeater {
            model: cardList.count
            delegate: Rectangle {
                required property int index
                width: index === cardList.currentIndex ? 44 : 18
                height: 18
                radius: 9
                color: index === cardList.currentIndex ? Theme.accent : Theme.dotIdle
                Behavior on width { NumberAnimation { duration: 160 } }
            }
        }
    }

    // The custom group: the user's own routes.
    ZvCard {
        id: customGroup
        objectName: "custom_gp"
        visible: root.view !== null && root.view.customShown
        anchors.horizontalCenter: parent.horizontalCenter
        y: header.height - 60
        width: 900
        height: 420
        ZvText {
            anchors.centerIn: parent
            text: "暂无保存的路线"
            color: Theme.muted
            font.pixelSize: Theme.fontField
        }
    }

    // --- The side-menu button

    Rectangle {
        id: bottomBar
        y: parent.height - height
        width: parent.width
        height: 230
        color: Theme.white
        Rectangle {
            width: parent.width
            height: 2
            color: Theme.cardBorder
        }

        Item {
            id: menuButton
            objectName: "menu_btn"
            anchors.centerIn: parent
            width: 960
            height: 136
            Accessible.role: Accessible.Button
            Accessible.name: "定制我的路线"
            Accessible.onPressAction: root.view.toggleMenu()

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: menuTouch.pressed ? Theme.accentPale : Theme.field
                border.width: 3
                border.color: Theme.accent
            }
            Row {
                anchors.centerIn: parent
                spacing: 26
                // A drawn route: three stops and the way between them.
                Shape {
                    width: 84
                    height: 64
                    anchors.verticalCenter: parent.verticalCenter
                    ShapePath {
                        strokeColor: Theme.thread
                        strokeWidth: 7
                        fillColor: Theme.transparent
                        capStyle: ShapePath.RoundCap
                        startX: 12; startY: 52
                        PathCubic { x: 72; y: 12; control1X: 40; control1Y: 60; control2X: 44; control2Y: 4 }
                    }
                    ShapePath {
                        fillColor: Theme.mapGreen
                        strokeColor: Theme.white
                        strokeWidth: 3
                        PathAngleArc { centerX: 12; centerY: 52; radiusX: 11; radiusY: 11; startAngle: 0; sweepAngle: 360 }
                    }
                    ShapePath {
                        fillColor: Theme.mapRed
                        strokeColor: Theme.white
                        strokeWidth: 3
                        PathAngleArc { centerX: 72; centerY: 12; radiusX: 11; radiusY: 11; startAngle: 0; sweepAngle: 360 }
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "定制我的路线"
                    textFormat: Text.PlainText
                    color: Theme.accentDark
                    font.pixelSize: Theme.fontButton
                    font.bold: true
                }
            }
            MouseArea {
                id: menuTouch
                anchors.fill: parent
                onClicked: root.view.toggleMenu()
            }
        }
    }

    // --- The side menu over its shade
    CglxSideMenu {
        anchors.fill: parent
        view: root.view
    }
}
