/*
 * Shows the booking detail by following shared state: a change of curYycxVO or yycx_date leads to
 * follow(), which closes the detail or starts a fresh opening and asks for its sessions. Booking
 * goes from book() through the confirmed notice to preorder() and ends in preorderHandler().
 * Closing and stepping to a neighbour only write curYycxVO and leave the rest to follow(). The
 * answers of each step are checked against m_opening before they act.
 */
#include "view/menuView/YycxDetailPanel.h"

#include "controll/Lifetime.h"
#include "tools/AlertQueue.h"
#include "tools/Booking.h"
#include "tools/InstanceManager.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/YycxChangCiVO.h"
#include "vo/YycxVO.h"

#include <QTimer>

YycxDetailPanel::YycxDetailPanel(QObject *parent) : QObject(parent)
{
    IM *im = IM::self();
    connect(im, &IM::curYycxVOChanged, this, &YycxDetailPanel::follow);
    connect(im, &IM::yycx_dateChanged, this, &YycxDetailPanel::follow);
    // Called once by hand, since a record set before this object existed sends no change signal.
    follow();
}

QObject *YycxDetailPanel::owner()
{
    // Answers go with the menu that holds the detail: a dropped menu hears none.
    return parent() ? parent() : this;
}

void YycxDetailPanel::follow()
{
    IM *im = IM::self();
    const std::shared_ptr<YycxVO> record = im->curYycxVO();
    if (!record) {
        // Closing raises the number as well, so a sessions reply or a notice confirmed after the
        // close does nothing. m_record keeps its last value.
        ++m_opening;
        setShown(false);
        return;
    }
    const QDate day = im->yycx_date().date();
    // Repeated signals for the same record and day must not reset a half-made booking. Only the
    // date part counts, so a new time on the same day changes nothing. After a close, shown() is
    // false and the same record opens again.
    if (shown() && record == m_record && day == m_day)
        return;
    m_record = record;
    m_day = day;
    Q_EMIT recordChanged();
    setShown(true);
    showHandler();
}

void YycxDetailPanel::showHandler()
{
    // If sessions were asked under opening 4 and the day then changes, the number becomes 5 and
    // the reply that captured 4 is ignored.
    ++m_opening;
    setCc_vgShown(false);
    setMyYy_gpShown(false);
    setYy_vgShown(true);
    setNum_lab(QStringLiteral("1"));
    setSuccessText(QString());
    setSessionText(QString());
    setCurCcNum(0);
    for (YyccChangCiItemRender *entry : m_sessions.takeAll())
        delete entry;
    IM::self()->setCurChangCiVo(nullptr);
    const int opening = m_opening;
    GetYycxChangCiEvent request(Handler<GetYycxChangCiEvent::Sessions>(
        owner(), [this, opening](const GetYycxChangCiEvent::Sessions &sessions) {
            if (opening == m_opening)
                sessionsHandler(sessions);
        }));
    request.dispatch();
}

void YycxDetailPanel::sessionsHandler(const GetYycxChangCiEvent::Sessions &sessions)
{
    setCurCcNum(int(sessions.size()));
    for (YyccChangCiItemRender *entry : m_sessions.takeAll())
        delete entry;
    // A choice made from the replaced entries goes with them, so curChangCiVo never keeps a
    // session that has left the list.
    IM::self()->setCurChangCiVo(nullptr);
    setSessionText(QString());
    QList<YyccChangCiItemRender *> entries;
    for (const auto &session : sessions)
        entries.append(new YyccChangCiItemRender(session, this));
    m_sessions.append(entries);
}

void YycxDetailPanel::openChooser()
{
    setCc_vgShown(true);
}

void YycxDetailPanel::chooseSession(int index)
{
    YyccChangCiItemRender *entry = m_sessions.at(index);
    if (index < 0 || index >= m_sessions.count() || !entry || !entry->vo())
        return;
    IM::self()->setCurChangCiVo(entry->vo());
    // A begin time of 10:00 and the address name Hall 2 give "10:00 Hall 2".
    setSessionText(entry->vo()->beginTime() + QLatin1Char(' ') + entry->vo()->addressName());
    setCc_vgShown(false);
}

int YycxDetailPanel::count() const
{
    // Text that is not a number reads as 0, from which both plus() and minus() lead to 1.
    return num_lab().trimmed().toInt();
}

void YycxDetailPanel::plus()
{
    const int limit = m_record && m_record->aType() == YycxVO::FILM ? 3 : 2;
    const int now = count();
    // A film goes 1, 2, 3 and stays at 3; other types stay at 2. The lower bound lifts a negative
    // count to 1.
    setNum_lab(QString::number(now >= limit ? limit : std::max(1, now + 1)));
}

