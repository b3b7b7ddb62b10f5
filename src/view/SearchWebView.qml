import QtQuick
import QtWebEngine
import Zodav

// The web view of SearchWebPageSkin. The stage's scale would shrink the page
// with the layout: the zoom undoes it, so that the page is laid out in the
// screen's own pixels.
WebEngineView {
    id: web
    objectName: "webView"
    readonly property real pageZoom: InstanceManager.stageScale > 0
                                     ? Math.min(5, Math.max(0.25, 1 / InstanceManager.stageScale)) : 1
    zoomFactor: web.pageZoom
    // A new page may come with the engine's own zoom.
    onLoadingChanged: web.zoomFactor = web.pageZoom
    Accessible.role: Accessible.Document
    Accessible.name: title
}
