#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/ShowPathEvent.h"
#include "vo/PathPointVO.h"

// Asks for a route by its kind, keeps its vertices in the route cache
// (curPathCache by floor, curPathBeginPoint, curPathEndPoint) and answers
// with "showPathOkEvent" carrying the stops. A built route of a logged-in
// user with a handler is saved instead ("saveRouteEvent").
class ShowPathCommand : public CommandFor<ShowPathEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(ShowPathEvent &event) override;

    // The stops as PathPointVOs, in route order.
    static PathPointList stopsOf(const ShowPathEvent::Stops &stops);
    // "type,id;" for every stop, in order.
    static QString routeText(const PathPointList &stops);
    // Replaces the route cache with the vertices of a route reply. A vertex
    // needs finite x and y and a floor code from 1 to 5; others are skipped.
    static void fillCache(const QJsonValue &vertices);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    PathPointList m_stops;
};