void YycxDetailPanel::minus()
{
    const int now = count();
    setNum_lab(QString::number(now <= 1 ? 1 : now - 1));
}

void YycxDetailPanel::book()
{
    IM *im = IM::self();
    // Without a user no booking starts: this menu's name is stored in loginPreMenuName and the
    // current menu changes to Menu_xtgl.
    if (!im->userVO()) {
        im->setLoginPreMenuName(IM::Menu_yycx);
        im->setCurMenuName(IM::Menu_xtgl);
        im->setCurMenuLev(2);
        return;
    }
    // Only a session of this opening's sessions reply counts as chosen.
    const std::shared_ptr<YycxChangCiVO> session = im->curChangCiVo();
    bool listed = false;
    // Sessions are compared by pointer, so one with equal data from another reply does not count.
    // A null session is never listed, which lets the code below read it.
    for (const YyccChangCiItemRender *entry : m_sessions.items())
        listed = listed || (entry && session && entry->vo() == session);
    if (!listed || !m_record) {
        AlertQueue::show(CHOOSE_SESSION);
        return;
    }
    if (session->isGroup() == 0) {
        AlertQueue::show(zv::booking::groupOnlyNotice(), 0, {}, QStringLiteral("left"));
        return;
    }
    QString notice = m_record->activityPrompt();
    // The film prompt wins whenever it has text. With both prompts empty no notice opens, and as
    // preorder() runs only from the notice's handler, nothing is booked.
    if (!m_record->filmPrompt().isEmpty())
        notice = m_record->filmPrompt();
    if (notice.isEmpty())
        return;
    const int opening = m_opening;
    AlertQueue::show(NOTICE_HEAD + notice, 1, Handler<>(owner(), [this, opening] {
                         if (opening == m_opening)
                             preorder();
                     }),
                     QStringLiteral("left"));
}

void YycxDetailPanel::preorder()
{
    const int opening = m_opening;
    // The count and the session are read when the notice is confirmed, while the day is the one
    // this opening was made for.
    PreorderEvent request(count(), Handler<QString>(owner(), [this, opening](const QString &code) {
                              if (opening == m_opening)
                                  preorderHandler(code);
                          }),
                          m_record, IM::self()->curChangCiVo(), m_day);
    request.dispatch();
}

void YycxDetailPanel::preorderHandler(const QString &code)
{
    setMyYy_gpShown(true);
    setYy_vgShown(false);
    setOrderCode(code);
    // m_record can be read here because book() required it and follow() never sets it back to
    // null.
    setSuccessText(zv::booking::successText(m_record->aType(), code, m_record->name()));
}

void YycxDetailPanel::myYyHandler()
{
    IM::self()->setCurYycxVO(nullptr);
    // The detail closes before the tab switches. The check is needed because calling an empty
    // std::function throws.
    if (showMyYuFun)
        showMyYuFun(2);
}

void YycxDetailPanel::close()
{
    IM::self()->setCurYycxVO(nullptr);
}

void YycxDetailPanel::previous()
{
    step(-1);
}

void YycxDetailPanel::next()
{
    step(1);
}

void YycxDetailPanel::step(int by)
{
    IM *im = IM::self();
    const std::shared_ptr<RecordList> list = im->curYycxListArr();
    if (!list || list->count() == 0)
        return;
    const std::shared_ptr<YycxVO> current = im->curYycxVO();
    // Stays -1 when the open record is not in the list; then next() takes the first entry and
    // previous() goes nowhere. In a list of three, next() at index 2 gives 3, which is out of
    // range, so the detail stays as it is.
    int at = -1;
    for (int i = 0; i < list->count(); ++i) {
        if (current && list->at(i).get() == current.get())
            at = i;
    }
    int target = -1;
    if (at < 0)
        target = by > 0 ? 0 : -1;
    else if (at + by >= 0 && at + by < list->count())
        target = at + by;
    const std::shared_ptr<YycxVO> neighbour = target >= 0 ? list->itemAt<YycxVO>(target) : nullptr;
    // The user's bookings open no detail.
    if (!neighbour || neighbour->aType() == YycxVO::BOOKING)
        return;
    im->setCurYycxVO(nullptr);
    // Opens on the next turn, once the detail has closed.
    QTimer::singleShot(0, this, [this, neighbour] {
        // The timer is cancelled only once this object is destroyed, so a dropped panel that is
        // still alive has to be ruled out here.
        if (!zv::Lifetime::isDropped(this) && !zv::Lifetime::isDropped(parent()))
            IM::self()->setCurYycxVO(neighbour);
    });
}
