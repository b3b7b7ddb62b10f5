/*
 * Builds comma-separated position payloads and sends each as one UDP datagram to the address and
 * port fixed at construction.
 */
#include "support/DatagramSender.h"

DatagramSender::DatagramSender(quint16 port, QHostAddress to) : m_to(std::move(to)), m_port(port) {}

bool DatagramSender::send(const QByteArray &payload)
{
    return m_socket.writeDatagram(payload, m_to, m_port) == payload.size();
}

QByteArray DatagramSender::position(double x, double y, int floor, const QString &areaId, int isIn,
                                    const QString &mac, const QString &ip)
{
    // The field order is not the parameter order: position(3.125, 6.25, 2, "A") gives
    // mac,3.125,6.25,1,2,A,ip, with isIn ahead of floor.
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
        .arg(mac, QString::number(x, 'g', 12), QString::number(y, 'g', 12), QString::number(isIn),
             QString::number(floor), areaId, ip)
        .toLatin1();
}

bool DatagramSender::sendPosition(double x, double y, int floor, const QString &areaId, int isIn,
                                  const QString &mac, const QString &ip)
{
    return send(position(x, y, floor, areaId, isIn, mac, ip));
}
