pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The study-sheet menu: the ring of sheet bubbles, the sheet's jigsaw, the
// question with its options, the result notice and the rankings.
Item {
    id: root
    objectName: "xxdPanel"
    required property XxdPanel view
    anchors.fill: parent

    readonly property var question: InstanceManager.xxdCurSelQuestionVO
    readonly property bool reviewing: InstanceManager.xxdSeeAnswer

    Rectangle {
        anchors.fill: parent
        color: Theme.page
        MouseArea {
            // The panel is solid: taps never reach the map below.
            anchors.fill: parent
        }
    }

    // --- The ring
    Item {
        id: ring
        objectName: "carousel"
        readonly property Carousel carousel: root.view ? root.view.carousel : null
        width: carousel ? carousel.width : 0
        height: carousel ? carousel.height : 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, (parent.height - height) / 2)

        Repeater {
            model: ring.carousel ? ring.carousel.slots : null
            delegate: Item {
                id: bubble
                required property CarouselSlot modelData
                readonly property XxdQiPaoItemRender render: modelData ? modelData.child as XxdQiPaoItemRender : null
                readonly property string sheetName: render && render.qvo ? render.qvo.name : ""
                objectName: "bubble_" + (modelData ? modelData.index : -1)
                visible: modelData !== null
                x: modelData ? modelData.x : 0
                y: modelData ? modelData.y : 0
                z: modelData ? modelData.z : 0
                width: 623
                height: 1146
                scale: modelData ? modelData.scale : 1
                opacity: modelData ? modelData.opacity : 0
                transformOrigin: Item.TopLeft
                // Each bubble is drawn once into a cached layer, which the ring
                // then moves, scales and fades.
                layer.enabled: true
                layer.smooth: true

                Accessible.role: Accessible.Button
                Accessible.name: bubble.sheetName
                Accessible.onPressAction: if (bubble.render) bubble.render.pressOpenArea()

                Image {
                    anchors.fill: parent
                    source: bubble.modelData ? InstanceManager.picture("xxdQiPao_" + (3 + bubble.modelData.index % 9)) : ""
                    sourceSize.width: 623
                    sourceSize.height: 1146
                }
                Text {
                    x: 60
                    y: 600
                    width: 503
                    text: bubble.sheetName
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.white
                    font.pixelSize: Theme.fontSheetTitle
                    font.bold: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: bubble.sheetName
                }
                Text {
                    x: 111.5
                    y: 820
                    width: 400
                    height: 180
                    text: "开始答题"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.accentDark
                    font.pixelSize: Theme.fontButton
                    font.bold: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        // For a reader the ring is one button that opens the sheet in front;
        // each bubble is a button of its own as well.
        Accessible.role: Accessible.Button
        Accessible.name: "打开当前学习单"
        Accessible.onPressAction: if (ring.carousel) ring.carousel.tapChild(ring.carousel.selectedIndex, true)

        // One pointer area over the ring: drags step the selection, taps go
        // to the front-most bubble under the pointer.
        MouseArea {
            anchors.fill: parent
            z: 1000
            hoverEnabled: false
            onPressed: (mouse) => ring.carousel.press(mapToItem(null, mouse.x, mouse.y).x)
            onPositionChanged: (mouse) => ring.carousel.move(mapToItem(null, mouse.x, mouse.y).x)
            onReleased: ring.carousel.release()
            onCanceled: ring.carousel.release()
            onExited: ring.carousel.release()
            onClicked: (mouse) => ring.carousel.tapAt(mouse.x, mouse.y)
        }
    }

    // --- The sheet view all_gp, its pieces and rank_img
    Rectangle {
        id: allGp
        objectName: "all_gp"
        anchors.fill: parent
        visible: root.view !== null && root.view.allShown
        color: Theme.page
        MouseArea { anchors.fill: parent }

        Item {
            id: questionsGp
            objectName: "questions_gp"
            width: 1080
            height: 1460
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            Repeater {
                model: root.view ? root.view.pieces : null
                delegate: ZvPictureButton {
                    id: piece
                    required property XxdPinTuItemRender modelData
                    // A piece that is gone shows nothing.
                    readonly property int num: modelData ? modelData.num : 0
                    readonly property bool holds: modelData !== null && modelData.pVO !== null
                    readonly property bool done: holds && modelData.pVO.isFinished === 1
                    objectName: "piece_" + num
                    visible: modelData !== null
                    x: modelData ? modelData.x : 0
                    y: modelData ? modelData.y : 0
                    width: 290
                    height: 300
                    source: modelData ? modelData.img : ""
                    opacity: holds ? 1 : 0.35
                    name: "第" + num + "题" + (done ? "，已答" : "")
                    onTapped: if (modelData) modelData.tap()
                    Text {
                        anchors.centerIn: parent
                        text: piece.done ? "✓" : String(piece.num)
                        textFormat: Text.PlainText
                        color: Theme.title
                        font.pixelSize: Theme.fontSheetTitle
                        font.bold: true
                    }
                }
            }
        }
        ZvPictureButton {
            objectName: "rank_img"
            visible: root.view !== null && root.view.rankImgShown
            anchors.horizontalCenter: parent.horizontalCenter
            y: questionsGp.y + questionsGp.height + 20
            width: 260
            height: 240
            source: InstanceManager.picture("xxd_rank")
            name: "查看排名"
            onTapped: root.view.showRank()
        }
    }

    // --- The question view, with the time cells of the review
    Rectangle {
        id: questionGp
        objectName: "question_gp"
        anchors.fill: parent
        visible: root.question !== null
        color: Theme.page
        MouseArea { anchors.fill: parent }

        Column {
            x: 60
            y: 60
            width: parent.width - 120
            spacing: 30
            Text {
                objectName: "question_lab"
                width: parent.width
                text: root.question ? root.question.question : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.title
                font.pixelSize: Theme.fontSheetTitle
                font.bold: true
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "time_lab"
                visible: !root.reviewing
                text: "用时 " + InstanceManager.xxdTimeCount + " 秒"
                textFormat: Text.PlainText
                color: Theme.body
                font.pixelSize: Theme.fontBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Repeater {
                model: root.view ? root.view.options : null
                delegate: ZvButton {
                    id: option
                    required property XxdAnswerItemRender modelData
                    required property int index
                    objectName: "option_" + index
                    width: parent.width
                    readonly property bool real: modelData !== null && modelData.realShown
                    visible: modelData !== null
                    primary: real
                    text: (modelData && modelData.record ? modelData.record.number + ". " + modelData.record.name : "")
                          + (real ? "  ✓" : "")
                    onClicked: if (modelData) modelData.tap()
                }
            }
            Text {
                visible: root.reviewing && root.question !== null && root.question.knowledge !== ""
                width: parent.width
                text: root.question ? root.question.knowledge : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.body
                font.pixelSize: Theme.fontBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Flow {
            objectName: "time_cells"
            visible: root.reviewing
            x: 60
            width: parent.width - 120
            y: parent.height - height - 60
            spacing: 20
            Repeater {
                model: root.view ? root.view.timeCells : null
                delegate: ZvButton {
                    required property XxdUserTimeItemRender modelData
                    required property int index
                    objectName: "time_cell_" + index
                    width: 300
                    visible: modelData !== null
                    text: "第" + (index + 1) + "题 " + (modelData && modelData.record ? modelData.record.usedTime : 0) + "秒"
                    onClicked: if (modelData) modelData.tap()
                }
            }
        }
    }

    // --- The result notice answer_gp
    ZvSheet {
        objectName: "answer_gp"
        visible: root.view !== null && root.view.answerShown
        centred: true
        title: "答题结果"
        Image {
            objectName: "ok_img"
            visible: root.view !== null && root.view.okShown
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            height: 260
            source: InstanceManager.picture("xxd_ok")
        }
        Image {
            objectName: "fail_img"
            visible: root.view !== null && root.view.failShown
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            height: 260
            source: InstanceManager.picture("xxd_fail")
        }
        Text {
            objectName: "ok_lab"
            visible: root.view !== null && root.view.okShown
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.view ? root.view.ok_lab : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: Theme.accentDark
            font.pixelSize: Theme.fontSheetTitle
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "fail_lab"
            visible: root.view !== null && root.view.failShown
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.view ? root.view.fail_lab : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: Theme.praiseInk
            font.pixelSize: Theme.fontSheetTitle
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ZvButton {
            objectName: "answerAlertBtn"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 520
            primary: true
            text: root.view ? root.view.answerAlertBtn_lab : ""
            onClicked: root.view.answerAlertBtnHandler()
        }
    }

    // --- The ranking view rank_gp
    Rectangle {
        objectName: "rank_gp"
        anchors.fill: parent
        visible: root.view !== null && root.view.rankShown
        color: Theme.page
        MouseArea { anchors.fill: parent }

        Rectangle {
            id: rankTabs
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            width: 760
            height: 116
            radius: height / 2
            color: Theme.accentDark
            Row {
                anchors.centerIn: parent
                spacing: 12
                ZvTab {
                    objectName: "allRank_tab"
                    width: 360
                    caption: "总排名"
                    current: InstanceManager.xxdSeeRankType === 0
                    onTapped: root.view.seeRank(0)
                }
                ZvTab {
                    objectName: "sheetRank_tab"
                    width: 360
                    caption: "本单排名"
                    current: InstanceManager.xxdSeeRankType === 1
                    onTapped: root.view.seeRank(1)
                }
            }
        }
        ListView {
            objectName: "rank_list"
            x: 60
            y: rankTabs.y + rankTabs.height + 40
            width: parent.width - 120
            height: parent.height - y - 240
            clip: true
            spacing: 16
            model: root.view ? root.view.rankRows : null
            delegate: ZvCard {
                id: rankRow
                required property XxdRankItemRend modelData
                readonly property XxdRankVO row: modelData ? modelData.record : null
                width: ListView.view.width
                height: 120
                readonly property string line: row ? row.ranking + "  " + row.userName + "  " + row.score + "分  "
                                                     + row.usedTime + "秒" : ""
                Accessible.role: Accessible.StaticText
                Accessible.name: line
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 40
                    text: rankRow.line
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.ink
                    font.pixelSize: Theme.fontBody
                }
            }
        }
        ZvButton {
            objectName: "seeAnswer_btn"
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height - height - 80
            width: 520
            primary: true
            text: "查看答案"
            onClicked: root.view.seeAnswer()
        }
    }
}
