pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Zodav

// The collection search: the side menu with the keyword field, its search
// button and the suggestion popup; under it the no-result picture, the card
// of the picked exhibit or the related view; the web area over the card.
Item {
    id: root
    objectName: "yhssPanel"
    required property YhssPanel view
    anchors.fill: parent

    readonly property SearchItemVO sel: InstanceManager.selPoint

    Rectangle {
        anchors.fill: parent
        color: Theme.page
        MouseArea {
            // The panel is solid: taps never reach the map below.
            anchors.fill: parent
        }
    }

    // --- The header: the side-menu button and the side menu's search row
    Rectangle {
        id: header
        width: parent.width
        height: 250
        color: Theme.accent

        ZvPressable {
            id: menuButton
            objectName: "menu_btn"
            name: "搜索藏品"
            x: 40
            anchors.verticalCenter: parent.verticalCenter
            width: 116
            height: 116
            onTapped: root.view.toggleMenu()
            Accessible.checkable: true
            Accessible.checked: root.view !== null && root.view.menuShown
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: menuButton.pressed || (root.view && root.view.menuShown) ? Theme.accentDark : Theme.transparent
                border.width: 3
                border.color: Theme.white
            }
            // A magnifier.
            Shape {
                anchors.centerIn: parent
                width: 56
                height: 56
                ShapePath {
                    strokeColor: Theme.white
                    strokeWidth: 7
                    fillColor: Theme.transparent
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 23; centerY: 23; radiusX: 17; radiusY: 17; startAngle: 0; sweepAngle: 360 }
                }
                ShapePath {
                    strokeColor: Theme.white
                    strokeWidth: 8
                    capStyle: ShapePath.RoundCap
                    startX: 37; startY: 37
                    PathLine { x: 52; y: 52 }
                }
            }
        }

        ZvText {
            x: menuButton.x + menuButton.width + 40
            anchors.verticalCenter: parent.verticalCenter
            visible: !(root.view && root.view.menuShown)
            heading: true
            text: InstanceManager.menuTitle("yhss")
            color: Theme.white
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }

        Item {
            id: searchRow
            objectName: "menu_gp"
            x: menuButton.x + menuButton.width + 30
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 40
            height: 120
            visible: root.view !== null && root.view.menuShown

            ZvField {
                id: keyField
                objectName: "key_txt"
                width: parent.width - searchButton.width - 24
                height: parent.height
                placeholderText: "搜索藏品名称"
                text: root.view ? root.view.key_txt : ""
                onTextEdited: root.view.keyTextEdited(text)
                onPressed: root.view.keyPressed()
            }
            ZvButton {
                id: searchButton
                objectName: "search_btn"
                anchors.right: parent.right
                width: 200
                height: parent.height
                primary: true
                text: "搜索"
                onClicked: root.view.searchHandler()
            }
        }
    }

    // --- The content: at most one of the no-result picture, the card and
    // the related view.
    Item {
        id: content
        y: header.height + 40
        width: parent.width
        height: parent.height - y - 40

        Column {
            objectName: "noResult_img"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 200
            spacing: 40
            visible: root.view !== null && root.view.noResultShown
            Shape {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 260
                height: 260
                ShapePath {
                    strokeColor: Theme.dotIdle
                    strokeWidth: 22
                    fillColor: Theme.transparent
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 110; centerY: 110; radiusX: 84; radiusY: 84; startAngle: 0; sweepAngle: 360 }
                }
                ShapePath {
                    strokeColor: Theme.dotIdle
                    strokeWidth: 30
                    capStyle: ShapePath.RoundCap
                    startX: 176; startY: 176
                    PathLine { x: 240; y: 240 }
                }
            }
            ZvText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "没有找到相关藏品"
                color: Theme.muted
                font.pixelSize: Theme.fontLead
            }
        }

        // The card of the exhibit.
        ZvCard {
            id: card
            objectName: "card_gp"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 980
            height: 1040
            visible: root.view !== null && root.view.cardShown

            YhssItemRenderSkin {
                id: selTile
                objectName: "sel_item"
                x: 50
                y: 50
                view: root.view ? root.view.sel_item : null
            }
            Column {
                x: selTile.x + selTile.width + 50
                y: 60
                width: card.width - x - 50
                spacing: 24
                ZvText {
                    objectName: "cardTitle"
                    width: parent.width
                    heading: true
                    text: root.sel ? root.sel.pointTitle : ""
                    color: Theme.title
                    font.pixelSize: Theme.fontCardTitle
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                ZvText {
                    width: parent.width
                    text: root.sel ? root.sel.latinName : ""
                    color: Theme.body
                    font.pixelSize: Theme.fontBody
                    font.italic: true
                    wrapMode: Text.Wrap
                }
                ZvText {
                    width: parent.width
                    text: root.sel ? "赞 " + root.sel.praise : ""
                    color: Theme.praiseInk
                    font.pixelSize: Theme.fontBody
                }
            }

            Grid {
                id: cardButtons
                x: 50
                y: selTile.y + selTile.height + 60
                width: card.width - 100
                columns: 2
                columnSpacing: 40
                rowSpacing: 36
                readonly property real cell: (width - columnSpacing) / 2
                ZvButton {
                    objectName: "map_btn"
                    width: cardButtons.cell
                    text: "地图定位"
                    onClicked: root.view.mapHandler()
                }
                ZvButton {
                    objectName: "detail_btn"
                    width: cardButtons.cell
                    text: "藏品详情"
                    enabled: root.view !== null && root.view.sidReady
                    opacity: enabled ? 1 : 0.5
                    onClicked: root.view.detailHandler()
                }
                ZvButton {
                    objectName: "story_btn"
                    width: cardButtons.cell
                    text: "藏品故事"
                    enabled: root.view !== null && !root.view.storyGrey && root.view.sidReady
                    // Grey without a story.
                    opacity: root.view && root.view.storyGrey ? 0.4 : (enabled ? 1 : 0.5)
                    onClicked: root.view.storyHandler()
                }
                ZvButton {
                    objectName: "web_btn"
                    width: cardButtons.cell
                    text: "网络搜索"
                    onClicked: root.view.webHandler()
                }
                ZvButton {
                    objectName: "related_btn"
                    width: cardButtons.cell
                    primary: true
                    text: "相关藏品"
                    onClicked: root.view.relatedHandler()
                }
            }
        }

        // The related view: the centre tile and six slots around it.
        Item {
            id: related
            objectName: "related_gp"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 1020
            height: 1260
            visible: root.view !== null && root.view.relatedShown

            YhssBigItemRenderSkin {
                objectName: "key_item"
                x: (related.width - width) / 2
                y: (related.height - height) / 2
                view: root.view ? root.view.key_item : null
            }
            Repeater {
                model: root.view ? root.view.relatedItems : []
                delegate: YhssItemRenderSkin {
                    required property YhssItemRender modelData
                    required property int index
                    objectName: "key_item" + index
                    view: modelData
                    x: index % 2 === 0 ? 0 : related.width - width
                    y: Math.floor(index / 2) * 430
                }
            }
        }
    }

    // --- The web area over the card: the page opens when its show effect
    // ends and closes when its hide effect starts.
    Rectangle {
        id: webArea
        objectName: "web_gp"
        readonly property bool shown: root.view !== null && root.view.webShown
        y: header.height
        width: parent.width
        height: parent.height - header.height
        color: Theme.white
        visible: shown || slide.running
        opacity: 0
        ScreenReader.covers: true

        onShownChanged: {
            slide.to = webArea.shown ? 1 : 0
            slide.restart()
        }
        NumberAnimation {
            id: slide
            target: webArea
            property: "opacity"
            duration: 300
            onFinished: if (webArea.shown) root.view.webShowEffectEnded()
        }

        Rectangle {
            id: webBar
            width: parent.width
            height: 120
            color: Theme.field
            ZvText {
                x: 40
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 200
                text: root.sel ? root.sel.pointTitle : ""
                color: Theme.title
                font.pixelSize: Theme.fontLead
                elide: Text.ElideRight
            }
            ZvCloseButton {
                objectName: "webClose_btn"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                onTapped: root.view.webCloseHandler()
            }
        }
        SearchWebPageSkin {
            y: webBar.height
            width: parent.width
            height: parent.height - webBar.height
            view: root.view ? root.view.webView : null
        }
    }

    // --- The suggestion popup, over the content
    Rectangle {
        id: popup
        objectName: "popup_gp"
        readonly property bool open: root.view !== null && root.view.menuShown && root.view.popupShown
        x: searchRow.x
        y: header.height - 40
        width: keyField.width
        height: popup.open ? Math.min(popupList.contentHeight, 672) + 16 : 0
        radius: Theme.radiusMenu
        color: Theme.white
        border.width: 2
        border.color: Theme.popupBorder
        clip: true
        visible: height > 0
        Behavior on height { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

        ListView {
            id: popupList
            objectName: "popupRows"
            y: 8
            width: parent.width
            height: Math.max(0, parent.height - 16)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.view ? root.view.popupRows : []
            delegate: CglxKeyItemRenderSkin {
                required property CglxKeyItemRender modelData
                width: ListView.view.width
                view: modelData
            }
        }
    }
}
