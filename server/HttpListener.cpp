#include "HttpListener.h"

#include <QTcpSocket>
#include <QTimer>

QByteArray HttpRequest::header(const QByteArray &lowerName) const
{
    for (const auto &h : headers)
        if (h.first == lowerName)
            return h.second;
    return QByteArray();
}

QByteArray HttpListener::reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
    }
}

namespace {

bool isTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (!isTokenChar(c))
            return false;
    return true;
}

// Comma-separated tokens of a header value, such as "Connection".
bool hasToken(const QByteArray &value, QByteArrayView token)
{
    for (const QByteArray &piece : value.split(','))
        if (piece.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One client connection: reads requests one after another, answers each,
// and closes on a refusal, on request, or when the client idles.
class Connection : public QObject
{
public:
    Connection(QTcpSocket *socket, const HttpLimits &limits, const HttpListener::BodyLimit &bodyLimit,
               const HttpListener::Handler &handler, QObject *parent)
        : QObject(parent), m_socket(socket), m_limits(limits), m_bodyLimit(bodyLimit), m_handler(handler)
    {
        socket->setParent(this);
        m_idle.setSingleShot(true);
        m_idle.setInterval(limits.idleTimeoutMs);
        connect(&m_idle, &QTimer::timeout, this, [this] { onIdle(); });
        connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { m_wrote = true; });
        connect(socket, &QTcpSocket::disconnected, this, [this] { deleteLater(); });
        m_idle.start();
        if (socket->bytesAvailable() > 0)
            onReadyRead();
    }

private:
    enum class State { Head, Body, Closing };

    void onReadyRead()
    {
        const QByteArray incoming = m_socket->readAll();
        // After a refusal the rest is read and dropped, so that the answer
        // can still reach the client before the connection goes.
        if (m_state == State::Closing)
            return;
        m_buffer += incoming;
        process();
    }

    // Answers every complete request in the buffer, in order.
    void process()
    {
        while (m_state != State::Closing) {
            if (m_state == State::Head && !readHead())
                return;
            if (m_state != State::Body)
                return;
            if (m_buffer.size() < m_bodyLength)
                return;
            m_request.body = m_buffer.left(m_bodyLength);
            m_buffer.remove(0, m_bodyLength);
            m_state = State::Head;
            HttpRequest request = std::move(m_request);
            m_request = HttpRequest();
            send(m_handler(request), !m_keepAlive, request.method == "HEAD");
        }
    }

    // Takes one request head off the buffer; false while it is incomplete
    // or once it was refused.
    bool readHead()
    {
        // Blank lines before a request line are ignored.
        qsizetype start = 0;
        while (start < m_buffer.size() && (m_buffer[start] == '\r' || m_buffer[start] == '\n'))
            ++start;
        m_buffer.remove(0, start);

        const qsizetype lineEnd = m_buffer.indexOf('\n');
        if ((lineEnd < 0 ? m_buffer.size() : lineEnd) > m_limits.maxRequestLine + 1) {
            refuse(414);
            return false;
        }
        if (lineEnd < 0)
            return false;
        QList<QByteArray> lines;
        qsizetype pos = lineEnd + 1;
        qsizetype headEnd = -1;
        while (true) {
            const qsizetype end = m_buffer.indexOf('\n', pos);
            const qsizetype used = (end < 0 ? m_buffer.size() : end) - (lineEnd + 1);
            if (used > m_limits.maxHeaderBytes || lines.size() > m_limits.maxHeaderCount) {
                refuse(431);
                return false;
            }
            if (end < 0)
                return false;
            QByteArray line = m_buffer.mid(pos, end - pos);
            if (line.endsWith('\r'))
                line.chop(1);
            pos = end + 1;
            if (line.isEmpty()) {
                headEnd = pos;
                break;
            }
            lines.append(line);
        }
        QByteArray requestLine = m_buffer.left(lineEnd);
        if (requestLine.endsWith('\r'))
            requestLine.chop(1);
        m_buffer.remove(0, headEnd);
        return parseHead(requestLine, lines);
    }

    bool parseHead(const QByteArray &requestLine, const QList<QByteArray> &lines)
    {
        const QList<QByteArray> parts = requestLine.split(' ');
        if (parts.size() != 3 || !isToken(parts[0]) || !parts[1].startsWith('/')) {
            refuse(400);
            return false;
        }
        for (char c : parts[1]) {
            if (c <= 0x20 || c >= 0x7f) {
                refuse(400);
                return false;
            }
        }
        if (parts[2] == "HTTP/1.1") {
            m_keepAlive = true;
        } else if (parts[2] == "HTTP/1.0") {
            m_keepAlive = false;
        } else {
            refuse(parts[2].startsWith("HTTP/") ? 505 : 400);
            return false;
        }
        m_request.method = parts[0];
        m_request.target = parts[1];
        m_request.peerAddress = m_socket->peerAddress();
        m_request.localAddress = m_socket->localAddress();
        m_request.localPort = m_socket->localPort();

        QByteArray length;
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(':');
            // A folded line, a blank before the colon or a control
            // character is refused rather than guessed at.
            if (colon <= 0 || !isToken(QByteArrayView(line).first(colon))) {
                refuse(400);
                return false;
            }
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (value.contains('\r') || value.contains('\0')) {
                refuse(400);
                return false;
            }
            const QByteArray name = line.left(colon).toLower();
            if (name == "transfer-encoding") {
                refuse(501);
                return false;
            }
            if (name == "content-length") {
                bool digits = !value.isEmpty() && value.size() <= 18;
                for (char c : value)
                    digits = digits && c >= '0' && c <= '9';
                if (!digits || (!length.isNull() && length.toLongLong() != value.toLongLong())) {
                    refuse(400);
                    return false;
                }
                length = value;
            }
            if (name == "connection") {
                if (hasToken(value, "close"))
                    m_keepAlive = false;
                else if (hasToken(value, "keep-alive"))
                    m_keepAlive = true;
            }
            m_request.headers.append({name, value});
        }
        m_bodyLength = length.isNull() ? 0 : length.toLongLong();
        if (m_bodyLength > m_bodyLimit(m_request.method, m_request.target)) {
            refuse(413);
            return false;
        }
        if (m_bodyLength > m_buffer.size() && parts[2] == "HTTP/1.1"
            && hasToken(m_request.header("expect"), "100-continue"))
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        m_state = State::Body;
        return true;
    }

    void refuse(int status)
    {
        send({status, "text/plain; charset=utf-8", HttpListener::reasonPhrase(status)}, true, false);
    }

    // An answer to HEAD has the length of its body, not the body.
    void send(const HttpResponse &response, bool close, bool headOnly)
    {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
            + HttpListener::reasonPhrase(response.status) + "\r\n";
        if (!response.contentType.isEmpty())
            out += "Content-Type: " + response.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        for (const auto &header : response.headers)
            out += header.first + ": " + header.second + "\r\n";
        out += "X-Content-Type-Options: nosniff\r\n";
        out += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
        m_socket->write(out);
        if (!headOnly)
            m_socket->write(response.body);
        m_wrote = false;
        m_idle.start();
        if (close) {
            m_state = State::Closing;
            m_buffer.clear();
            m_socket->disconnectFromHost();
        }
    }

    void onIdle()
    {
        // A client that is still reading an answer keeps its connection.
        if (m_socket->bytesToWrite() > 0 && m_wrote) {
            m_wrote = false;
            m_idle.start();
            return;
        }
        if (m_state == State::Closing) {
            m_socket->abort();
            return;
        }
        if (m_state == State::Body || !m_buffer.isEmpty()) {
            refuse(408);
            return;
        }
        m_state = State::Closing;
        m_idle.start();
        m_socket->disconnectFromHost();
    }

    QTcpSocket *m_socket;
    const HttpLimits &m_limits;
    const HttpListener::BodyLimit &m_bodyLimit;
    const HttpListener::Handler &m_handler;
    QTimer m_idle;
    QByteArray m_buffer;
    State m_state = State::Head;
    HttpRequest m_request;
    qsizetype m_bodyLength = 0;
    bool m_keepAlive = true;
    bool m_wrote = false;
};

} // namespace

HttpListener::HttpListener(HttpLimits limits, BodyLimit bodyLimit, Handler handler, QObject *parent)
    : QObject(parent), m_limits(limits), m_bodyLimit(std::move(bodyLimit)), m_handler(std::move(handler))
{
}

bool HttpListener::listen(const QHostAddress &address, quint16 port)
{
    auto *server = new QTcpServer(this);
    server->setListenBacklogSize(1024);
    connect(server, &QTcpServer::newConnection, this, [this, server] { acceptAll(server); });
    // Out of descriptors the server stops accepting; it tries again shortly
    // instead of staying deaf.
    connect(server, &QTcpServer::acceptError, this, [server] {
        QTimer::singleShot(100, server, [server] { server->resumeAccepting(); });
    });
    if (!server->listen(address, port)) {
        delete server;
        return false;
    }
    return true;
}

void HttpListener::acceptAll(QTcpServer *server)
{
    while (QTcpSocket *socket = server->nextPendingConnection())
        new Connection(socket, m_limits, m_bodyLimit, m_handler, this);
}
