#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

#include <QJsonArray>
#include <QList>
#include <memory>
#include <variant>

class SearchItemVO;
class RoutsItemVO;

// Asks for a route to show on the map. pathId is the route kind: -1 the most
// praised route, -2 a custom route (saved stops, or built stops that are saved
// when a user is logged in and a handler is given), -3 the way to a facility,
// any other value a recommended route's id. The stops come, in route order, as
// the server's room objects ("id", "name", "type"), as built stops or a
// facility (SearchItemVO), or as saved stops (RoutsItemVO).
class ShowPathEvent : public BusEvent
{
public:
    static inline const QString SHOW_PATH = QStringLiteral("showPathEvent");
    // The answer: a plain event whose data is the stops as a PathPointList.
    static inline const QString SHOW_PATH_OK = QStringLiteral("showPathOkEvent");

    using SearchStops = QList<std::shared_ptr<SearchItemVO>>;
    using SavedStops = QList<std::shared_ptr<RoutsItemVO>>;
    using Stops = std::variant<QJsonArray, SearchStops, SavedStops>;

    ShowPathEvent(int kind, Stops stops, Handler<> handler = {})
        : BusEvent(SHOW_PATH), pathId(kind), routsArr(std::move(stops)), handlerFun(std::move(handler))
    {
    }

    int pathId;
    Stops routsArr;
    Handler<> handlerFun;
};
