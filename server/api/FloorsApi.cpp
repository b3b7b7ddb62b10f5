/*
 * Groups the sample points by floor once at registration, then answers each request from that
 * shared, read-only table, so later edits to the file show only after registering again.
 */
#include "api/Api.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

namespace {

// The sample points (points.json, made by make_points.py), by floor.
QHash<int, QJsonArray> loadPoints(const QString &dir)
{
    QHash<int, QJsonArray> byFloor;
    QFile file(dir + QStringLiteral("/points.json"));
    if (!file.open(QIODevice::ReadOnly))
        return byFloor;
    const QJsonArray points = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("points")).toArray();
    // Points keep their file order within a floor; one without a numeric "floorCode" lands on
    // floor 0.
    for (const QJsonValue &point : points)
        byFloor[point.toObject().value(QStringLiteral("floorCode")).toInt()].append(point);
    return byFloor;
}

} // namespace

void registerFloorsApi(Router &router, ApiContext &context)
{
    auto points = std::make_shared<const QHash<int, QJsonArray>>(loadPoints(context.sampleDataDir));
    // The points of one floor; a floor without points has an empty list.
    router.add(QStringLiteral("GET"), QStringLiteral("/museum/app/museum/floors/(\\d{1,9})/pointinfos"),
               [points](const ApiRequest &request, ApiContext &) {
                   bool ok = false;
                   const int floor = request.match.captured(1).toInt(&ok);
                   // value() returns an empty array for an unknown floor and adds no entry, which
                   // the const table requires.
                   return ApiReply::ok(ok ? points->value(floor) : QJsonArray());
               });
}
