/*
 * Plans walking routes through the floors of a building as lines of vertices. load() builds a
 * graph of named nodes from JSON files, its links weighted by length, with the lift as the link
 * between floors. A point, facility or free position is first turned into a Place, which holds the
 * node where it meets the graph and the way out to that node. between() then joins two places over
 * the shortest path, through() chains such legs over a list of stops, and toJson() writes the
 * result. Area codes for rooms are derived from the same floor data.
 */
#include "api/RoutePlanner.h"

#include <QFile>
#include <QJsonDocument>
#include <QRectF>
#include <QSet>
#include <cmath>
#include <limits>

namespace {

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QPointF toPoint(const QJsonValue &value)
{
    // A missing or short pair reads as 0 for each absent coordinate, since at() past the end gives
    // an undefined value.
    const QJsonArray pair = value.toArray();
    return {pair.at(0).toDouble(), pair.at(1).toDouble()};
}

double length(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

QList<int> toIds(const QJsonValue &value)
{
    QList<int> ids;
    for (const QJsonValue &id : value.toArray())
        ids.append(id.toInt());
    return ids;
}

} // namespace

// Meant to run once on a fresh planner: links, rooms and recommended routes are appended, so a
// second call would double them. It returns false only when routes.json is missing, unreadable or
// empty; without points.json or floors.json those tables just stay empty.
bool RoutePlanner::load(const QString &dir)
{
    const QJsonObject data = readJson(dir + QStringLiteral("/routes.json"));
    if (data.isEmpty())
        return false;
    m_liftNode = data.value(QStringLiteral("liftNode")).toString(QStringLiteral("L"));
    const double liftCost = data.value(QStringLiteral("liftCost")).toDouble(600);
    m_facilityType = data.value(QStringLiteral("facilityType")).toInt(6);

    const QJsonObject floors = data.value(QStringLiteral("floors")).toObject();
    for (auto f = floors.begin(); f != floors.end(); ++f) {
        const int floor = f.key().toInt();
        const QJsonObject plan = f.value().toObject();
        const QJsonObject nodes = plan.value(QStringLiteral("nodes")).toObject();
        // All nodes of a floor must exist before its edges are read, because an edge takes its
        // cost from the positions of its two ends.
        for (auto n = nodes.begin(); n != nodes.end(); ++n)
            m_nodes[key(floor, n.key())].pos = toPoint(n.value());
        for (const QJsonValue &edge : plan.value(QStringLiteral("edges")).toArray()) {
            const QString a = key(floor, edge.toArray().at(0).toString());
            const QString b = key(floor, edge.toArray().at(1).toString());
            // Without this check operator[] below would create the unknown node at (0, 0) and link
            // it into the graph.
            if (!m_nodes.contains(a) || !m_nodes.contains(b))
                continue;
            const double d = length(m_nodes[a].pos, m_nodes[b].pos);
            // Stored at both ends, so each edge can be walked either way at the same cost.
            m_nodes[a].links.append({b, d});
            m_nodes[b].links.append({a, d});
        }
        const QJsonObject doors = plan.value(QStringLiteral("doors")).toObject();
        for (auto d = doors.begin(); d != doors.end(); ++d) {
            QList<QPointF> way;
            for (const QJsonValue &p : d.value().toObject().value(QStringLiteral("way")).toArray())
                way.append(toPoint(p));
            m_doors[floor].insert(d.key(), {way, d.value().toObject().value(QStringLiteral("node")).toString()});
        }
    }
    // The lift joins each floor to the next.
    for (int floor = 1; floor < 5; ++floor) {
        // Runs after the floors are read, as it needs the lift nodes of both. Pairs 1-2 to 4-5 are
        // linked, so a ride from 1 to 4 costs three times liftCost; a floor without a lift node
        // breaks the chain there.
        const QString a = key(floor, m_liftNode);
        const QString b = key(floor + 1, m_liftNode);
        if (m_nodes.contains(a) && m_nodes.contains(b)) {
            m_nodes[a].links.append({b, liftCost});
            m_nodes[b].links.append({a, liftCost});
        }
    }

    const QJsonObject entrance = data.value(QStringLiteral("entrance")).toObject();
    m_entrance.floor = entrance.value(QStringLiteral("floor")).toInt(1);
    m_entrance.node = entrance.value(QStringLiteral("node")).toString();
    // The entrance stands on its node and has no way or room, so a route from it starts directly
    // on the graph.
    m_entrance.pos = m_nodes.value(key(m_entrance.floor, m_entrance.node)).pos;

    for (const QJsonValue &value : data.value(QStringLiteral("facilities")).toArray()) {
        const QJsonObject facility = value.toObject();
        m_facilities.insert(facility.value(QStringLiteral("id")).toInt(), facility);
    }
    const QJsonObject praise = data.value(QStringLiteral("praiseRoute")).toObject();
    m_praise = {praise.value(QStringLiteral("id")).toInt(), praise.value(QStringLiteral("title")).toString(),
                toIds(praise.value(QStringLiteral("points")))};
    for (const QJsonValue &value : data.value(QStringLiteral("recommendRoutes")).toArray()) {
        const QJsonObject route = value.toObject();
        m_recommend.append({route.value(QStringLiteral("id")).toInt(), route.value(QStringLiteral("title")).toString(),
                            toIds(route.value(QStringLiteral("points")))});
    }
    m_walk = toIds(data.value(QStringLiteral("walk")));

    const QJsonArray points = readJson(dir + QStringLiteral("/points.json")).value(QStringLiteral("points")).toArray();
    for (const QJsonValue &value : points)
        m_points.insert(value.toObject().value(QStringLiteral("id")).toInt(), value.toObject());

    const QJsonObject rooms = readJson(dir + QStringLiteral("/floors.json")).value(QStringLiteral("floors")).toObject();
    for (auto f = rooms.begin(); f != rooms.end(); ++f) {
        for (const QJsonValue &value : f.value().toObject().value(QStringLiteral("rooms")).toArray()) {
            const QJsonObject room = value.toObject();
            // The order of the rooms matters: areaAt() and roomName() number them by their place
            // in this list.
            m_rooms[f.key().toInt()].append(
                {room.value(QStringLiteral("name")).toString(),
                 QRectF(room.value(QStringLiteral("x")).toDouble(), room.value(QStringLiteral("y")).toDouble(),
                        room.value(QStringLiteral("w")).toDouble(), room.value(QStringLiteral("h")).toDouble())});
        }
    }
    return true;
}

QString RoutePlanner::nearestNode(int floor, const QPointF &pos) const
{
    QString best;
    double bestLength = std::numeric_limits<double>::infinity();
    // The colon belongs to the prefix, so that floor 1 does not also match keys of a floor 10. The
    // name is returned without it, and is empty when the floor has no nodes.
    const QString prefix = QString::number(floor) + QLatin1Char(':');
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        const double d = length(it.value().pos, pos);
        if (d < bestLength) {
            bestLength = d;
            best = it.key().mid(prefix.size());
        }
    }
    return best;
}

