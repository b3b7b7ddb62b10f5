#pragma once

#include "commands/Command.h"
#include "tools/UriCodec.h"

#include <QJsonValue>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

class QNetworkReply;
class UserVO;

// Base of every request to the app server. A subclass sets url (and preUrl,
// POST, urlVar where needed) in its execute() and then calls this execute().
// The reply envelope is {code, msg, result}; code 1 (number or numeric text)
// is success. A failure shows msg; a body that is not JSON ends silently.
// A network error while the in-house server is in use switches every base
// back to the public server and sends the same request once more. A reply
// body larger than MAX_REPLY_BYTES counts as a network error; its load is
// aborted as soon as that is known.
class ServiceCommand : public Command
{
    Q_OBJECT
public:
    enum class Method { Get, Post };

    static constexpr qint64 MAX_REPLY_BYTES = 8 * 1024 * 1024;

    void execute(BusEvent &event) override;

    static inline const QString DEFAULT_PREFIX = QStringLiteral("/museum/app/museum/");
    static inline const QString APP_PREFIX = QStringLiteral("/museum/app/");
    static inline const QString API_PREFIX = QStringLiteral("/museum/api/museum/");
    static inline const QString CC_PREFIX = QStringLiteral("/museum/web/cc/");

    // Reads code as a whole number, whether it came as a number or as text.
    static int envelopeCode(const QJsonValue &code);

protected:
    virtual void loadComplete(const QByteArray &body);
    void removeListener();
    virtual void loadCompleteHandler(const QJsonValue &result);
    virtual void loadErrorHandler();
    // The request is given up after a network error (no further resend).
    virtual void loadFailedHandler();
    // The request's full address and data, as sent.
    QString requestAddress() const;
    // Ties the request to the user logged in now, and gives that user (null
    // when nobody is logged in). Once the user has logged out, or another
    // has logged in, the answer is dropped unread and a network error sends
    // the request no more.
    std::shared_ptr<UserVO> bindToUser();
    bool userChanged() const;

    Method method = Method::Get;
    QString preUrl = DEFAULT_PREFIX;
    QString url;
    FormVariables urlVar;
    QJsonValue result;

private:
    void send();
    void onFinished();
    void networkError();

    QPointer<QNetworkReply> m_reply;
    bool m_listening = false;
    bool m_bound = false;
    std::shared_ptr<UserVO> m_user;
};
