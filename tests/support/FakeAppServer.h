#pragma once

#include "FormDecoding.h"

#include <QByteArray>
#include <QHttpServer>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>

// A scripted app server on a loopback address. It records every request and
// answers from its script; a request without a scripted answer gets a 404.
class FakeAppServer
{
public:
    struct Request
    {
        QString method;
        QString path;             // decoded
        QByteArray rawTarget;     // path and query exactly as sent
        zvhttp::Variables query;  // decoded
        zvhttp::Variables form;   // decoded form body
        QByteArray body;
        QByteArray contentType;

        QString var(const QString &name) const;
        bool has(const QString &name) const;
    };
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };
    using Script = std::function<Answer(const Request &)>;

    FakeAppServer();
    // Listens on address:port; false if that fails.
    bool listen(const QString &address, quint16 port = 8080);

    void on(const QString &method, const QString &path, Script script);
    void on(const QString &method, const QString &path, const Answer &answer);
    void clear();

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QString &path) const;
    // Waits until count requests have arrived or the time is up.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // The envelope: {code, msg, result}.
    static Answer ok(const QJsonValue &result = QJsonValue::Null);
    static Answer fail(const QString &msg, const QJsonValue &code = 0);
    static Answer raw(const QByteArray &body, int status = 200, const QByteArray &type = "application/json");

private:
    struct Rule
    {
        QString method;
        QString path;
        Script script;
    };
    QHttpServer m_server;
    QList<Rule> m_rules;
    QList<Request> m_requests;
};
