import QtQuick
import QtQuick.Dialogs
import QtQuick.Window
import Zodav

// The library of the photo picker: the file dialog, for one picture.
Item {
    id: root
    required property PhotoRequest view
    anchors.fill: parent

    FileDialog {
        id: dialog
        objectName: "photoLibraryDialog"
        title: "选择图片"
        fileMode: FileDialog.OpenFile
        nameFilters: ["图片 (*.jpg *.jpeg *.png *.gif *.bmp *.webp)"]
        currentFolder: root.view.picturesFolder
        parentWindow: root.Window.window
        onAccepted: root.view.completeUrl(dialog.selectedFile)
        onRejected: root.view.cancel()
    }

    // The page is placed on the stage only after it is made; the dialog
    // opens on the next turn of the event loop, once it has a window to show in.
    Timer {
        interval: 0
        running: true
        onTriggered: dialog.open()
    }
}
