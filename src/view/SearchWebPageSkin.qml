import QtQuick
import Zodav

// The search engine's web page: an in-app web view made while the page is
// open and dropped as it closes. The web view sits in a file of its own, so
// that the web engine loads only with the first page. A platform without a
// screen (offscreen) cannot run the web engine: there the page's address
// shows in its place.
Item {
    id: root
    objectName: "webPage"
    required property SearchWebPage view
    readonly property bool engineRuns: Qt.platform.pluginName !== "offscreen"

    Loader {
        id: loader
        objectName: "webLoader"
        anchors.fill: parent
        active: root.view !== null && root.view.isOpen && root.engineRuns
        source: "SearchWebView.qml"
        onLoaded: loader.item.url = root.view.url
    }
    ZvText {
        objectName: "webAddress"
        x: 40
        y: 40
        width: parent.width - 80
        visible: root.view !== null && root.view.isOpen && !root.engineRuns
        text: root.view ? String(root.view.url) : ""
        wrapMode: Text.WrapAnywhere
        color: Theme.body
        font.pixelSize: Theme.fontSmall
    }
}
