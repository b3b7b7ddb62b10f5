/*
 * Turns a list of stops into a route request and the reply's vertices into the path that
 * InstanceManager holds. execute() brings the forms a stop list can have into one list and picks
 * the request by pathId; a custom route with a user and a handler is passed on as a SaveRouteEvent
 * instead. On a reply, fillCache() replaces path, begin and end before SHOW_PATH_OK goes out with
 * the stops, so listeners find the new path in place.
 */
#include "commands/ShowPathCommand.h"

#include "controll/event/SaveRouteEvent.h"
#include "tools/InstanceManager.h"
#include "vo/BaseVO.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/RoutsItemVO.h"
#include "vo/SearchItemVO.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace {

std::shared_ptr<PathPointVO> makeStop(int id, int type, const QString &name)
{
    auto stop = zv::makeRecord<PathPointVO>();
    stop->setPointId(id);
    stop->setPointType(type);
    stop->setPointName(name);
    return stop;
}

// A floor code from a reply: a whole number from 1 to 5, given as a number or
// as numeric text; anything else gives 0.
int floorOf(const QJsonValue &value)
{
    const double floor = BaseVO::toReal(value);
    // Zero is no valid floor, so it can stand for "none": 3 gives 3, while 2.5 and 6 give 0. The
    // finite test keeps NaN away from the cast.
    if (!std::isfinite(floor) || floor != std::trunc(floor) || floor < 1 || floor > 5)
        return 0;
    return static_cast<int>(floor);
}

// A coordinate of a route vertex: a finite number on the map.
bool onMap(double coordinate)
{
    // Both edges belong to the map: 0 and MAP_UNITS themselves are accepted.
    return std::isfinite(coordinate) && coordinate >= 0 && coordinate <= MyselfMapPointVO::MAP_UNITS;
}

std::shared_ptr<PathPointVO> vertexRecord(double x, double y, int floor)
{
    auto vertex = zv::makeRecord<PathPointVO>();
    vertex->setX(x);
    vertex->setY(y);
    vertex->setFCode(floor);
    return vertex;
}

} // namespace

PathPointList ShowPathCommand::stopsOf(const ShowPathEvent::Stops &stops)
{
    // Rooms are first made into search items; a second call of this function then turns those into
    // stops.
    if (const auto *rooms = std::get_if<QJsonArray>(&stops))
        return stopsOf(SearchItemVO::fromRooms(*rooms));
    PathPointList list;
    if (const auto *built = std::get_if<ShowPathEvent::SearchStops>(&stops)) {
        for (const auto &item : *built) {
            // Empty entries are left out, so the code that uses the list can read each stop
            // without a null test.
            if (item)
                list.append(makeStop(item->pointId(), item->pointType(), item->pointTitle()));
        }
    } else if (const auto *saved = std::get_if<ShowPathEvent::SavedStops>(&stops)) {
        for (const auto &item : *saved) {
            if (item)
                list.append(makeStop(item->entityId(), item->entityType(), item->name()));
        }
    }
    return list;
}

QString ShowPathCommand::routeText(const PathPointList &stops)
{
    QString text;
    // Type comes before id and each stop ends in a semicolon: type 3 with id 12, then type 1 with
    // id 40, gives "3,12;1,40;". No stops give an empty text.
    for (const auto &stop : stops)
        text += QStringLiteral("%1,%2;").arg(stop->pointType()).arg(stop->pointId());
    return text;
}

