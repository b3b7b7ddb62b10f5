import QtQuick
import Zodav

// A booking row: the picture and the title open the detail; a booking shows
// its date, time, code and state stamp, and its cancel control.
ZvCard {
    id: card
    property YycxListItemRender view
    readonly property YycxVO record: card.view ? card.view.yycxVO : null
    readonly property bool booking: !!card.view && card.view.isBooking
    height: 260

    Rectangle {
        id: picture
        x: 30
        y: 30
        width: 200
        height: 200
        radius: Theme.radiusField
        color: Theme.thumbGround
        Image {
            anchors.fill: parent
            anchors.margins: 6
            source: card.view ? card.view.picture : ""
            sourceSize.width: 200
            sourceSize.height: 200
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }
    ZvText {
        id: title
        x: 260
        y: 30
        width: parent.width - 290 - (stamp.visible ? stamp.width + 20 : 0)
        height: 64
        verticalAlignment: Text.AlignVCenter
        text: card.record ? card.record.name : ""
        elide: Text.ElideRight
        color: Theme.title
        font.pixelSize: Theme.fontLead
        font.bold: true
    }
    // A film's or activity's picture and title open the detail; a booking's open nothing.
    ZvPressable {
        objectName: "rowPic"
        anchors.fill: picture
        visible: !card.booking
        name: (card.record ? card.record.name : "") + " 图片"
        onTapped: card.view.openHandler()
    }
    ZvPressable {
        objectName: "rowTitle"
        anchors.fill: title
        visible: !card.booking
        name: "查看 " + (card.record ? card.record.name : "")
        onTapped: card.view.openHandler()
    }

    ZvText {
        x: 260
        y: 104
        width: parent.width - 290
        text: !card.record ? ""
            : card.booking ? card.record.bookDate + " " + card.record.beginTime + "  " + card.record.bookNum + "人"
            : card.record.playTime
        elide: Text.ElideRight
        color: Theme.body
        font.pixelSize: Theme.fontDetail
    }
    ZvText {
        x: 260
        y: 152
        width: parent.width - 290 - (cancel.visible ? cancel.width + 20 : 0)
        text: !card.record ? ""
            : card.booking ? "预约码：" + card.record.bookCode
            : card.record.address
        elide: Text.ElideRight
        color: Theme.muted
        font.pixelSize: Theme.fontDetail
    }

    Rectangle {
        id: stamp
        objectName: "rowStamp"
        anchors.right: parent.right
        anchors.rightMargin: 30
        y: 30
        width: 150
        height: 60
        radius: 30
        visible: !!card.view && (card.view.ended || card.view.inProgress || card.view.notStarted)
        color: !card.view ? Theme.transparent
            : card.view.ended ? Theme.yycxEnded : card.view.inProgress ? Theme.yycxRunning : Theme.yycxWaiting
        ZvText {
            anchors.centerIn: parent
            text: !card.view ? "" : card.view.ended ? "已结束" : card.view.inProgress ? "进行中" : "未开始"
            color: Theme.white
            font.pixelSize: Theme.fontNote
            font.bold: true
        }
    }

    ZvButton {
        id: cancel
        objectName: "cancel_btn"
        anchors.right: parent.right
        anchors.rightMargin: 30
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: 230
        text: "取消预约"
        Accessible.name: "取消预约 " + (card.record ? card.record.name + " " + card.record.bookCode : "")
        visible: card.booking && card.view.cancelShown
        onClicked: card.view.cancelHandler()
    }
    ZvButton {
        objectName: "book_btn"
        anchors.right: parent.right
        anchors.rightMargin: 30
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: 200
        primary: true
        text: "预约"
        Accessible.name: "预约 " + (card.record ? card.record.name : "")
        visible: !!card.view && !card.booking
        onClicked: card.view.openHandler()
    }
}
