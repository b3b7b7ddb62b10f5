import QtQuick
import Zodav

// The search engine's web page: an in-app web view made while the page is
// open and dropped as it closes. The web view sits in a file of its own, so
// that the web engine loads only with the first page.
Item {
    id: root
    objectName: "webPage"
    required property SearchWebPage view

    Loader {
        id: loader
        objectName: "webLoader"
        anchors.fill: parent
        active: root.view !== null && root.view.isOpen
        source: "SearchWebView.qml"
        onLoaded: loader.item.url = root.view.url
    }
}
