/*
 * Runs an HTTP server that records each request and answers it from a list of rules. No routes are
 * registered, so requests reach the missing handler set in the constructor, which decodes them,
 * appends them to m_requests and runs the first rule that matches method and path. Rules come from
 * on(), and the recorded requests stay until clear().
 */
#include "support/FakeAppServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

QString FakeAppServer::Request::var(const QString &name) const
{
    // A form field wins over a query variable of the same name, even when the form's value is
    // empty.
    if (zvhttp::contains(form, name))
        return zvhttp::value(form, name);
    return zvhttp::value(query, name);
}

bool FakeAppServer::Request::has(const QString &name) const
{
    return zvhttp::contains(form, name) || zvhttp::contains(query, name);
}

FakeAppServer::FakeAppServer()
{
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        Request r;
        switch (request.method()) {
        case QHttpServerRequest::Method::Get: r.method = QStringLiteral("GET"); break;
        case QHttpServerRequest::Method::Post: r.method = QStringLiteral("POST"); break;
        default: r.method = QStringLiteral("OTHER"); break;
        }
        // Rules are compared with the decoded path, so a request for /a%20b matches a rule for "/a
        // b".
        r.path = request.url().path(QUrl::FullyDecoded);
        r.rawTarget = request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        r.query = zvhttp::decodeForm(request.url().query(QUrl::FullyEncoded).toUtf8());
        r.body = request.body();
        r.contentType = request.value("Content-Type");
        // A prefix test, because the header may go on with a charset parameter.
        if (r.contentType.toLower().startsWith("application/x-www-form-urlencoded"))
            r.form = zvhttp::decodeForm(r.body);
        // Recorded before the script runs, so a script that looks at requests() finds the current
        // one there, and requests that end in a 404 are kept too.
        m_requests.append(r);
        Answer answer{404, "not scripted", "text/plain"};
        for (const Rule &rule : m_rules) {
            if ((rule.method == QLatin1String("*") || rule.method == r.method) && rule.path == r.path) {
                answer = rule.script(r);
                break;
            }
        }
        responder.write(answer.body, answer.contentType,
                        static_cast<QHttpServerResponder::StatusCode>(answer.status));
    });
}

bool FakeAppServer::listen(const QString &address, quint16 port)
{
    return m_server.listen(QHostAddress(address), port) != 0;
}

void FakeAppServer::on(const QString &method, const QString &path, Script script)
{
    // Newer rules go in front and the first match wins, so a test can override an earlier answer
    // by calling on() again for the same path.
    m_rules.prepend({method, path, std::move(script)});
}

void FakeAppServer::on(const QString &method, const QString &path, const Answer &answer)
{
    on(method, path, [answer](const Request &) { return answer; });
}

void FakeAppServer::clear()
{
    m_rules.clear();
    m_requests.clear();
}

QList<FakeAppServer::Request> FakeAppServer::requestsTo(const QString &path) const
{
    QList<Request> out;
    for (const Request &r : m_requests)
        if (r.path == path)
            out.append(r);
    return out;
}

bool FakeAppServer::waitForRequests(int count, int timeoutMs) const
{
    // qWaitFor() runs the event loop, which the server needs to receive anything. Requests
    // recorded before the call count as well.
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

FakeAppServer::Answer FakeAppServer::ok(const QJsonValue &result)
{
    const QJsonObject envelope{{QStringLiteral("code"), 1}, {QStringLiteral("msg"), QStringLiteral("")},
                               {QStringLiteral("result"), result}};
    return {200, QJsonDocument(envelope).toJson(QJsonDocument::Compact), "application/json"};
}

FakeAppServer::Answer FakeAppServer::fail(const QString &msg, const QJsonValue &code)
{
    // The HTTP status stays 200: the failure is told only by the envelope's code, and there is no
    // result key.
    const QJsonObject envelope{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}};
    return {200, QJsonDocument(envelope).toJson(QJsonDocument::Compact), "application/json"};
}

FakeAppServer::Answer FakeAppServer::raw(const QByteArray &body, int status, const QByteArray &type)
{
    return {status, body, type};
}
