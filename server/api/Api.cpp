/*
 * Turns a request into a reply: a router looks for the first registered route whose method and
 * path fit, stores the regex captures in the request and runs that route's handler. Handlers read
 * variables through the request, reach the database through the query helpers and wrap results in
 * a JSON envelope. Registration fills the route table, and lookups depend on its order.
 */
#include "api/Api.h"

#include <QJsonDocument>
#include <QJsonObject>

QString ApiRequest::var(const QString &name) const
{
    // The form is asked first, so a name found in both places takes the form's value.
    if (zvhttp::contains(form, name))
        return zvhttp::value(form, name);
    return zvhttp::value(query, name);
}

int ApiRequest::intVar(const QString &name, int fallback) const
{
    // The whole text must be a number: "12" gives 12 and "12a" gives the fallback, while a sent
    // "0" counts as a valid value and stays 0.
    bool ok = false;
    const int v = var(name).toInt(&ok);
    return ok ? v : fallback;
}

ApiReply ApiReply::ok(const QJsonValue &result)
{
    QJsonObject envelope{{QStringLiteral("code"), 1}, {QStringLiteral("msg"), QStringLiteral("")},
                         {QStringLiteral("result"), result}};
    return {200, "application/json; charset=utf-8", QJsonDocument(envelope).toJson(QJsonDocument::Compact)};
}

ApiReply ApiReply::fail(const QString &msg, int code)
{
    // The HTTP status stays 200 even here; a client tells failure from success by "code", which is
    // 1 in ok() and 0 here by default.
    QJsonObject envelope{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg},
                         {QStringLiteral("result"), QJsonValue::Null}};
    return {200, "application/json; charset=utf-8", QJsonDocument(envelope).toJson(QJsonDocument::Compact)};
}

ApiReply ApiReply::text(const QByteArray &text, const QByteArray &type)
{
    return {200, type, text};
}

ApiReply ApiReply::notFound()
{
    return {404, "text/plain", "not found"};
}

void Router::add(const QString &method, const QString &pattern, ApiHandler handler, qsizetype bodyLimit)
{
    // The anchors keep a pattern from matching just a part of a longer path. A pattern with a
    // top-level "|" needs a group of its own, or each anchor would bind to one alternative only.
    m_routes.push_back({method, QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$")),
                        std::move(handler), bodyLimit});
}

const Router::Route *Router::find(const QString &method, const QString &path, QRegularExpressionMatch *match) const
{
    // The first fit wins, so a broad pattern or a "*" method added early hides later routes. The
    // returned pointer refers into m_routes and may dangle after another add().
    for (const Route &route : m_routes) {
        if (route.method != QLatin1String("*") && route.method != method)
            continue;
        QRegularExpressionMatch found = route.pattern.match(path);
        if (!found.hasMatch())
            continue;
        if (match)
            *match = std::move(found);
        return &route;
    }
    return nullptr;
}

ApiReply Router::answer(ApiRequest request, ApiContext &context) const
{
    // The request is taken by value so that the captures can be written into this copy before the
    // handler sees it.
    const Route *route = find(request.method, request.path, &request.match);
    return route ? route->handler(request, context) : ApiReply::notFound();
}

qsizetype Router::bodyLimit(const QString &method, const QString &path) const
{
    // Uses the same lookup as answer(), so the limit belongs to the route that will run; null
    // because the captures aren't needed.
    const Route *route = find(method, path, nullptr);
    return route ? route->bodyLimit : FORM_BODY_LIMIT;
}

bool runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    // Values go to the "?" placeholders by position, so their order must follow the SQL text.
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

std::optional<int> existingUser(QSqlDatabase &db, const QString &id)
{
    // Nine digits reach at most 999999999, which fits an int, so the toInt() calls below can't
    // overflow. Signs, blanks and empty text are refused before the database is asked.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,9}")));
    if (!digits.match(id).hasMatch())
        return std::nullopt;
    QSqlQuery query(db);
    // A failed query and a missing row both end as nullopt; callers can't tell them apart.
    if (!runQuery(query, QStringLiteral("SELECT 1 FROM users WHERE uid = ?"), {id.toInt()}) || !query.next())
        return std::nullopt;
    return id.toInt();
}

std::optional<int> userOf(const ApiRequest &request, QSqlDatabase &db)
{
    return existingUser(db, request.var(QStringLiteral("userId")));
}

void registerAllApis(Router &router, ApiContext &context)
{
    registerSystemsApi(router, context);
    registerMediaApi(router, context);
    registerFloorsApi(router, context);
    registerAccountApi(router, context);
    registerUploadApi(router, context);
    registerRoutesApi(router, context);
    registerAreaApi(router, context);
    registerCglxApi(router, context);
    registerPointsApi(router, context);
    registerXtglApi(router, context);
    registerXxdApi(router, context);
    registerHdsqApi(router, context);
    registerXbyxApi(router, context);
    registerExhibitApi(router, context);
    registerYycxApi(router, context);
    registerSearchApi(router, context);
}
