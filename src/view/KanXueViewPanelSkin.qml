pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The look-and-learn view: the look side (pages, video or AR picture) and
// the learn side that slides over it with the study pages, the study
// information with its long picture and comments, the portraits and the
// comment form. One finger's drags over either side go to the view.
Item {
    id: root
    objectName: "kanXueView"
    required property KanXueViewPanel view
    readonly property real sceneTop: 170
    readonly property PointVO point: root.view.pointVO
    anchors.fill: parent
    ScreenReader.covers: true

    Rectangle {
        anchors.fill: parent
        color: Theme.page
    }

    // The finger over the look window and the learn side, in window pixels.
    component Touch: MouseArea {
        id: touch
        // What the drag does, for a screen reader: its press.
        property string name
        signal readerPress()
        Accessible.role: Accessible.Button
        Accessible.name: touch.name
        Accessible.onPressAction: touch.readerPress()
        function at(mouse: MouseEvent): point {
            return touch.mapToItem(null, mouse.x, mouse.y)
        }
        onPressed: mouse => { const p = touch.at(mouse); root.view.touchPress(p.x, p.y) }
        onPositionChanged: mouse => { const p = touch.at(mouse); root.view.touchMove(p.x, p.y, touch.containsMouse) }
        onReleased: mouse => { const p = touch.at(mouse); root.view.touchRelease(p.x, p.y) }
        onCanceled: root.view.touchRelease(0, 0)
    }

    // --- The look side
    Item {
        id: look
        objectName: "par_gp"
        y: root.sceneTop
        width: parent.width
        height: 1683
        clip: true
        Component.onCompleted: root.view.setLayout(width, height)
        onWidthChanged: root.view.setLayout(width, height)
        onHeightChanged: root.view.setLayout(width, height)

        Touch {
            anchors.fill: parent
            name: root.view.isVideoXue ? "切换到学习页" : "下一页"
            onReaderPress: root.view.isVideoXue ? root.view.learnHandler() : root.view.turnPage(1)
        }
        Column {
            objectName: "picItem_gp"
            y: root.view.columnTop
            width: parent.width
            visible: !root.view.isVideoXue
            Repeater {
                model: root.view.pages
                delegate: PicItemRenderSkin {
                    required property PicItemRender modelData
                    required property int index
                    width: look.width
                    view: modelData
                    current: index === InstanceManager.curPicShowIndex && !root.view.xueShown
                }
            }
        }

        // The video player; enlarged, it fills the whole view.
        Item {
            id: videoPlace
            objectName: "videoView"
            visible: root.view.isVideoXue && !root.view.isVideoAr
            anchors.fill: parent
            VideoPlayerViewSkin {
                anchors.fill: parent
                view: root.view.player
                bigArea: root
            }
            // The player keeps its presses; the swipe to the learn side is
            // watched over it without taking them.
            Item {
                anchors.fill: parent
                PointHandler {
                    id: swipeWatch
                    property point last
                    acceptedButtons: Qt.LeftButton
                    onPointChanged: if (swipeWatch.active) swipeWatch.last = swipeWatch.point.scenePosition
                    onActiveChanged: {
                        if (swipeWatch.active) {
                            swipeWatch.last = swipeWatch.point.scenePosition
                            root.view.touchPress(swipeWatch.last.x, swipeWatch.last.y)
                        } else {
                            root.view.touchRelease(swipeWatch.last.x, swipeWatch.last.y)
                        }
                    }
                }
            }
        }

        // The AR picture and the other app's link.
        Item {
            visible: root.view.isVideoAr
            anchors.fill: parent
            Image {
                objectName: "videoAr"
                anchors.fill: parent
                source: root.view.isVideoAr ? root.view.videoArSource : ""
                sourceSize.width: 1080
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            ZvButton {
                objectName: "ar_link"
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height - 170
                width: 420
                primary: true
                text: "打开AR体验"
                onClicked: root.view.arLinkHandler()
            }
        }

        ZvButton {
            objectName: "xue_btn"
            x: parent.width - width - 40
            y: 40
            width: 260
            primary: true
            text: "学一学"
            onClicked: root.view.learnHandler()
        }
    }

    // --- The learn side
    Rectangle {
        id: xue
        objectName: "xue_gp"
        y: root.sceneTop
        width: parent.width
        height: parent.height - y
        // Slides in from the right edge: 0 out, 1 in.
        property real shownPart: root.view.xueShown ? 1 : 0
        x: (1 - shownPart) * width
        visible: shownPart > 0
        color: Theme.page
        Behavior on shownPart { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

        Touch {
            anchors.fill: parent
            name: "返回看一看"
            onReaderPress: root.view.lookHandler()
        }
        Image {
            objectName: "xuePic_1"
            x: 40
            y: 40
            width: parent.width - 80
            height: 1300
            source: root.view.picture(root.view.xuePic_1)
            sourceSize.width: 1000
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        Flow {
            x: 40
            y: 1380
            width: parent.width - 80
            spacing: 20
            ZvButton {
                objectName: "kan_btn"
                width: 310
                text: "看一看"
                onClicked: root.view.lookHandler()
            }
            ZvButton {
                objectName: "xue2_btn"
                width: 310
                text: "第二页"
                onClicked: root.view.xue2Handler()
            }
            ZvButton {
                objectName: "xueInfo_btn"
                width: 310
                text: "学习资料"
                onClicked: root.view.xueInfoHandler()
            }
            ZvButton {
                objectName: "kx_zan"
                width: 310
                text: "点赞 " + (root.point ? root.point.praise : 0)
                onClicked: root.view.zanHandler()
            }
            ZvButton {
                objectName: "kx_write"
                width: 310
                text: "写评论"
                onClicked: root.view.writeHandler()
            }
            ZvButton {
                objectName: "kx_zhuanjia"
                width: 310
                primary: true
                text: "问专家"
                onClicked: root.view.openZhuanJia()
            }
            ZvPressable {
                objectName: "xz_btn"
                width: 310
                height: 110
                name: "标记"
                Accessible.checkable: true
                Accessible.checked: root.view.xzSelShown
                onTapped: root.view.xzSelHandler()
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: root.view.xzSelShown ? Theme.accentPale : Theme.white
                    border.width: 3
                    border.color: Theme.accent
                }
                Text {
                    anchors.centerIn: parent
                    text: root.view.xzSelShown ? "✓ 已标记" : "标记"
                    textFormat: Text.PlainText
                    color: Theme.accentDark
                    font.pixelSize: Theme.fontBody
                }
            }
        }
        Rectangle {
            objectName: "xz_sel"
            visible: root.view.xzSelShown
            x: parent.width - 140
            y: 60
            width: 80
            height: 80
            radius: 40
            color: Theme.accent
            Text {
                anchors.centerIn: parent
                text: "✓"
                textFormat: Text.PlainText
                color: Theme.white
                font.pixelSize: Theme.fontTitle
            }
        }

        // The second study page.
        Rectangle {
            objectName: "xueGp_2"
            visible: root.view.xue2Shown
            anchors.fill: parent
            color: Theme.page
            ScreenReader.covers: true
            Image {
                x: 40
                y: 40
                width: parent.width - 80
                height: parent.height - 240
                source: root.view.xue2Shown ? root.view.picture(root.view.xuePic_2) : ""
                sourceSize.width: 1000
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            ZvButton {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height - 170
                width: 360
                text: "看一看"
                onClicked: root.view.lookHandler()
            }
        }

        // The study information: the long picture or the comments.
        Rectangle {
            id: info
            objectName: "xueInfo_gp"
            visible: root.view.xueInfoShown
            anchors.fill: parent
            color: Theme.page
            ScreenReader.covers: true
            Row {
                id: infoTabs
                x: 40
                y: 20
                spacing: 20
                Rectangle {
                    width: 620
                    height: 112
                    radius: 56
                    color: Theme.accent
                    Row {
                        anchors.centerIn: parent
                        spacing: 10
                        ZvTab {
                            objectName: "longPic_tab"
                            width: 290
                            caption: "长图"
                            current: root.view.longPicShown
                            onTapped: root.view.longPicTab()
                        }
                        ZvTab {
                            objectName: "pl_tab"
                            width: 290
                            caption: "评论"
                            current: root.view.plShown
                            onTapped: root.view.pinLunTab()
                        }
                    }
                }
                ZvButton {
                    objectName: "portraits_btn"
                    width: 320
                    text: "标本写真"
                    onClicked: root.view.portraitsHandler()
                }
            }
            Flickable {
                id: infoScroll
                y: infoTabs.y + infoTabs.height + 20
                width: parent.width
                height: parent.height - y - 160
                contentHeight: (root.view.longPicShown ? longPic.height : plRows.height) + 60
                clip: true
                Connections {
                    target: root.view
                    function onXueInfoScrollReset() { infoScroll.contentY = 0 }
                }
                Image {
                    id: longPic
                    objectName: "longPic"
                    visible: root.view.longPicShown
                    x: 40
                    width: parent.width - 80
                    height: status === Image.Ready && implicitWidth > 0 ? width / implicitWidth * implicitHeight : 0
                    // Loaded while the page shows.
                    source: root.view.xueInfoShown ? root.view.picture(root.view.xuePic_3) : ""
                    sourceSize.width: 1000
                    asynchronous: true
                    onStatusChanged: {
                        if (status === Image.Ready)
                            root.view.longPicFinished(true)
                        else if (status === Image.Error)
                            root.view.longPicFinished(false)
                    }
                }
                ExhibitReplyRows {
                    id: plRows
                    objectName: "pl_img"
                    visible: root.view.plShown
                    x: 40
                    width: parent.width - 80
                    rowScale: 0.8
                    form: root.view.comments
                }
            }
            ZvButton {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height - 140
                width: 360
                text: "看一看"
                onClicked: root.view.lookHandler()
            }
            // Writing from the comments themselves.
            ZvButton {
                objectName: "pl_write"
                visible: root.view.plShown
                x: parent.width - width - 40
                y: parent.height - 140
                width: 300
                primary: true
                text: "写评论"
                onClicked: root.view.writeHandler()
            }
            LoadingOverlay {
                objectName: "kx_loading"
                anchors.fill: parent
                text: root.view.loadingShown ? "加载中…" : ""
            }
        }
    }

    // --- The portraits: the nested exhibit view
    JinPinGuanCangViewSkin {
        objectName: "kx_portraits"
        visible: root.view.portraitShown
        view: root.view.jinPinGuanCang
    }

    ExhibitCommentSheet {
        objectName: "kx_form"
        visible: root.view.formShown
        form: root.view.comments
        onCloseTapped: root.view.formCloseHandler()
        onSendTapped: root.view.faBiaoContent()
    }
}
