#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

#include <QDate>
#include <QList>
#include <memory>

class YycxChangCiVO;
class YycxVO;

// Cancels one of the user's bookings by its id; the handler runs on success.
class YycxCancelBookEvent : public BusEvent
{
public:
    static inline const QString YYCX_CANCEL_BOOK_EVENT = QStringLiteral("yycxCancelBookEvent");

    YycxCancelBookEvent(int bookId, Handler<> handler)
        : BusEvent(YYCX_CANCEL_BOOK_EVENT), bookId(bookId), handlerFun(std::move(handler))
    {
    }

    int bookId;
    Handler<> handlerFun;
};

// Asks for the sessions of the open record (curYycxVO) on yycx_date.
class GetYycxChangCiEvent : public BusEvent
{
public:
    static inline const QString GET_YYCX_CHANG_CI = QStringLiteral("getYycxChangCiEvent");
    using Sessions = QList<std::shared_ptr<YycxChangCiVO>>;

    explicit GetYycxChangCiEvent(Handler<Sessions> answer)
        : BusEvent(GET_YYCX_CHANG_CI), handler(std::move(answer))
    {
    }

    Handler<Sessions> handler;
};

// Books a session for num persons; the handler receives the booking code.
// The detail names the record, the session and the day it shows, so that a
// session is never booked with another record's kind or another day.
class PreorderEvent : public BusEvent
{
public:
    static inline const QString PRE_ORDER_EVENT = QStringLiteral("preorderEvent");

    PreorderEvent(int persons, Handler<QString> handler, std::shared_ptr<YycxVO> record,
                  std::shared_ptr<YycxChangCiVO> session, QDate day)
        : BusEvent(PRE_ORDER_EVENT), num(persons), handlerFun(std::move(handler)), record(std::move(record)),
          session(std::move(session)), day(day)
    {
    }

    int num;
    Handler<QString> handlerFun;
    std::shared_ptr<YycxVO> record;
    std::shared_ptr<YycxChangCiVO> session;
    QDate day;
};

// A floor's bookable sessions for the map: the request and its answer.
class ShowYycxMapEvent : public BusEvent
{
public:
    static inline const QString SHOW_YYCX_MAP_EVENT = QStringLiteral("showYycxMapEvent");
    static inline const QString SHOW_YYCX_MAP_OK_EVENT = QStringLiteral("showYycxMapOkEvent");
    using Records = QList<std::shared_ptr<YycxVO>>;

    ShowYycxMapEvent(const QString &type, int floor, Records records = {})
        : BusEvent(type), floor(floor), result(std::move(records))
    {
    }

    int floor;
    Records result;
};
