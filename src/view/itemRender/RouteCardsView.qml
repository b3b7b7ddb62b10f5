pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The saved-route cards of a host, side by side, one in view at a time, or
// a note that there are none.
Item {
    id: cardsView
    property ObjectListModel cards
    readonly property int count: list.count

    ListView {
        id: list
        objectName: "savedList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: 36
        clip: true
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - 900) / 2
        preferredHighlightEnd: (width + 900) / 2
        boundsBehavior: Flickable.StopAtBounds
        model: cardsView.cards
        // A list first given no cards keeps index -1 when cards arrive.
        onCountChanged: if (count > 0 && currentIndex < 0) currentIndex = 0
        delegate: RouteItemRenderSkin {
            required property RouteItemRender modelData
            height: ListView.view.height
            view: modelData
        }
    }
    ZvCard {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 900
        height: 420
        visible: list.count === 0
        Text {
            anchors.centerIn: parent
            text: "暂无保存的路线"
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.fontField
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
