#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <functional>

// A small HTTP/1.1 server for the sample server, written for a public
// network: it reads each request itself, so that every limit holds before
// anything is buffered past it.
//  - a request line over maxRequestLine bytes is refused with 414, a header
//    section over maxHeaderBytes (or maxHeaderCount fields) with 431;
//  - a body is refused with 413 as soon as its Content-Length passes the
//    limit that bodyLimit gives for its method and target;
//  - a connection that has sent no complete request within idleTimeoutMs
//    (from its opening, or from the previous answer) is closed;
//  - "Connection: close" and HTTP/1.0 without keep-alive close after the
//    answer. A refused request always closes its connection.
// Bodies come with Content-Length only; any Transfer-Encoding gets 501.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;  // as sent: path and query, still encoded
    QList<QPair<QByteArray, QByteArray>> headers;  // names in lower case
    QByteArray body;
    QHostAddress peerAddress;
    QHostAddress localAddress;
    quint16 localPort = 0;

    QByteArray header(const QByteArray &lowerName) const;
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    // Further header lines, made by the server itself (never from a request).
    QList<QPair<QByteArray, QByteArray>> headers = {};
};

struct HttpLimits
{
    qsizetype maxRequestLine = 16 * 1024;
    qsizetype maxHeaderBytes = 16 * 1024;
    int maxHeaderCount = 100;
    int idleTimeoutMs = 10000;
};

class HttpListener : public QObject
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;
    // The largest body accepted for a request, from its head alone.
    using BodyLimit = std::function<qsizetype(const QByteArray &method, const QByteArray &target)>;

    HttpListener(HttpLimits limits, BodyLimit bodyLimit, Handler handler, QObject *parent = nullptr);
    bool listen(const QHostAddress &address, quint16 port);

    static QByteArray reasonPhrase(int status);

private:
    void acceptAll(QTcpServer *server);

    HttpLimits m_limits;
    BodyLimit m_bodyLimit;
    Handler m_handler;
};
