pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.folderlistmodel
import Zodav

// The library of the photo picker: a file dialog on the stage, for one
// picture. It lists the folders and pictures of a folder, starting at the
// pictures folder; a tap on a folder opens it, a tap on a picture picks it.
Rectangle {
    id: root
    required property PhotoRequest view
    objectName: "photoLibraryDialog"
    anchors.fill: parent
    color: Theme.page

    Accessible.role: Accessible.Dialog
    Accessible.name: title.text
    ScreenReader.covers: true

    MouseArea {
        anchors.fill: parent
        // Nothing under the dialog reacts while it is open.
    }

    // A folder or picture of the list; a tap activates it.
    component Entry: Item {
        id: entry
        property string name
        property bool isFolder: false
        signal activated()
        implicitHeight: 120

        Accessible.role: Accessible.Button
        Accessible.name: entry.name
        Accessible.onPressAction: entry.activated()

        Rectangle {
            anchors.fill: parent
            color: touch.pressed ? Theme.accentPale : Theme.transparent
        }
        Rectangle {
            x: 36
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: entry.isFolder ? 34 : 44
            radius: entry.isFolder ? 6 : 22
            color: entry.isFolder ? Theme.figure : Theme.accent
        }
        Text {
            x: 110
            width: entry.width - x - 30
            anchors.verticalCenter: parent.verticalCenter
            text: entry.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            color: Theme.ink
            font.pixelSize: Theme.fontBody
        }
        Rectangle {
            anchors.bottom: parent.bottom
            x: 30
            width: entry.width - 60
            height: 2
            color: Theme.ruleLight
        }
        MouseArea {
            id: touch
            anchors.fill: parent
            onClicked: entry.activated()
        }
    }

    FolderListModel {
        id: folder
        folder: root.view.picturesFolder
        nameFilters: ["*.jpg", "*.jpeg", "*.png", "*.gif", "*.bmp", "*.webp"]
        caseSensitive: false
        showDirsFirst: true
        showHidden: false
    }

    Rectangle {
        id: header
        width: parent.width
        height: 200
        color: Theme.accent
        Text {
            id: title
            objectName: "photoLibraryTitle"
            anchors.centerIn: parent
            text: "选择图片"
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            Accessible.name: text
            color: Theme.white
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }
    }

    Text {
        id: place
        objectName: "photoLibraryFolder"
        x: 60
        anchors.top: header.bottom
        anchors.topMargin: 30
        width: parent.width - 120
        text: root.view.localPath(folder.folder)
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        elide: Text.ElideMiddle
        color: Theme.muted
        font.pixelSize: Theme.fontDetail
    }

    ZvCard {
        id: card
        anchors.top: place.bottom
        anchors.topMargin: 30
        anchors.bottom: footer.top
        anchors.bottomMargin: 30
        x: 40
        width: parent.width - 80

        Entry {
            id: up
            objectName: "photoLibraryUp"
            x: 20
            y: 20
            width: parent.width - 40
            readonly property url target: root.view.parentFolder(folder.folder)
            visible: root.view.localPath(up.target).length > 0
            height: visible ? implicitHeight : 0
            name: ".."
            isFolder: true
            onActivated: folder.folder = up.target
        }

        ListView {
            id: list
            objectName: "photoLibraryList"
            x: 20
            y: up.y + up.height
            width: parent.width - 40
            height: parent.height - y - 20
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: folder

            delegate: Entry {
                required property string fileName
                required property url fileUrl
                required property bool fileIsDir
                objectName: "photoLibraryEntry"
                width: list.width
                name: fileName
                isFolder: fileIsDir
                onActivated: {
                    if (fileIsDir)
                        folder.folder = fileUrl
                    else
                        root.view.completeUrl(fileUrl)
                }
            }
        }
    }

    Column {
        id: footer
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60
        x: 60
        width: parent.width - 120
        spacing: 30
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "图片 (*.jpg *.jpeg *.png *.gif *.bmp *.webp)"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            elide: Text.ElideRight
            color: Theme.hint
            font.pixelSize: Theme.fontDetail
        }
        ZvButton {
            objectName: "photoLibraryCancel"
            width: parent.width
            text: "取消"
            onClicked: root.view.cancel()
        }
    }
}
