/*
 * Turns UDP datagrams into fixReceived signals. The socket's readyRead leads to readPending(),
 * which hands each payload of allowed size to receive(), where those that parse are emitted.
 */
#include "platform/PositioningReceiver.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

PositioningReceiver::PositioningReceiver(quint16 port, QObject *parent) : QObject(parent)
{
    m_socket = new QUdpSocket(this);
    m_bound = m_socket->bind(QHostAddress::Any, port, QAbstractSocket::DontShareAddress);
    if (!m_bound) {
        qWarning().noquote() << QStringLiteral("positioning: cannot bind UDP port %1 (%2); going on without it")
                                    .arg(port)
                                    .arg(m_socket->errorString());
        // Without a bound port readyRead stays unconnected.
        return;
    }
    connect(m_socket, &QUdpSocket::readyRead, this, &PositioningReceiver::readPending);
}

void PositioningReceiver::readPending()
{
    // One readyRead can stand for several datagrams, so the queue is emptied here.
    while (m_socket->hasPendingDatagrams()) {
        // Oversized datagrams are read whole (so that they leave the queue)
        // and dropped unread.
        const qint64 size = m_socket->pendingDatagramSize();
        // The size is taken before this call because receiveDatagram() removes the datagram from
        // the queue.
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (size > MyselfMapPointVO::MAX_DATAGRAM_BYTES)
            continue;
        receive(datagram.data());
    }
}

void PositioningReceiver::receive(const QByteArray &payload)
{
    if (const std::optional<PositionFix> fix = MyselfMapPointVO::parseDatagram(payload))
        Q_EMIT fixReceived(*fix);
}
