#include "api/Api.h"
#include "api/RoutePlanner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString kPrefix = QStringLiteral("/museum/app/museum/");
// Suggestions per lookup, and the longest keyword looked up at all.
constexpr int kMaxHits = 12;
constexpr int kMaxKeyword = 40;
// Facilities "near" the visitor: on the visitor's floor, within this many map
// units, the closest few.
constexpr double kNearby = 1600;
constexpr int kMaxNearby = 3;
// Point types that stand in the halls: look-and-learn stations, specimens and
// featured collections. Web links and hunt targets make no route stops.
const QSet<int> kStopTypes = {0, 1, 8};

// A stop of a route card, from a map point.
QJsonObject roomOf(const QJsonObject &point)
{
    return {{QStringLiteral("id"), point.value(QStringLiteral("id"))},
            {QStringLiteral("name"), point.value(QStringLiteral("title"))},
            {QStringLiteral("type"), point.value(QStringLiteral("type"))},
            {QStringLiteral("icon"), point.value(QStringLiteral("icon"))},
            {QStringLiteral("praiseNum"), point.value(QStringLiteral("praise"))}};
}

QJsonArray roomsOf(const RoutePlanner &planner, const QList<int> &pointIds)
{
    QJsonArray rooms;
    for (int id : pointIds) {
        const QJsonObject point = planner.point(id);
        if (!point.isEmpty())
            rooms.append(roomOf(point));
    }
    return rooms;
}

QJsonObject hit(const QJsonValue &id, const QJsonValue &title, const QJsonValue &type)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("type"), type}};
}

QJsonArray readList(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(key).toArray();
}

// The app sends free texts URI-encoded inside the form encoding; the form
// layer is already undone here.
QString uriDecoded(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

// The routes menu: the most praised and the recommended routes as cards, the
// keyword lookup of route stops among the map points, and the public
// facilities near the visitor or on a floor. Ids and types are those of the
// map points and of the facilities that the route answers know.
void registerCglxApi(Router &router, ApiContext &context)
{
    auto planner = std::make_shared<RoutePlanner>();
    planner->load(context.sampleDataDir);

    // Points sorted once: the most praised first, so that a lookup offers
    // the best-known exhibit of a name.
    auto stopPoints = std::make_shared<QList<QJsonObject>>();
    for (const QJsonValue &value : readList(context.sampleDataDir + QStringLiteral("/points.json"), QStringLiteral("points"))) {
        const QJsonObject point = value.toObject();
        if (kStopTypes.contains(point.value(QStringLiteral("type")).toInt()))
            stopPoints->append(point);
    }
    auto facilities = std::make_shared<QList<QJsonObject>>();
    for (const QJsonValue &value : readList(context.sampleDataDir + QStringLiteral("/routes.json"), QStringLiteral("facilities")))
        facilities->append(value.toObject());
    auto recommended = std::make_shared<QList<QJsonObject>>();
    for (const QJsonValue &value :
         readList(context.sampleDataDir + QStringLiteral("/routes.json"), QStringLiteral("recommendRoutes")))
        recommended->append(value.toObject());
    std::stable_sort(stopPoints->begin(), stopPoints->end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("praise")).toInt() > b.value(QStringLiteral("praise")).toInt();
    });

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("routes/praise"),
               [planner](const ApiRequest &, ApiContext &) {
                   return ApiReply::ok(roomsOf(*planner, planner->praiseRoute().points));
               });

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("routes/recommend"),
               [planner, recommended](const ApiRequest &, ApiContext &) {
                   QJsonArray routes;
                   for (const QJsonObject &route : *recommended) {
                       QList<int> ids;
                       for (const QJsonValue &id : route.value(QStringLiteral("points")).toArray())
                           ids.append(id.toInt());
                       routes.append(QJsonObject{{QStringLiteral("id"), route.value(QStringLiteral("id"))},
                                                 {QStringLiteral("title"), route.value(QStringLiteral("title"))},
                                                 {QStringLiteral("routeRooms"), roomsOf(*planner, ids)}});
                   }
                   return ApiReply::ok(routes);
               });

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("routes/searchKeyword"),
               [stopPoints](const ApiRequest &request, ApiContext &) {
                   const QString keyword = uriDecoded(request.var(QStringLiteral("keyword"))).trimmed();
                   QJsonArray rows;
                   if (keyword.isEmpty() || keyword.size() > kMaxKeyword)
                       return ApiReply::ok(rows);
                   QSet<QString> titles;
                   for (const QJsonObject &point : *stopPoints) {
                       const QString title = point.value(QStringLiteral("title")).toString();
                       if (!title.contains(keyword, Qt::CaseInsensitive) || titles.contains(title))
                           continue;
                       titles.insert(title);
                       rows.append(hit(point.value(QStringLiteral("id")), title, point.value(QStringLiteral("type"))));
                       if (rows.size() >= kMaxHits)
                           break;
                   }
                   return ApiReply::ok(rows);
               });

    // With "x" and "y": the facilities near that position on floor "fCode";
    // without them: every facility of floor "fCode".
    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("routes/publics"),
               [planner, facilities](const ApiRequest &request, ApiContext &) {
                   const int floor = request.intVar(QStringLiteral("fCode"));
                   const double x = request.intVar(QStringLiteral("x"));
                   const double y = request.intVar(QStringLiteral("y"));
                   const bool nearby = x != 0 || y != 0;
                   QList<QPair<double, QJsonObject>> found;
                   for (const QJsonObject &facility : *facilities) {
                       if (facility.value(QStringLiteral("floorCode")).toInt() != floor)
                           continue;
                       const double d = std::hypot(facility.value(QStringLiteral("x")).toDouble() - x,
                                                   facility.value(QStringLiteral("y")).toDouble() - y);
                       if (nearby && d > kNearby)
                           continue;
                       found.append({nearby ? d : 0.0, facility});
                   }
                   std::stable_sort(found.begin(), found.end(),
                                    [](const auto &a, const auto &b) { return a.first < b.first; });
                   if (nearby && found.size() > kMaxNearby)
                       found = found.mid(0, kMaxNearby);
                   QJsonArray rows;
                   for (const auto &entry : found)
                       rows.append(hit(entry.second.value(QStringLiteral("id")), entry.second.value(QStringLiteral("title")),
                                       planner->facilityType()));
                   return ApiReply::ok(rows);
               });
}
