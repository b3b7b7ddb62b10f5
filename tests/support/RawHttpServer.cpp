/*
 * Accepts TCP connections, writes the configured head and body once a request's header block is
 * complete, and leaves the socket open. The answer is read at the moment of replying, so answer()
 * must be called before the request arrives.
 */
#include "support/RawHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

RawHttpServer::RawHttpServer() : m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &RawHttpServer::accept);
}

bool RawHttpServer::listen(const QString &address)
{
    m_address = address;
    return m_server->listen(QHostAddress(address), 0);
}

quint16 RawHttpServer::port() const
{
    return m_server->serverPort();
}

QString RawHttpServer::base() const
{
    return QStringLiteral("http://%1:%2").arg(m_address).arg(port());
}

void RawHttpServer::answer(const QByteArray &head, const QByteArray &body)
{
    m_head = head;
    m_body = body;
}

void RawHttpServer::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            // The blank line may arrive split over two reads, so the search covers all bytes so
            // far. Looking before the append tells whether this connection was already answered,
            // which keeps later body bytes from triggering a second answer.
            const bool answered = received->contains("\r\n\r\n");
            received->append(socket->readAll());
            if (answered || !received->contains("\r\n\r\n"))
                return;
            ++m_requests;
            socket->write(m_head + "\r\n" + m_body);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_closedByClient; });
    }
}
