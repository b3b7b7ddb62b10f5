#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

// Saves a built route for the logged-in user; routs is the route text
// ("type,id;" per stop). The handler runs without arguments on success.
class SaveRouteEvent : public BusEvent
{
public:
    static inline const QString SAVE_ROUTE_EVENT = QStringLiteral("saveRouteEvent");
    SaveRouteEvent(QString routeText, Handler<> handler = {})
        : BusEvent(SAVE_ROUTE_EVENT), routs(std::move(routeText)), handlerFun(std::move(handler))
    {
    }
    QString routs;
    Handler<> handlerFun;
};
