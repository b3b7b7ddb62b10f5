/*
 * Supplies the texts of the date strip's cells and the state and actions of the list rows. A row
 * works out its booking state on construction and again when updateState is called; it doesn't
 * follow the clock by itself. Booking rows can ask to be cancelled, while the other rows open
 * their record through the shared IM instance.
 */
#include "view/itemRender/yycx/YycxDateItemRender.h"
#include "view/itemRender/yycx/YycxListItemRender.h"

#include "controll/event/yycx/YycxEvents.h"
#include "tools/AlertQueue.h"
#include "tools/Booking.h"
#include "tools/Clock.h"
#include "tools/InstanceManager.h"
#include "vo/YycxVO.h"

// --- Date cells

QStringList YycxDateItemRender::dayArr() const
{
    return zv::booking::dayNames();
}

QString YycxDateItemRender::dateText() const
{
    // The numbers aren't padded, so 5 March reads 3/5.
    return QStringLiteral("%1/%2").arg(m_date.date().month()).arg(m_date.date().day());
}

QString YycxDateItemRender::dayText() const
{
    // value() gives an empty text for an index outside the list, where at() would be an error.
    return dayArr().value(zv::booking::weekdayOf(m_date.date()));
}

// --- List rows

YycxListItemRender::YycxListItemRender(std::shared_ptr<YycxVO> record, QObject *parent)
    : QObject(parent), m_record(std::move(record))
{
    updateState();
}

QString YycxListItemRender::picture() const
{
    return m_record && !m_record->titlePic().isEmpty() ? IM::self()->resourceBaseUrl() + m_record->titlePic()
                                                       : QString();
}

bool YycxListItemRender::isBooking() const
{
    return m_record && m_record->aType() == YycxVO::BOOKING;
}

void YycxListItemRender::updateState()
{
    if (!isBooking())
        return;
    using zv::booking::State;
    // One reading of the clock serves the three states and the cancel test, so they can't disagree
    // because time passed between them.
    const QDateTime now = zv::clock::now();
    const QString date = m_record->bookDate();
    const QString time = m_record->beginTime();
    setEnded(zv::booking::stateHolds(date, time, State::Ended, now));
    setInProgress(zv::booking::stateHolds(date, time, State::InProgress, now));
    setNotStarted(zv::booking::stateHolds(date, time, State::NotStarted, now));
    // A booking can be cancelled until its session begins.
    const QDateTime start = zv::booking::bookingStart(date, time);
    // A start that isn't valid leaves the button shown. With a start of 10:00, it shows at 09:59
    // and is hidden at 10:00.
    setCancelShown(!start.isValid() || now < start);
}

void YycxListItemRender::openHandler()
{
    // A booking's id is not a film's: its row opens nothing.
    if (!m_record || isBooking())
        return;
    IM::self()->setCurYycxVO(m_record);
}

void YycxListItemRender::cancelHandler()
{
    if (!isBooking() || !cancelShown())
        return;
    const int bookId = m_record->id();
    // Two handlers are chained: the alert's dispatches the cancel event, and that event's emits
    // cancelled. The id is copied into the first, so it doesn't read m_record later.
    AlertQueue::show(CANCEL_ASK, 1, Handler<>(this, [this, bookId] {
        YycxCancelBookEvent cancel(bookId, Handler<>(this, [this] { Q_EMIT cancelled(); }));
        cancel.dispatch();
    }));
}
