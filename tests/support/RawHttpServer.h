#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpServer;

// A bare HTTP server on loopback that answers every request with the head and
// body it was given and then keeps the connection open, as a stalled or
// hostile server does: a body without a Content-Length never ends, and a
// Content-Length that the body does not reach is never met.
class RawHttpServer : public QObject
{
    Q_OBJECT
public:
    RawHttpServer();
    // Listens on address and a free port; false if that fails.
    bool listen(const QString &address);
    quint16 port() const;
    // "http://address:port"
    QString base() const;

    // The status line and header lines, each ended by CRLF; the blank line
    // before the body is added.
    void answer(const QByteArray &head, const QByteArray &body);

    int requests() const { return m_requests; }
    // Connections that the client closed.
    int closedByClient() const { return m_closedByClient; }

private:
    void accept();

    QTcpServer *m_server = nullptr;
    QString m_address;
    QByteArray m_head;
    QByteArray m_body;
    int m_requests = 0;
    int m_closedByClient = 0;
};
