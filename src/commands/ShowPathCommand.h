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
    // A route keeps at most this many vertices. With every vertex on the map,
    // this bounds the route's animation too: at most one step per 30 px of
    // each segment, and no segment longer than the map's diagonal.
    static constexpr int MAX_VERTICES = 500;

    // The vertices of a route reply by floor, in order, and the first and
    // last of them. A vertex needs x and y on the map (0 to MyselfMapPointVO::MAP_UNITS) and
    // a floor code from 1 to 5; others are skipped. Vertices past MAX_VERTICES
    // are dropped.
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
