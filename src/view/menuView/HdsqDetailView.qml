pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The open post: it slides in, and at the end of that its replies load.
// Its title, text, poster, date, praise and pictures, the best-answer box,
// the other replies with their label, the reply control and the way back.
Rectangle {
    id: detail
    required property HdsqPanel view
    readonly property HdsqGrupContentVO post: detail.view ? detail.view.openPost : null
    objectName: "hdsqDetail"
    color: Theme.page
    visible: detail.post !== null
    ScreenReader.covers: true
    Accessible.role: Accessible.Pane
    Accessible.name: detail.post ? detail.post.title : ""

    function slideIn() {
        slide.restart();
    }
    onPostChanged: if (detail.post !== null) detail.slideIn()
    Component.onCompleted: if (detail.post !== null) detail.slideIn()

    NumberAnimation {
        id: slide
        target: detail
        property: "x"
        from: detail.width
        to: 0
        duration: 300
        easing.type: Easing.OutCubic
        onFinished: detail.view.groupContentShowHandler()
    }
    MouseArea {
        anchors.fill: parent
    }
    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: bar.height
        contentWidth: width
        contentHeight: column.height + 60
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: 45
            y: 30
            width: parent.width - 90
            spacing: 24
            ZvButton {
                objectName: "detailBack_btn"
                width: 220
                plain: true
                text: "返回"
                onClicked: detail.view.closeDetail()
            }
            ZvText {
                width: parent.width
                heading: true
                text: detail.post ? detail.post.title : ""
                wrapMode: Text.Wrap
                color: Theme.title
                font.pixelSize: Theme.fontCardTitle
                font.bold: true
            }
            ZvText {
                width: parent.width
                text: detail.post ? detail.post.postUserName + "　" + detail.post.postDate : ""
                color: Theme.muted
                font.pixelSize: Theme.fontNote
            }
            ZvText {
                width: parent.width
                text: detail.post ? detail.post.postContent : ""
                wrapMode: Text.Wrap
                color: Theme.ink
                font.pixelSize: Theme.fontBody
            }
            Flow {
                width: parent.width
                spacing: 16
                Repeater {
                    model: detail.view ? detail.view.openPostPictures : []
                    delegate: Image {
                        required property string modelData
                        width: 300
                        height: 300
                        source: modelData
                        sourceSize.width: 300
                        sourceSize.height: 300
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                }
            }
            ZvCard {
                objectName: "bestBox"
                visible: !!detail.view && detail.view.bestShown
                width: parent.width
                height: visible ? bestColumn.height + 60 : 0
                Column {
                    id: bestColumn
                    x: 30
                    y: 30
                    width: parent.width - 60
                    spacing: 20
                    ZvText {
                        heading: true
                        text: "最佳答案"
                        color: Theme.accentDark
                        font.pixelSize: Theme.fontLead
                        font.bold: true
                    }
                    Repeater {
                        model: detail.view ? detail.view.bestReplies : null
                        delegate: HdsqReplyItemRenderSkin {
                            required property QtObject modelData
                            view: modelData as HdsqReplyItemRender
                            width: bestColumn.width
                        }
                    }
                }
            }
            ZvText {
                objectName: "otherLabel"
                heading: true
                text: detail.view ? detail.view.otherLabel : ""
                color: Theme.title
                font.pixelSize: Theme.fontLead
            }
            Repeater {
                model: detail.view ? detail.view.otherReplies : null
                delegate: HdsqReplyItemRenderSkin {
                    required property QtObject modelData
                    view: modelData as HdsqReplyItemRender
                    width: column.width
                }
            }
        }
    }
    Rectangle {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 170
        color: Theme.card
        Row {
            anchors.centerIn: parent
            spacing: 30
            ZvButton {
                objectName: "zan_btn"
                width: 400
                text: "赞 " + (detail.post ? detail.post.praiseNum : 0)
                onClicked: detail.view.zanHandler()
            }
            ZvButton {
                objectName: "huiFu_btn"
                width: 400
                primary: true
                text: "回复"
                onClicked: detail.view.openHuiFuHandler()
            }
        }
    }
}
