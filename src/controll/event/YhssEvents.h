#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"
#include "vo/SearchItemVO.h"

#include <memory>

// The related exhibits of an exhibit ("SHowYhssResultEvent"): the handler
// gets the reply's rows as SearchItemVOs (with their relation) and the point
// that was asked about.
class ShowYhssResultEvent : public BusEvent
{
public:
    static inline const QString SHOW_YHSS_RESULT = QStringLiteral("SHowYhssResultEvent");

    using ResultHandler = Handler<SearchItemList, std::shared_ptr<SearchItemVO>>;

    ShowYhssResultEvent(std::shared_ptr<SearchItemVO> point, ResultHandler handler)
        : BusEvent(SHOW_YHSS_RESULT), point(std::move(point)), handlerFun(std::move(handler))
    {
    }

    std::shared_ptr<SearchItemVO> point;
    ResultHandler handlerFun;
};

// Opens the search's card of an exhibit ("SHowYhssDetailResultEvent"); heard
// by the collection search panel.
class ShowYhssDetailEvent : public BusEvent
{
public:
    static inline const QString SHOW_YHSS_DETAIL_RESULT = QStringLiteral("SHowYhssDetailResultEvent");

    explicit ShowYhssDetailEvent(std::shared_ptr<SearchItemVO> point)
        : BusEvent(SHOW_YHSS_DETAIL_RESULT), point(std::move(point))
    {
    }

    std::shared_ptr<SearchItemVO> point;
};

// Locates an exhibit on the map ("getYhssPointEvent"): its map point becomes
// curShowTip and the map shows its floor.
class GetYhssPointEvent : public BusEvent
{
public:
    static inline const QString GET_YHSS_POINT_EVENT = QStringLiteral("getYhssPointEvent");

    explicit GetYhssPointEvent(int eid) : BusEvent(GET_YHSS_POINT_EVENT), eid(eid) {}

    int eid;
};
