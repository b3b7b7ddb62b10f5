pragma ComponentBehavior: Bound
import QtQuick
import Zodav

// The booking detail: the film or activity, its session field and person
// count with the book button, or, once booked, the code's text with the
// my-bookings button; previous, next and close; the session chooser.
Item {
    id: root
    objectName: "yycxDetail"
    property YycxDetailPanel view
    readonly property YycxVO record: root.view ? root.view.record : null
    visible: !!root.view && root.view.shown
    ScreenReader.covers: true

    Rectangle {
        anchors.fill: parent
        color: Theme.page
        MouseArea {
            anchors.fill: parent
        }
    }

    Rectangle {
        id: header
        width: parent.width
        height: 200
        color: Theme.accent
        ZvButton {
            objectName: "prev_btn"
            x: 40
            anchors.verticalCenter: parent.verticalCenter
            width: 220
            plain: true
            text: "上一个"
            onClicked: root.view.previous()
            contentItem: Text {
                text: "‹ 上一个"
                textFormat: Text.PlainText
                color: Theme.white
                font.pixelSize: Theme.fontBody
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        ZvText {
            anchors.centerIn: parent
            heading: true
            text: "预约详情"
            color: Theme.white
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }
        ZvButton {
            objectName: "next_btn"
            x: parent.width - width - 170
            anchors.verticalCenter: parent.verticalCenter
            width: 220
            plain: true
            text: "下一个"
            onClicked: root.view.next()
            contentItem: Text {
                text: "下一个 ›"
                textFormat: Text.PlainText
                color: Theme.white
                font.pixelSize: Theme.fontBody
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        ZvCloseButton {
            objectName: "detailClose_btn"
            x: parent.width - width - 40
            anchors.verticalCenter: parent.verticalCenter
            onTapped: root.view.close()
        }
    }

    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: body.height + 80
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            x: 60
            y: 40
            width: parent.width - 120
            spacing: 30

            Row {
                spacing: 40
                Rectangle {
                    width: 320
                    height: 320
                    radius: Theme.radiusCard
                    color: Theme.thumbGround
                    Image {
                        anchors.fill: parent
                        anchors.margins: 10
                        source: root.record && root.record.titlePic !== "" ? InstanceManager.resourceBaseUrl + root.record.titlePic : ""
                        sourceSize.width: 300
                        sourceSize.height: 300
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                }
                Column {
                    width: body.width - 360
                    spacing: 18
                    ZvText {
                        objectName: "detailName"
                        width: parent.width
                        heading: true
                        text: root.record ? root.record.name : ""
                        wrapMode: Text.Wrap
                        color: Theme.title
                        font.pixelSize: Theme.fontCardTitle
                        font.bold: true
                    }
                    ZvText {
                        width: parent.width
                        visible: text !== ""
                        text: root.record ? root.record.playTime : ""
                        wrapMode: Text.Wrap
                        color: Theme.body
                        font.pixelSize: Theme.fontDetail
                    }
                    ZvText {
                        width: parent.width
                        visible: text !== ""
                        text: root.record && root.record.address !== "" ? "地点：" + root.record.address : ""
                        wrapMode: Text.Wrap
                        color: Theme.body
                        font.pixelSize: Theme.fontDetail
                    }
                }
            }

            ZvText {
                width: parent.width
                visible: text.trim() !== ""
                text: root.record ? root.record.introduction : ""
                wrapMode: Text.Wrap
                color: Theme.ink
                font.pixelSize: Theme.fontBody
                lineHeight: 1.2
            }

            // --- The booking part
            ZvCard {
                objectName: "yy_vg"
                width: parent.width
                height: 520
                visible: !!root.view && root.view.yy_vgShown

                ZvPressable {
                    id: sessionField
                    objectName: "cc_field"
                    x: 50
                    y: 50
                    width: parent.width - 100
                    height: 120
                    name: "场次：" + (root.view && root.view.sessionText !== "" ? root.view.sessionText : "请选择场次")
                    onTapped: root.view.openChooser()
                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radiusField
                        color: Theme.field
                        border.width: 2
                        border.color: Theme.fieldBorder
                    }
                    Text {
                        x: 30
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 60
                        text: sessionField.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: root.view && root.view.sessionText !== "" ? Theme.ink : Theme.placeholder
                        font.pixelSize: Theme.fontField
                    }
                }

                Row {
                    x: 50
                    y: 210
                    spacing: 30
                    ZvText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "人数"
                        color: Theme.ink
                        font.pixelSize: Theme.fontField
                    }
                    ZvButton {
                        objectName: "minus_btn"
                        width: 110
                        text: "－"
                        Accessible.name: "减少人数"
                        onClicked: root.view.minus()
                    }
                    ZvText {
                        objectName: "num_lab"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 80
                        horizontalAlignment: Text.AlignHCenter
                        text: root.view ? root.view.num_lab : ""
                        color: Theme.ink
                        font.pixelSize: Theme.fontName
                        font.bold: true
                    }
                    ZvButton {
                        objectName: "plus_btn"
                        width: 110
                        text: "＋"
                        Accessible.name: "增加人数"
                        onClicked: root.view.plus()
                    }
                }

                ZvButton {
                    objectName: "yy_btn"
                    x: 50
                    y: 360
                    width: parent.width - 100
                    primary: true
                    text: "立即预约"
                    onClicked: root.view.book()
                }
            }

            // --- The booked part
            ZvCard {
                objectName: "myYy_gp"
                width: parent.width
                height: successText.height + 300
                visible: !!root.view && root.view.myYy_gpShown

                ZvText {
                    id: successText
                    objectName: "success_lab"
                    x: 50
                    y: 50
                    width: parent.width - 100
                    text: root.view ? root.view.successText : ""
                    wrapMode: Text.Wrap
                    color: Theme.title
                    font.pixelSize: Theme.fontBody
                    lineHeight: 1.2
                }
                ZvButton {
                    objectName: "myy_btn"
                    x: 50
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 50
                    width: parent.width - 100
                    primary: true
                    text: "我的预约"
                    onClicked: root.view.myYyHandler()
                }
            }
        }
    }

    // --- The session chooser
    ZvSheet {
        objectName: "cc_vg"
        visible: !!root.view && root.view.cc_vgShown
        title: root.view && root.view.curCcNum === 0 ? "当天没有场次" : "选择场次"
        closable: true
        veilName: "cc_veil"
        onCloseTapped: root.view.closeChooser()

        Flickable {
            objectName: "cc_hg"
            width: parent.width
            height: Math.min(sessionColumn.height, 900)
            contentWidth: width
            contentHeight: sessionColumn.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: sessionColumn
                width: parent.width
                spacing: 20
                Repeater {
                    model: root.view ? root.view.cc_hg : null
                    delegate: ZvButton {
                        required property YyccChangCiItemRender modelData
                        required property int index
                        readonly property YycxChangCiVO session: modelData ? modelData.vo : null
                        objectName: "cc_" + index
                        width: sessionColumn.width
                        text: session ? session.beginTime + "  " + session.addressName
                                        + (session.isGroup === 0 ? "  （团队）" : "  余" + session.bookNum + "位") : ""
                        onClicked: root.view.chooseSession(index)
                    }
                }
            }
        }
    }
}
