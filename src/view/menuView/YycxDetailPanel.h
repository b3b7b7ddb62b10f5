#pragma once

#include "controll/event/yycx/YycxEvents.h"
#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"
#include "view/itemRender/yycx/YyccChangCiItemRender.h"

#include <QDate>
#include <QObject>
#include <QQmlEngine>
#include <functional>
#include <memory>

class YycxVO;
class YycxChangCiVO;
Q_MOC_INCLUDE("vo/YycxVO.h")

// The booking detail inside the booking menu, open while curYycxVO holds a
// record. It holds the record and the day it was opened for: when either
// changes while it is open it opens afresh, with the sessions asked again
// and the chooser and the person count reset. The visitor picks a session
// and a count (1 to 3 for films, 1 to 2 otherwise), confirms the booking
// notice and books; the booked part then shows the code and its text.
class YycxDetailPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the booking menu")
    Q_PROPERTY(YycxVO *record READ recordObject NOTIFY recordChanged)
    Q_PROPERTY(ObjectListModel *cc_hg READ sessionsModel CONSTANT)
    ZV_FIELD(bool, shown, setShown, false)
    // The person count, as the count label's text.
    ZV_FIELD(QString, num_lab, setNum_lab, QStringLiteral("1"))
    ZV_FIELD(QString, orderCode, setOrderCode)
    ZV_FIELD(int, curCcNum, setCurCcNum, 0)
    // The booking part with its button, the booked part with the
    // my-bookings button, the session chooser.
    ZV_FIELD(bool, yy_vgShown, setYy_vgShown, true)
    ZV_FIELD(bool, myYy_gpShown, setMyYy_gpShown, false)
    ZV_FIELD(bool, cc_vgShown, setCc_vgShown, false)
    // The chosen session's start, "" while none is chosen; the success text.
    ZV_FIELD(QString, sessionText, setSessionText)
    ZV_FIELD(QString, successText, setSuccessText)

public:
    explicit YycxDetailPanel(QObject *parent = nullptr);

    static inline const QString CHOOSE_SESSION = QStringLiteral("请选择场次！");
    static inline const QString NOTICE_HEAD = QStringLiteral("预约须知：\n");

    std::shared_ptr<YycxVO> record() const { return m_record; }
    YycxVO *recordObject() const { return m_record.get(); }
    QDate day() const { return m_day; }
    QList<YyccChangCiItemRender *> sessions() const { return m_sessions.items(); }

    // The booking menu's tab switch, called with 2 by the my-bookings button.
    std::function<void(int)> showMyYuFun;

    Q_INVOKABLE void openChooser();
    Q_INVOKABLE void closeChooser() { setCc_vgShown(false); }
    Q_INVOKABLE void chooseSession(int index);
    Q_INVOKABLE void plus();
    Q_INVOKABLE void minus();
    Q_INVOKABLE void book();
    Q_INVOKABLE void myYyHandler();
    Q_INVOKABLE void close();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();

Q_SIGNALS:
    void recordChanged();

private:
    ObjectListModel *sessionsModel() { return &m_sessions; }
    QObject *owner();
    void follow();
    void showHandler();
    void sessionsHandler(const GetYycxChangCiEvent::Sessions &sessions);
    void preorder();
    void preorderHandler(const QString &code);
    int count() const;
    void step(int by);

    std::shared_ptr<YycxVO> m_record;
    QDate m_day;
    // Each opening's answers are its own: a late answer to an earlier one is dropped.
    int m_opening = 0;
    ObjectList<YyccChangCiItemRender> m_sessions{this};
};
