#pragma once

#include "FormDecoding.h"

#include <QByteArray>
#include <QHttpServerResponder>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

// One request as the answers see it: the path without its query, the
// variables of the query and of a form body, already decoded.
struct ApiRequest
{
    QString method;
    QString path;
    zvhttp::Variables query;
    zvhttp::Variables form;
    QByteArray body;
    QByteArray contentType;
    QRegularExpressionMatch match;

    // A variable from the form body, or else from the query.
    QString var(const QString &name) const;
    int intVar(const QString &name, int fallback = 0) const;
};

struct ApiReply
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;

    // The app server's envelope: {code, msg, result}.
    static ApiReply ok(const QJsonValue &result = QJsonValue::Null);
    static ApiReply fail(const QString &msg, int code = 0);
    static ApiReply text(const QByteArray &text, const QByteArray &type = "text/plain; charset=utf-8");
    static ApiReply notFound();
};

// What every answer may use: the database and the sample content.
struct ApiContext
{
    QSqlDatabase db;
    QString sampleDataDir;
    QString uploadDir;
};

using ApiHandler = std::function<ApiReply(const ApiRequest &, ApiContext &)>;

class Router
{
public:
    // The pattern matches the whole path; its captures reach the handler.
    void add(const QString &method, const QString &pattern, ApiHandler handler);
    ApiReply answer(ApiRequest request, ApiContext &context) const;

private:
    struct Route
    {
        QString method;
        QRegularExpression pattern;
        ApiHandler handler;
    };
    std::vector<Route> m_routes;
};

// Each feature registers its answers in a function of its own, called from
// registerAllApis (Api.cpp): that is the one place to add to.
void registerAllApis(Router &router, ApiContext &context);
void registerSystemsApi(Router &router, ApiContext &context);
void registerMediaApi(Router &router, ApiContext &context);
void registerFloorsApi(Router &router, ApiContext &context);
void registerAccountApi(Router &router, ApiContext &context);
void registerUploadApi(Router &router, ApiContext &context);
void registerRoutesApi(Router &router, ApiContext &context);
void registerAreaApi(Router &router, ApiContext &context);
void registerCglxApi(Router &router, ApiContext &context);
void registerPointsApi(Router &router, ApiContext &context);
