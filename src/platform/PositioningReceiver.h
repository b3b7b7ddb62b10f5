#pragma once

#include "vo/MyselfMapPointVO.h"

#include <QObject>

class QUdpSocket;

// The building's positioning datagrams: binds a UDP port on every interface,
// without address sharing (a shared bind would let another program take our
// datagrams silently), reads each datagram and signals the fixes that parse.
// When the port cannot be bound it warns, and only receive() delivers.
class PositioningReceiver : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DEFAULT_PORT = 61111;

    explicit PositioningReceiver(quint16 port = DEFAULT_PORT, QObject *parent = nullptr);

    bool isBound() const { return m_bound; }

    // Reads one datagram's payload, as the socket does for each datagram.
    void receive(const QByteArray &payload);

Q_SIGNALS:
    void fixReceived(const PositionFix &fix);

private:
    void readPending();

    QUdpSocket *m_socket = nullptr;
    bool m_bound = false;
};
