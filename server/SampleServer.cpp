#include "SampleServer.h"

#include <QDir>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSqlError>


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
    m_context.uploadDir = QDir(m_options.dataDir).filePath(QStringLiteral("uploads"));
    QDir().mkpath(m_context.uploadDir);
    m_context.sampleDataDir = m_options.sampleDataDir;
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

    m_app.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        answer(request, std::move(responder), m_appRouter);
    });
    m_web.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        answer(request, std::move(responder), m_webRouter);
    });
    for (const QString &address : m_options.appAddresses) {
        if (m_app.listen(QHostAddress(address), m_options.appPort) == 0) {
            *error = QStringLiteral("cannot listen on %1:%2").arg(address).arg(m_options.appPort);
            return false;
        }
    }
    if (m_web.listen(QHostAddress(m_options.webAddress), m_options.webPort) == 0) {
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

void SampleServer::answer(const QHttpServerRequest &request, QHttpServerResponder &&responder, const Router &router)
{
    ApiRequest api;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: api.method = QStringLiteral("GET"); break;
    case QHttpServerRequest::Method::Post: api.method = QStringLiteral("POST"); break;
    default: api.method = QStringLiteral("OTHER"); break;
    }
    // The path is decoded here, once; the answers see plain text.
    api.path = request.url().path(QUrl::FullyDecoded);
    api.query = zvhttp::decodeForm(request.url().query(QUrl::FullyEncoded).toUtf8());
    api.body = request.body();
    api.contentType = request.value("Content-Type");
    if (api.contentType.toLower().startsWith("application/x-www-form-urlencoded"))
        api.form = zvhttp::decodeForm(api.body);
    const ApiReply reply = router.answer(api, m_context);
    responder.write(reply.body, reply.contentType, static_cast<QHttpServerResponder::StatusCode>(reply.status));
}
