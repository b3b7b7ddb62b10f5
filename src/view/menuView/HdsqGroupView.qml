pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The interest-group page over the group list: it slides in, and at the end
// of that the membership and the posts load. The group's picture, portrait,
// name and introduction, the join or leave button, the new-post button, the
// filters all, hot and essence, the group's posts and the way back.
Rectangle {
    id: page
    required property HdsqPanel view
    readonly property HdsqGroupVO group: page.view ? page.view.openGroup : null
    objectName: "hdsqGroupPage"
    color: Theme.page
    visible: page.group !== null
    ScreenReader.covers: true
    Accessible.role: Accessible.Pane
    Accessible.name: page.group ? page.group.name : ""

    function slideIn() {
        slide.restart();
    }
    onGroupChanged: if (page.group !== null) page.slideIn()
    Component.onCompleted: if (page.group !== null) page.slideIn()

    NumberAnimation {
        id: slide
        target: page
        property: "x"
        from: page.width
        to: 0
        duration: 300
        easing.type: Easing.OutCubic
        onFinished: page.view.groupShowEnd()
    }
    MouseArea {
        anchors.fill: parent
    }

    Column {
        id: head
        x: 30
        y: 20
        width: parent.width - 60
        spacing: 20
        ZvButton {
            objectName: "groupBack_btn"
            width: 220
            plain: true
            text: "返回"
            onClicked: page.view.closeGroup()
        }
        ZvCard {
            width: parent.width
            height: titlePic.height + Math.max(info.height, portrait.height / 2) + 50
            Image {
                id: titlePic
                objectName: "groupTitlePic"
                x: 1
                y: 1
                width: parent.width - 2
                height: 300
                source: page.view ? page.view.groupTitlePicUrl : ""
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                clip: true
                Rectangle {
                    anchors.fill: parent
                    color: Theme.thumbGround
                    visible: titlePic.status !== Image.Ready
                    z: -1
                }
            }
            Image {
                id: portrait
                objectName: "groupPortrait"
                x: 40
                y: titlePic.height - height / 2
                width: 140
                height: 140
                source: page.view ? page.view.groupPortraitUrl : ""
                sourceSize.width: 140
                sourceSize.height: 140
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: !!page.view && page.view.groupPortraitUrl.length > 0
            }
            Column {
                id: info
                x: portrait.x + portrait.width + 30
                y: titlePic.height + 20
                width: parent.width - x - 40
                spacing: 10
                ZvText {
                    objectName: "groupName"
                    width: parent.width
                    heading: true
                    text: page.group ? page.group.name : ""
                    elide: Text.ElideRight
                    color: Theme.title
                    font.pixelSize: Theme.fontCardTitle
                    font.bold: true
                }
                ZvText {
                    objectName: "groupIntroduce"
                    width: parent.width
                    height: Math.min(implicitHeight, 150)
                    text: page.group ? page.group.introduce : ""
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 3
                    color: Theme.body
                    font.pixelSize: Theme.fontDetail
                }
            }
        }
        // Join and leave share one place, and at most one of them shows.
        Item {
            width: parent.width
            height: 124
            ZvButton {
                objectName: "join_btn"
                width: 300
                primary: true
                visible: !!page.view && page.view.joinShown
                text: "加入小组"
                onClicked: page.view.addOrExitGroup(0)
            }
            ZvButton {
                objectName: "exit_btn"
                width: 300
                visible: !!page.view && page.view.exitShown
                text: "退出小组"
                onClicked: page.view.addOrExitGroup(1)
            }
            ZvButton {
                objectName: "groupNewPost_btn"
                anchors.right: parent.right
                width: 300
                text: "发新帖"
                onClicked: page.view.sendNewBbs()
            }
        }
        Rectangle {
            objectName: "groupFilters"
            width: parent.width
            height: 116
            radius: height / 2
            color: Theme.accentDark
            Row {
                anchors.centerIn: parent
                spacing: 8
                Repeater {
                    model: ["全部", "热门", "精华"]
                    delegate: ZvTab {
                        required property string modelData
                        required property int index
                        objectName: "groupFilter" + index
                        width: 320
                        caption: modelData
                        current: !!page.view && page.view.showGroupType === index
                        onTapped: page.view.showGroupContent(index)
                    }
                }
            }
        }
    }

    ListView {
        id: posts
        objectName: "groupPosts"
        anchors.top: head.bottom
        anchors.topMargin: 20
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        visible: !!page.view && page.view.groupPostsShown
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.view ? page.view.groupContentList : null
        delegate: HdsqGroupContentItemRenderSkin {
            required property QtObject modelData
            view: modelData as HdsqGroupContentItemRender
            width: ListView.view.width
        }
    }
    ZvText {
        objectName: "groupPostsEmpty"
        anchors.horizontalCenter: posts.horizontalCenter
        anchors.top: posts.top
        anchors.topMargin: 120
        visible: posts.visible && posts.count === 0
        text: "暂无内容"
        color: Theme.muted
        font.pixelSize: Theme.fontField
    }
}
