#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

// Deletes one of the user's saved routes by its server id; the handler runs
// without arguments on success.
class DelRouteLineEvent : public BusEvent
{
public:
    static inline const QString DEL_ROUTE_LINE_EVENT = QStringLiteral("delRouteLineEvent");

    DelRouteLineEvent(int line, Handler<> handler)
        : BusEvent(DEL_ROUTE_LINE_EVENT), lineId(line), handlerFun(std::move(handler))
    {
    }

    int lineId;
    Handler<> handlerFun;
};
