#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

// The visitor's tours: with a point (infoId) it records a visit to that point
// and calls the handler on success; without one (-1) it asks for today's tours.
class UserTourManagerEvent : public BusEvent
{
public:
    static inline const QString USER_TOUR_MANAGER = QStringLiteral("userTourManagerEvent");

    explicit UserTourManagerEvent(int point = -1, Handler<> handler = {})
        : BusEvent(USER_TOUR_MANAGER), infoId(point), handlerFun(std::move(handler))
    {
    }

    int infoId;
    Handler<> handlerFun;
};
