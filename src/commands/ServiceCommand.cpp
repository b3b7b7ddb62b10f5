/*
 * Sends a command's request and leads the reply to one of the handlers. execute() starts send(),
 * and onFinished() goes on to networkError() or loadComplete(). send() reads method, preUrl, url
 * and urlVar at once, so a subclass must set them before it calls execute(). m_listening is true
 * only while an answer is wanted; a reply that finishes after removeListener() is ignored.
 */
#include "commands/ServiceCommand.h"

#include "commands/Network.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "vo/BaseVO.h"
#include "vo/UserVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cmath>

// Fractions are cut off: 1, " 1 " and 1.9 all give 1. Text that is no number, a boolean or a
// missing code gives 0, which counts as failure.
int ServiceCommand::envelopeCode(const QJsonValue &code)
{
    double value = zv::NaN;
    if (code.isDouble()) {
        value = code.toDouble();
    } else if (code.isString()) {
        bool ok = false;
        value = code.toString().trimmed().toDouble(&ok);
        if (!ok)
            value = zv::NaN;
    }
    // Tested before the cast, because converting a double that does not fit an int is undefined;
    // 2e9 lies just below the int limit of 2147483647.
    if (!std::isfinite(value) || std::abs(value) > 2e9)
        return 0;
    return static_cast<int>(std::trunc(value));
}

void ServiceCommand::execute(BusEvent &)
{
    m_listening = true;
    send();
}

QString ServiceCommand::requestAddress() const
{
    return IM::self()->APP_SERVER_URL() + preUrl + url;
}

std::shared_ptr<UserVO> ServiceCommand::bindToUser()
{
    m_bound = true;
    m_user = IM::self()->userVO();
    return m_user;
}

bool ServiceCommand::userChanged() const
{
    // Pointers are compared, not user ids, so a new record for the same user also counts as a
    // change. A request that was never bound does not change.
    return m_bound && IM::self()->userVO() != m_user;
}

void ServiceCommand::send()
{
    QByteArray address = requestAddress().toUtf8();
    const QByteArray data = urlVar.encoded();
    // Only a GET carries the variables in its address: fCode=3 is added as ?fCode=3, or as
    // &fCode=3 when url already has a query. A POST sends them as its body.
    if (method == Method::Get && !data.isEmpty())
        address += (address.contains('?') ? '&' : '?') + data;
    QNetworkRequest request(QUrl::fromEncoded(address));
    // Qt does not follow a redirect by itself here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = nullptr;
    if (method == Method::Post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = zv::network().post(request, data);
    } else {
        reply = zv::network().get(request);
    }
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &ServiceCommand::onFinished);
    zv::limitReplySize(reply, MAX_REPLY_BYTES);
}

void ServiceCommand::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // The reply is the sender of the signal being handled, so it must not be deleted at once; it
    // stays readable until control is back in the event loop.
    reply->deleteLater();
    m_reply = nullptr;
    if (!m_listening)
        return;
    // An HTTP error status counts as a failure to reach the server.
    if (reply->error() != QNetworkReply::NoError) {
        networkError();
        return;
    }
    loadComplete(reply->readAll());
}

void ServiceCommand::networkError()
{
    IM *im = IM::self();
    if (im->isIn()) {
        // send() builds the address anew, so the repeat uses the bases as they are after the
        // switch. m_listening stays true for it, and the switch happens even if a changed user
        // stops the repeat.
        im->switchToPublicServer();
        if (!userChanged()) {
            send();
            return;
        }
    }
    removeListener();
    loadFailedHandler();
    finish();
}

void ServiceCommand::removeListener()
{
    m_listening = false;
}

void ServiceCommand::loadComplete(const QByteArray &body)
{
    removeListener();
    if (userChanged()) {
        finish();
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull()) {
        finish();
        return;
    }
    const QJsonObject envelope = doc.isObject() ? doc.object() : QJsonObject();
    // The member holds the whole document, while the handler gets only the envelope's result
    // field. An array document leaves the envelope empty, so its code is 0 and it fails.
    result = doc.isObject() ? QJsonValue(envelope) : QJsonValue(doc.array());
    if (envelopeCode(envelope.value(QStringLiteral("code"))) == 1) {
        loadCompleteHandler(envelope.value(QStringLiteral("result")));
    } else {
        AlertQueue::show(BaseVO::toText(envelope.value(QStringLiteral("msg"))));
        loadErrorHandler();
    }
    finish();
}

void ServiceCommand::loadCompleteHandler(const QJsonValue &) {}

void ServiceCommand::loadErrorHandler() {}

void ServiceCommand::loadFailedHandler() {}
