#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

// The walkways of the sample building (routes.json): corridor waypoints per
// floor, the door of each hall, and the lift core that joins the floors. It
// finds the way between map points (points.json), public facilities and the
// visitor's position, and names the area of a position (floors.json).
class RoutePlanner
{
public:
    struct Vertex
    {
        double x = 0;
        double y = 0;
        int floor = 0;
        bool operator==(const Vertex &other) const = default;
    };
    // A place on a floor and the way from it to the walkways.
    struct Place
    {
        int floor = 0;
        QPointF pos;
        QList<QPointF> way;
        QString node;
        QString room;
    };
    struct Route
    {
        int id = 0;
        QString title;
        QList<int> points;
    };

    bool load(const QString &sampleDataDir);

    std::optional<Place> pointPlace(int pointId) const;
    std::optional<Place> facilityPlace(int id) const;
    // A stop of a route text: a facility (facilityType) or a map point.
    std::optional<Place> stopPlace(int type, int id) const;
    std::optional<Place> positionPlace(int floor, const QPointF &pos) const;
    Place entrance() const;

    // The way through the places in order, vertices in map units.
    QList<Vertex> through(const QList<Place> &places) const;
    static QJsonArray toJson(const QList<Vertex> &vertices);

    QJsonObject point(int id) const { return m_points.value(id); }
    QJsonObject facility(int id) const { return m_facilities.value(id); }
    int facilityType() const { return m_facilityType; }
    const Route &praiseRoute() const { return m_praise; }
    std::optional<Route> recommendRoute(int id) const;
    QList<int> walk() const { return m_walk; }

    // "A" + floor + the two-digit number of the hall or room in floors.json,
    // or "A" + floor + "00" in the corridors.
    QString areaAt(int floor, const QPointF &pos) const;
    QString roomName(const QString &areaId) const;

private:
    struct Node
    {
        QPointF pos;
        QList<QPair<QString, double>> links; // key, length
    };
    struct Room
    {
        QString name;
        QRectF rect;
    };
    static QString key(int floor, const QString &node) { return QString::number(floor) + QLatin1Char(':') + node; }
    QList<QString> shortestPath(const QString &from, const QString &to) const;
    QList<Vertex> between(const Place &a, const Place &b) const;
    std::optional<Place> placeIn(int floor, const QPointF &pos) const;
    QString nearestNode(int floor, const QPointF &pos) const;

    QHash<QString, Node> m_nodes;
    QHash<int, QHash<QString, QPair<QList<QPointF>, QString>>> m_doors; // floor -> room -> (way, node)
    QHash<int, QList<Room>> m_rooms;
    QHash<int, QJsonObject> m_points;
    QHash<int, QJsonObject> m_facilities;
    QString m_liftNode = QStringLiteral("L");
    Place m_entrance;
    int m_facilityType = 6;
    Route m_praise;
    QList<Route> m_recommend;
    QList<int> m_walk;
};