void ShowPathCommand::execute(ShowPathEvent &event)
{
    m_stops = stopsOf(event.routsArr);
    IM *im = IM::self();
    const MyselfMapPointVO *me = im->mySelfPosObject();
    const int kind = event.pathId;

    // Saving needs both a user and a handler. If either is missing, the same kind goes on below
    // and asks for a path through the stops instead.
    if (kind == -2 && im->userVO() && event.handlerFun) {
        SaveRouteEvent save(routeText(m_stops), event.handlerFun);
        save.dispatch();
        // The save is a request of its own and takes the handler with it, so this command has
        // nothing to wait for.
        finish();
        return;
    }

    if (kind == -1) {
        url = QStringLiteral("routes/praise/guide");
    } else if (kind == -2) {
        url = QStringLiteral("routes/customroute");
        urlVar.set(QStringLiteral("x"), me->locationX());
        urlVar.set(QStringLiteral("y"), me->locationY());
        urlVar.set(QStringLiteral("fCode"), me->AreaMapId());
        urlVar.set(QStringLiteral("routs"), routeText(m_stops));
        urlVar.set(QStringLiteral("isIn"), me->isln());
    } else if (kind == -3) {
        // The type and id sent below come from the first stop, so an empty list has to end here.
        if (m_stops.isEmpty()) {
            finish();
            return;
        }
        url = QStringLiteral("routes/pathfinding");
        // Coordinates 0,0 mean that no position is known; the request then goes without a starting
        // place.
        if (me->locationX() != 0 || me->locationY() != 0) {
            urlVar.set(QStringLiteral("x"), me->locationX());
            urlVar.set(QStringLiteral("y"), me->locationY());
            urlVar.set(QStringLiteral("fCode"), me->AreaMapId());
            urlVar.set(QStringLiteral("isIn"), me->isln());
        }
        // Only the first stop is the target; further stops are not sent.
        urlVar.set(QStringLiteral("type"), m_stops.first()->pointType());
        urlVar.set(QStringLiteral("cid"), m_stops.first()->pointId());
    } else {
        // Any other value is put into the path as it is: 12 gives routes/recommend/12.
        url = QStringLiteral("routes/recommend/%1").arg(kind);
    }
    ServiceCommand::execute(event);
}

// Sorts the vertices by floor, in reply order within each floor, and notes the first and last one
// kept. Three vertices on floors 1, 1 and 2 give two points in cache[1] and one in cache[2]; begin
// is the first vertex and end the third.
ShowPathCommand::Route ShowPathCommand::routeOf(const QJsonValue &vertices)
{
    Route route;
    double lastX = 0;
    double lastY = 0;
    int lastFloor = 0;
    int kept = 0;
    const QJsonArray list = vertices.toArray();
    for (const QJsonValue &value : list) {
        // Only kept vertices count towards the limit; skipped ones do not use it up.
        if (kept == MAX_VERTICES)
            break;
        const QJsonObject vertex = value.toObject();
        const double x = BaseVO::toReal(vertex.value(QStringLiteral("x")));
        const double y = BaseVO::toReal(vertex.value(QStringLiteral("y")));
        const int floor = floorOf(vertex.value(QStringLiteral("fCode")));
        // A vertex with a bad floor or coordinate is dropped whole, so its neighbours on a floor
        // become adjacent in the cache.
        if (floor == 0 || !onMap(x) || !onMap(y))
            continue;
        ++kept;
        route.cache[floor].append(QPointF(x, y));
        if (!route.begin)
            route.begin = vertexRecord(x, y, floor);
        lastX = x;
        lastY = y;
        lastFloor = floor;
    }
    // A single vertex gives two separate records with the same values; with none kept, begin and
    // end both stay null.
    if (route.begin)
        route.end = vertexRecord(lastX, lastY, lastFloor);
    return route;
}

void ShowPathCommand::fillCache(const QJsonValue &vertices)
{
    const Route route = routeOf(vertices);
    IM *im = IM::self();
    // All three are set even for an empty route, so nothing of the previous path remains beside
    // the new one.
    im->setCurPathCache(route.cache);
    im->setCurPathBeginPoint(route.begin);
    im->setCurPathEndPoint(route.end);
}

void ShowPathCommand::loadCompleteHandler(const QJsonValue &result)
{
    fillCache(result);
    // These are the stops as asked for, not taken from the reply; the path itself is read from
    // InstanceManager.
    BusEvent answer(ShowPathEvent::SHOW_PATH_OK, QVariant::fromValue(m_stops));
    answer.dispatch();
}
