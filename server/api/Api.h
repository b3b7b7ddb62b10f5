#pragma once

#include "FormDecoding.h"
#include "api/LoginThrottle.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QHostAddress>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <memory>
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
    // The Range header, for media.
    QByteArray range;
    QRegularExpressionMatch match;
    // The client's address, and "http://host:port" of the server's own
    // address that the request came to.
    QHostAddress peer;
    QString ownBase;

    // A variable from the form body, or else from the query.
    QString var(const QString &name) const;
    int intVar(const QString &name, int fallback = 0) const;
};

struct ApiReply
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers = {};

    // The app server's envelope: {code, msg, result}.
    static ApiReply ok(const QJsonValue &result = QJsonValue::Null);
    static ApiReply fail(const QString &msg, int code = 0);
    static ApiReply text(const QByteArray &text, const QByteArray &type = "text/plain; charset=utf-8");
    static ApiReply notFound();
};

// What every answer may use: the database, the sample content and the
// count of failed logins.
struct ApiContext
{
    QSqlDatabase db;
    QString sampleDataDir;
    QString uploadDir;
    std::shared_ptr<LoginThrottle> loginThrottle;
};

using ApiHandler = std::function<ApiReply(const ApiRequest &, ApiContext &)>;

class Router
{
public:
    // The largest body of a form request; uploads give their own limit.
    static constexpr qsizetype FORM_BODY_LIMIT = 64 * 1024;

    // The pattern matches the whole path; its captures reach the handler.
    void add(const QString &method, const QString &pattern, ApiHandler handler,
             qsizetype bodyLimit = FORM_BODY_LIMIT);
    ApiReply answer(ApiRequest request, ApiContext &context) const;
    // The body limit of the route that would answer; FORM_BODY_LIMIT for none.
    qsizetype bodyLimit(const QString &method, const QString &path) const;

private:
    struct Route
    {
        QString method;
        QRegularExpression pattern;
        ApiHandler handler;
        qsizetype bodyLimit;
    };
    const Route *find(const QString &method, const QString &path, QRegularExpressionMatch *match) const;
    std::vector<Route> m_routes;
};

// Each feature registers its answers in a function of its own, called from
// registerAllApis (Api.cpp): that is the one place to add to.
// Prepares the statement, binds the values in order and runs it.
bool runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values = {});
// The account named by a decimal id of at most 9 digits, if it exists.
std::optional<int> existingUser(QSqlDatabase &db, const QString &id);
// The account named by the request's "userId", if it exists.
std::optional<int> userOf(const ApiRequest &request, QSqlDatabase &db);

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
void registerXtglApi(Router &router, ApiContext &context);
void registerXxdApi(Router &router, ApiContext &context);
void registerHdsqApi(Router &router, ApiContext &context);
void registerXbyxApi(Router &router, ApiContext &context);
void registerExhibitApi(Router &router, ApiContext &context);
void registerYycxApi(Router &router, ApiContext &context);
void registerSearchApi(Router &router, ApiContext &context);
// The search engine's page on the web host.
void registerSearchPageApi(Router &router, ApiContext &context);
