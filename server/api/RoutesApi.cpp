/*
 * Answers the map's route requests by turning ids, stop texts and visitor positions into places
 * and letting one shared planner join them into a way. The planner is loaded once at registration,
 * before the handlers are added, and the handlers then only read from it. Each captures the shared
 * pointer, which keeps the planner alive after registration returns. Ids or stops that the planner
 * cannot place are dropped from multi-stop routes, while a single requested target that cannot be
 * placed is refused.
 */
#include "api/Api.h"
#include "api/RoutePlanner.h"

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

namespace {

const QString kPrefix = QStringLiteral("/museum/app/museum/");
// Bounds the path searches that one custom route request can cause.
constexpr int kMaxStops = 100;

// Keeps the order of the ids. An id without a place is left out, so the way runs straight on from
// the stop before it to the one after it.
QList<RoutePlanner::Place> placesOf(const RoutePlanner &planner, const QList<int> &pointIds)
{
    QList<RoutePlanner::Place> places;
    for (int id : pointIds)
        if (const auto place = planner.pointPlace(id))
            places.append(*place);
    return places;
}

// The visitor's position from the request, when it is inside the building.
std::optional<RoutePlanner::Place> visitorPlace(const RoutePlanner &planner, const ApiRequest &request)
{
    const int x = request.intVar(QStringLiteral("x"));
    const int y = request.intVar(QStringLiteral("y"));
    // Only both coordinates being 0 count as no position; a point on one edge, such as x = 0 and y
    // = 40, is still looked up.
    if (x == 0 && y == 0)
        return std::nullopt;
    return planner.positionPlace(request.intVar(QStringLiteral("fCode")), QPointF(x, y));
}

} // namespace

// Routes: the most praised, the recommended ones, a custom route through the
// stops of a route text, the way to a public facility, and where a stop lies.
void registerRoutesApi(Router &router, ApiContext &context)
{
    auto planner = std::make_shared<RoutePlanner>();
    planner->load(context.sampleDataDir);

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("routes/praise/guide"),
               [planner](const ApiRequest &, ApiContext &) {
                   return ApiReply::ok(
                       RoutePlanner::toJson(planner->through(placesOf(*planner, planner->praiseRoute().points))));
               });

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("routes/recommend/(-?\\d{1,9})"),
               [planner](const ApiRequest &request, ApiContext &) {
                   // Nine digits at most fit an int (999999999 is below 2147483647), so the
                   // conversion cannot overflow.
                   const auto route = planner->recommendRoute(request.match.captured(1).toInt());
                   if (!route)
                       return ApiReply::fail(QStringLiteral("路线不存在"));
                   return ApiReply::ok(RoutePlanner::toJson(planner->through(placesOf(*planner, route->points))));
               });

    // "routs": "type,id;" per stop. Inside the building the way starts at the visitor.
    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("routes/customroute"),
               [planner](const ApiRequest &request, ApiContext &) {
                   QList<RoutePlanner::Place> places;
                   if (request.intVar(QStringLiteral("isIn")) == 1) {
                       if (const auto start = visitorPlace(*planner, request))
                           places.append(*start);
                   }
                   // Remembered before the stops are added, because afterwards the first place no
                   // longer tells whether it is the visitor or a stop.
                   const bool fromVisitor = !places.isEmpty();
                   const QStringList stops = request.var(QStringLiteral("routs")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
                   // The cap counts the non-empty entries, malformed ones included. For
                   // "1,12;6,3;" the split gives two entries, as the empty one after the last
                   // semicolon is skipped.
                   for (const QString &stop : stops.mid(0, kMaxStops)) {
                       const QStringList parts = stop.split(QLatin1Char(','));
                       bool typeOk = false;
                       bool idOk = false;
                       // value() gives an empty string for an absent part, so "5" leaves idOk
                       // false instead of reading past the list. An entry with three parts, such
                       // as "1,2,3", is caught by the size check below.
                       const int type = parts.value(0).trimmed().toInt(&typeOk);
                       const int id = parts.value(1).trimmed().toInt(&idOk);
                       if (parts.size() != 2 || !typeOk || !idOk)
                           continue;
                       if (const auto place = planner->stopPlace(type, id))
                           places.append(*place);
                   }
                   // The visitor's position without a usable stop is no route, so the answer is
                   // empty. A single stop without a visitor is still passed to the planner.
                   if (places.size() == 1 && fromVisitor)
                       places.clear();
                   return ApiReply::ok(RoutePlanner::toJson(planner->through(places)));
               });

    // From the visitor, or else from the main entrance, to the facility.
    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("routes/pathfinding"),
               [planner](const ApiRequest &request, ApiContext &) {
                   const auto target = planner->stopPlace(request.intVar(QStringLiteral("type"), -1),
                                                          request.intVar(QStringLiteral("cid"), -1));
                   if (!target)
                       return ApiReply::fail(QStringLiteral("没有找到这个地点"));
                   RoutePlanner::Place start = planner->entrance();
                   // Without a usable position in the request the start stays at the entrance, so
                   // the answer always has a starting place.
                   if (const auto visitor = visitorPlace(*planner, request))
                       start = *visitor;
                   return ApiReply::ok(RoutePlanner::toJson(planner->through({start, *target})));
               });

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("informationPoints/(-?\\d{1,9})/(-?\\d{1,9})/position"),
               [planner](const ApiRequest &request, ApiContext &) {
                   const int type = request.match.captured(1).toInt();
                   const int id = request.match.captured(2).toInt();
                   const auto place = planner->stopPlace(type, id);
                   if (!place)
                       return ApiReply::fail(QStringLiteral("没有找到这个展项"));
                   // The id is repeated from the path; only the floor comes from the planner.
                   return ApiReply::ok(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("floorCode"), place->floor}});
               });
}
