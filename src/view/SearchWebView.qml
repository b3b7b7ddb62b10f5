import QtQuick
import QtWebEngine

// The web view of SearchWebPageSkin.
WebEngineView {
    objectName: "webView"
    Accessible.role: Accessible.Document
    Accessible.name: title
}
