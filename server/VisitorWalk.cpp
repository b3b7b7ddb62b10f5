#include "VisitorWalk.h"

#include <cmath>

VisitorWalk::VisitorWalk(const QString &sampleDataDir, QHostAddress to, quint16 port, QObject *parent)
    : QObject(parent), m_dataDir(sampleDataDir), m_to(std::move(to)), m_port(port)
{
    m_timer.setInterval(INTERVAL_MS);
    connect(&m_timer, &QTimer::timeout, this, &VisitorWalk::tick);
}

bool VisitorWalk::start(QString *error)
{
    if (!m_planner.load(m_dataDir)) {
        *error = QStringLiteral("walk: cannot read routes.json");
        return false;
    }
    // The tour: entrance, the walk's points in order, entrance again.
    QList<RoutePlanner::Place> tour{m_planner.entrance()};
    for (int id : m_planner.walk())
        if (const auto place = m_planner.pointPlace(id))
            tour.append(*place);
    tour.append(m_planner.entrance());

    for (int leg = 1; leg < tour.size(); ++leg) {
        const QList<RoutePlanner::Vertex> path = m_planner.through({tour.at(leg - 1), tour.at(leg)});
        for (int i = 1; i < path.size(); ++i) {
            const RoutePlanner::Vertex &a = path.at(i - 1);
            const RoutePlanner::Vertex &b = path.at(i);
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            for (double d = 0; d < length; d += STEP) {
                const double k = d / length;
                m_samples.append({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, b.floor});
            }
        }
        if (!path.isEmpty())
            for (int i = 0; i < DWELL; ++i)
                m_samples.append(path.last());
    }
    if (m_samples.isEmpty()) {
        *error = QStringLiteral("walk: no way through the building");
        return false;
    }
    m_timer.start();
    tick();
    return true;
}

QByteArray VisitorWalk::datagramAt(const RoutePlanner::Vertex &position) const
{
    const QPointF at(position.x, position.y);
    return QStringLiteral("02:00:5e:10:00:01,%1,%2,1,%3,%4,127.0.0.1")
        .arg(QString::number(position.x * 3.125, 'f', 1), QString::number(position.y * 3.125, 'f', 1))
        .arg(position.floor)
        .arg(m_planner.areaAt(position.floor, at))
        .toLatin1();
}

void VisitorWalk::tick()
{
    m_socket.writeDatagram(datagramAt(m_samples.at(m_next)), m_to, m_port);
    m_next = (m_next + 1) % m_samples.size();
}