std::optional<RoutePlanner::Place> RoutePlanner::placeIn(int floor, const QPointF &pos) const
{
    // Comparisons with NaN are false, so a NaN position would be nearer to no node; it is turned
    // away here along with infinities and unknown floors.
    if (floor < 1 || floor > 5 || !std::isfinite(pos.x()) || !std::isfinite(pos.y()))
        return std::nullopt;
    Place place;
    place.floor = floor;
    place.pos = pos;
    for (const Room &room : m_rooms.value(floor)) {
        if (!room.rect.contains(pos))
            continue;
        // A room counts only if a door is recorded under its name. Otherwise the search goes on,
        // and the place may end up at the nearest node with an empty room, which between() reads
        // as not being in a hall.
        const auto door = m_doors.value(floor).constFind(room.name);
        if (door != m_doors.value(floor).constEnd()) {
            place.room = room.name;
            place.way = door->first;
            place.node = door->second;
            return place;
        }
    }
    place.node = nearestNode(floor, pos);
    if (place.node.isEmpty())
        return std::nullopt;
    return place;
}

std::optional<RoutePlanner::Place> RoutePlanner::pointPlace(int pointId) const
{
    const auto found = m_points.constFind(pointId);
    if (found == m_points.constEnd())
        return std::nullopt;
    return placeIn(found->value(QStringLiteral("floorCode")).toInt(),
                   {found->value(QStringLiteral("pointX")).toDouble(), found->value(QStringLiteral("pointY")).toDouble()});
}

