#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/ShowPathEvent.h"
#include "vo/PathPointVO.h"

#include <QHash>
#include <QPointF>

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
    // The vertices of a route reply by floor, in order, and the first and
    // last of them. A vertex needs finite x and y and a floor code from 1 to
    // 5; others are skipped.
    struct Route
    {
        QHash<int, QList<QPointF>> cache; // the shared state's PathCache
        std::shared_ptr<PathPointVO> begin;
        std::shared_ptr<PathPointVO> end;
    };
    static Route routeOf(const QJsonValue &vertices);
    // Replaces the route cache with the route of a reply.
    static void fillCache(const QJsonValue &vertices);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    PathPointList m_stops;
};
