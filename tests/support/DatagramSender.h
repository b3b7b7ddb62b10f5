#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QUdpSocket>

// Sends positioning datagrams to a port of the loopback interface, as the
// building's positioning system would.
class DatagramSender
{
public:
    explicit DatagramSender(quint16 port, QHostAddress to = QHostAddress::LocalHost);

    bool send(const QByteArray &payload);
    // The seven fields: X and Y in positioning units (3.125 per map unit).
    bool sendPosition(double x, double y, int floor, const QString &areaId, int isIn = 1,
                      const QString &mac = QStringLiteral("00:11:22:33:44:55"),
                      const QString &ip = QStringLiteral("10.0.0.8"));
    // The payload of such a datagram.
    static QByteArray position(double x, double y, int floor, const QString &areaId, int isIn = 1,
                               const QString &mac = QStringLiteral("00:11:22:33:44:55"),
                               const QString &ip = QStringLiteral("10.0.0.8"));

private:
    QUdpSocket m_socket;
    QHostAddress m_to;
    quint16 m_port;
};