// Facilities bring their own way and node from routes.json, so neither rooms nor the nearest node
// are consulted. A node that is not in the graph makes the facility unreachable and gives nullopt.
std::optional<RoutePlanner::Place> RoutePlanner::facilityPlace(int id) const
{
    const auto found = m_facilities.constFind(id);
    if (found == m_facilities.constEnd())
        return std::nullopt;
    Place place;
    place.floor = found->value(QStringLiteral("floorCode")).toInt();
    place.pos = {found->value(QStringLiteral("x")).toDouble(), found->value(QStringLiteral("y")).toDouble()};
    for (const QJsonValue &p : found->value(QStringLiteral("way")).toArray())
        place.way.append(toPoint(p));
    place.node = found->value(QStringLiteral("node")).toString();
    if (!m_nodes.contains(key(place.floor, place.node)))
        return std::nullopt;
    return place;
}

std::optional<RoutePlanner::Place> RoutePlanner::stopPlace(int type, int id) const
{
    // The facility type is tested first because facilities have a table of ids apart from the
    // points: the same id may name one of each. For the rest, the type must match the point's own.
    if (type == m_facilityType)
        return facilityPlace(id);
    const auto found = m_points.constFind(id);
    if (found == m_points.constEnd() || found->value(QStringLiteral("type")).toInt() != type)
        return std::nullopt;
    return pointPlace(id);
}

std::optional<RoutePlanner::Place> RoutePlanner::positionPlace(int floor, const QPointF &pos) const
{
    // NaN slips through these comparisons and is caught by the finite check in placeIn().
    if (pos.x() < 0 || pos.y() < 0 || pos.x() > 4096 || pos.y() > 4096)
        return std::nullopt;
    return placeIn(floor, pos);
}

RoutePlanner::Place RoutePlanner::entrance() const
{
    return m_entrance;
}

std::optional<RoutePlanner::Route> RoutePlanner::recommendRoute(int id) const
{
    for (const Route &route : m_recommend)
        if (route.id == id)
            return route;
    return std::nullopt;
}

// Dijkstra's search with a plain scan for the nearest open node. The result holds both ends, a
// single key when they are the same, and nothing when either is unknown or no path exists. Costs
// must not be negative, as a settled node is not expanded again.
QList<QString> RoutePlanner::shortestPath(const QString &from, const QString &to) const
{
    if (!m_nodes.contains(from) || !m_nodes.contains(to))
        return {};
    QHash<QString, double> distance;
    QHash<QString, QString> previous;
    QSet<QString> done;
    distance.insert(from, 0);
    while (true) {
        QString current;
        double best = std::numeric_limits<double>::infinity();
        for (auto it = distance.begin(); it != distance.end(); ++it) {
            if (!done.contains(it.key()) && it.value() < best) {
                best = it.value();
                current = it.key();
            }
        }
        // No reached node is left open, so the target cannot be reached.
        if (current.isEmpty())
            return {};
        if (current == to)
            break;
        done.insert(current);
        for (const auto &[next, d] : m_nodes.value(current).links) {
            const double through = best + d;
            if (!distance.contains(next) || through < distance.value(next)) {
                distance.insert(next, through);
                previous.insert(next, current);
            }
        }
    }
    QList<QString> path{to};
    // Walks back from the target; it ends because every reached node except the start has a
    // predecessor.
    while (path.first() != from)
        path.prepend(previous.value(path.first()));
    return path;
}

