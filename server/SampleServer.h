#pragma once

#include "HttpListener.h"
#include "api/Api.h"
#include "VisitorWalk.h"

#include <QHostAddress>
#include <memory>

struct ServerOptions
{
    QStringList appAddresses = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")};
    quint16 appPort = 8080;
    QString webAddress = QStringLiteral("127.0.0.1");
    quint16 webPort = 8090;
    QString dataDir;
    QString sampleDataDir = QStringLiteral(ZV_SAMPLE_DATA_DIR);
    // Play a visitor walking through the building (positioning datagrams).
    bool walk = false;
    quint16 walkPort = 61111;
    // A connection that sends no complete request for this long is closed.
    int idleTimeoutMs = 10000;
    // Delay after the fifth failed login, doubled at each further failure.
    int loginDelayMs = 1000;
};

// The stand-in for the museum's app server and web host.
class SampleServer
{
public:
    explicit SampleServer(ServerOptions options);
    bool start(QString *error);

private:
    HttpResponse answer(const HttpRequest &request, const Router &router);
    std::unique_ptr<HttpListener> listenerFor(const Router &router);
    bool openDatabase(QString *error);

    ServerOptions m_options;
    ApiContext m_context;
    Router m_appRouter;
    Router m_webRouter;
    std::unique_ptr<HttpListener> m_app;
    std::unique_ptr<HttpListener> m_web;
    std::unique_ptr<VisitorWalk> m_walk;
};
