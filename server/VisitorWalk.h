#pragma once

#include "api/RoutePlanner.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

// Plays a visitor walking through the building: from the main entrance past
// the halls of every floor and back, one positioning datagram a second to the
// app's positioning port, as the building's positioning system would.
class VisitorWalk : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DEFAULT_PORT = 61111;
    static constexpr int INTERVAL_MS = 1000;
    // Map units walked between two datagrams, and datagrams spent at a stop.
    static constexpr double STEP = 110;
    static constexpr int DWELL = 3;

    explicit VisitorWalk(const QString &sampleDataDir, QHostAddress to = QHostAddress::LocalHost,
                         quint16 port = DEFAULT_PORT, QObject *parent = nullptr);
    bool start(QString *error);

    // One datagram: hardware address, X, Y (positioning units), inside flag,
    // floor, area id, address.
    QByteArray datagramAt(const RoutePlanner::Vertex &position) const;
    const QList<RoutePlanner::Vertex> &samples() const { return m_samples; }

private:
    void tick();

    RoutePlanner m_planner;
    QString m_dataDir;
    QHostAddress m_to;
    quint16 m_port;
    QUdpSocket m_socket;
    QTimer m_timer;
    QList<RoutePlanner::Vertex> m_samples;
    int m_next = 0;
};
