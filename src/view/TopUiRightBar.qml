pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The right menu bar, 658 wide: a 200 wide strip that shows alone while the
// list is tucked in (here a shade once it is out), then the 458 wide menu
// list. The view places it (TopUiView::rightBarX).
Item {
    id: rightBar
    required property TopUiView view
    objectName: "rightBar_gp"
    width: 658

    Rectangle {
        objectName: "rightBarShade"
        width: 240
        height: parent.height
        opacity: rightBar.view && rightBar.view.rightBarOut ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 320 } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.shadeFrom }
            GradientStop { position: 1; color: Theme.shadeTo }
        }
    }

    // Drawn 1752 tall; on a taller stage only the plain middle grows, so
    // the corners and the leaves at the foot keep their shape.
    BorderImage {
        id: listCard
        objectName: "menuList_gp"
        x: 200
        width: 458
        height: parent.height
        source: rightBar.view?.art("right_bg") ?? ""
        border.top: 60
        border.bottom: 320
        verticalTileMode: BorderImage.Stretch
        // The list hides the map and its buttons under it.
        ScreenReader.covers: true

        MouseArea {
            // The card itself takes the taps that miss an entry.
            anchors.fill: parent
        }

        Column {
            x: 0
            y: 40
            width: parent.width

            Item {
                width: parent.width
                height: 150
                ZvText {
                    id: listTitle
                    x: 56
                    y: 22
                    heading: true
                    text: "导览菜单"
                    font.pixelSize: Theme.fontName
                    font.bold: true
                    color: Theme.brand
                }
                ZvText {
                    x: 58
                    anchors.top: listTitle.bottom
                    anchors.topMargin: 8
                    text: "探索自然的奥秘"
                    font.pixelSize: Theme.fontNote
                    color: Theme.brandMuted
                }
            }

            Repeater {
                model: rightBar.view ? rightBar.view.menuButtons : []
                delegate: MenuBtnItemRenderSkin {
                    required property MenuBtnItemRender modelData
                    view: modelData
                }
            }
        }
    }
}