QList<RoutePlanner::Vertex> RoutePlanner::between(const Place &a, const Place &b) const
{
    QList<Vertex> out;
    auto add = [&out](const QPointF &p, int floor) {
        const Vertex v{p.x(), p.y(), floor};
        // Ways and nodes may meet at the same spot, so a vertex equal to the last one is left out.
        if (out.isEmpty() || !(out.last() == v))
            out.append(v);
    };
    add(a.pos, a.floor);
    // Within one hall the way is straight.
    if (a.floor == b.floor && !a.room.isEmpty() && a.room == b.room) {
        add(b.pos, b.floor);
        return out;
    }
    // A way runs from inside the hall out to its node, so it is followed forwards here and
    // backwards at the destination.
    for (const QPointF &p : a.way)
        add(p, a.floor);
    const QList<QString> nodes = shortestPath(key(a.floor, a.node), key(b.floor, b.node));
    for (int i = 0; i < nodes.size(); ++i) {
        const QString &name = nodes.at(i);
        const int floor = name.section(QLatin1Char(':'), 0, 0).toInt();
        // A ride through several floors keeps only where it starts and ends.
        const bool lift = name.section(QLatin1Char(':'), 1) == m_liftNode;
        const bool liftBefore = i > 0 && nodes.at(i - 1).section(QLatin1Char(':'), 1) == m_liftNode;
        const bool liftAfter = i + 1 < nodes.size() && nodes.at(i + 1).section(QLatin1Char(':'), 1) == m_liftNode;
        // With the lift node L, a ride 1:L, 2:L, 3:L, 4:L keeps 1:L, which has no lift before it,
        // and 4:L, which has none after, and drops the two between.
        if (lift && liftBefore && liftAfter)
            continue;
        add(m_nodes.value(name).pos, floor);
    }
    for (auto p = b.way.crbegin(); p != b.way.crend(); ++p)
        add(*p, b.floor);
    add(b.pos, b.floor);
    return out;
}

QList<RoutePlanner::Vertex> RoutePlanner::through(const QList<Place> &places) const
{
    QList<Vertex> out;
    for (int i = 1; i < places.size(); ++i) {
        const QList<Vertex> part = between(places.at(i - 1), places.at(i));
        // Each leg starts where the previous one ended, so the shared stop is written once.
        for (const Vertex &v : part)
            if (out.isEmpty() || !(out.last() == v))
                out.append(v);
    }
    // A single place makes no leg; it still gives one vertex. An empty list gives an empty line.
    if (places.size() == 1)
        out.append({places.first().pos.x(), places.first().pos.y(), places.first().floor});
    return out;
}

QJsonArray RoutePlanner::toJson(const QList<Vertex> &vertices)
{
    QJsonArray array;
    // Coordinates are rounded only on output, so the path search works with the exact positions.
    for (const Vertex &v : vertices)
        array.append(QJsonObject{{QStringLiteral("x"), std::round(v.x)},
                                 {QStringLiteral("y"), std::round(v.y)},
                                 {QStringLiteral("fCode"), v.floor}});
    return array;
}

// The code is the floor and the room's position counted from 1, in two digits: the third room of
// floor 2 is A203, and a spot outside the rooms is A200. Where rooms overlap, the first in the
// list wins.
QString RoutePlanner::areaAt(int floor, const QPointF &pos) const
{
    const QList<Room> rooms = m_rooms.value(floor);
    for (int i = 0; i < rooms.size(); ++i)
        if (rooms.at(i).rect.contains(pos))
            return QStringLiteral("A%1%2").arg(floor).arg(i + 1, 2, 10, QLatin1Char('0'));
    return QStringLiteral("A%1").arg(floor) + QStringLiteral("00");
}

// Reverses areaAt(): A203 gives floor 2 and index 2. A200 gives index -1 and so an empty name, as
// does a malformed code. The fixed size of four leaves room for one floor digit and at most 99
// rooms a floor.
QString RoutePlanner::roomName(const QString &areaId) const
{
    if (areaId.size() != 4 || !areaId.startsWith(QLatin1Char('A')))
        return {};
    bool floorOk = false;
    bool indexOk = false;
    const int floor = areaId.mid(1, 1).toInt(&floorOk);
    const int index = areaId.mid(2).toInt(&indexOk) - 1;
    const QList<Room> rooms = m_rooms.value(floor);
    if (!floorOk || !indexOk || index < 0 || index >= rooms.size())
        return {};
    return rooms.at(index).name;
}
