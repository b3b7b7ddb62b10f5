#include "SampleServer.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {

// HEAD is answered as GET; the listener leaves the body out.
QString methodOf(const QByteArray &method)
{
    if (method == "GET" || method == "HEAD")
        return QStringLiteral("GET");
    if (method == "POST")
        return QStringLiteral("POST");
    return QStringLiteral("OTHER");
}

// The path of a request target, decoded once; empty when it holds a
// control character, a backslash or a ".." segment in any encoding.
QString pathOf(const QByteArray &target)
{
    const qsizetype query = target.indexOf('?');
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(query < 0 ? target : target.left(query)));
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\'))
            return QString();
    if (path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return QString();
    return path;
}

// "http://host:port" of the address a request came to.
QString ownBase(const QHostAddress &address, quint16 port)
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(mapped ? QHostAddress(v4).toString() : address.toString());
    url.setPort(port);
    return url.toString();
}

} // namespace


SampleServer::SampleServer(ServerOptions options) : m_options(std::move(options)) {}

bool SampleServer::openDatabase(QString *error)
{
    QDir().mkpath(m_options.dataDir);
    m_context.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    m_context.db.setDatabaseName(QDir(m_options.dataDir).filePath(QStringLiteral("museum.sqlite")));
    if (!m_context.db.open()) {
        *error = m_context.db.lastError().text();
        return false;
    }
    // Every write is its own transaction, on disk before its answer goes
    // out: a killed server loses nothing that it confirmed.
    QSqlQuery pragma(m_context.db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !pragma.exec(QStringLiteral("PRAGMA synchronous = FULL"))) {
        *error = pragma.lastError().text();
        return false;
    }
    m_context.uploadDir = QDir(m_options.dataDir).filePath(QStringLiteral("uploads"));
    QDir().mkpath(m_context.uploadDir);
    m_context.sampleDataDir = m_options.sampleDataDir;
    m_context.loginThrottle = std::make_shared<LoginThrottle>(m_options.loginDelayMs);
    return true;
}

bool SampleServer::start(QString *error)
{
    if (!openDatabase(error))
        return false;
    registerAllApis(m_appRouter, m_context);

    // The museum's web host: the version file and the home page.
    m_webRouter.add(QStringLiteral("GET"), QStringLiteral("/museum/uploadFiles/up/ver_mobile.xml"),
                    [](const ApiRequest &, ApiContext &context) {
                        QFile file(QDir(context.sampleDataDir).filePath(QStringLiteral("ver_mobile.xml")));
                        if (!file.open(QIODevice::ReadOnly))
                            return ApiReply::notFound();
                        return ApiReply::text(file.readAll(), "application/xml; charset=utf-8");
                    });
    m_webRouter.add(QStringLiteral("GET"), QStringLiteral("/"), [](const ApiRequest &, ApiContext &) {
        return ApiReply::text(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>自然博物馆</title></head>"
                                             "<body><h1>自然博物馆</h1></body></html>").toUtf8(),
                              "text/html; charset=utf-8");
    });

    registerSearchPageApi(m_webRouter, m_context);

    m_app = listenerFor(m_appRouter);
    m_web = listenerFor(m_webRouter);
    for (const QString &address : m_options.appAddresses) {
        if (!m_app->listen(QHostAddress(address), m_options.appPort)) {
            *error = QStringLiteral("cannot listen on %1:%2").arg(address).arg(m_options.appPort);
            return false;
        }
    }
    if (!m_web->listen(QHostAddress(m_options.webAddress), m_options.webPort)) {
        *error = QStringLiteral("cannot listen on %1:%2").arg(m_options.webAddress).arg(m_options.webPort);
        return false;
    }
    if (m_options.walk) {
        m_walk = std::make_unique<VisitorWalk>(m_options.sampleDataDir, QHostAddress::LocalHost, m_options.walkPort);
        if (!m_walk->start(error))
            return false;
    }
    return true;
}

std::unique_ptr<HttpListener> SampleServer::listenerFor(const Router &router)
{
    HttpLimits limits;
    limits.idleTimeoutMs = m_options.idleTimeoutMs;
    return std::make_unique<HttpListener>(
        limits,
        [&router](const QByteArray &method, const QByteArray &target) {
            return router.bodyLimit(methodOf(method), pathOf(target));
        },
        [this, &router](const HttpRequest &request) { return answer(request, router); });
}

HttpResponse SampleServer::answer(const HttpRequest &request, const Router &router)
{
    ApiRequest api;
    api.method = methodOf(request.method);
    api.path = pathOf(request.target);
    if (api.path.isEmpty())
        return {400, "text/plain; charset=utf-8", "bad path"};
    const qsizetype query = request.target.indexOf('?');
    if (query >= 0)
        api.query = zvhttp::decodeForm(request.target.mid(query + 1));
    api.body = request.body;
    api.contentType = request.header("content-type");
    api.range = request.header("range");
    if (api.contentType.toLower().startsWith("application/x-www-form-urlencoded"))
        api.form = zvhttp::decodeForm(api.body);
    api.peer = request.peerAddress;
    api.ownBase = ownBase(request.localAddress, request.localPort);
    const ApiReply reply = router.answer(api, m_context);
    return {reply.status, reply.contentType, reply.body, reply.headers};
}
