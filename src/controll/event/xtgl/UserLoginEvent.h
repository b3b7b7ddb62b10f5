#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

// Logs a user in. pwd is the password as typed; the command turns it into
// its digest at once. The automatic login after a registration passes the
// digest it already made instead (withDigest), so that the plain password
// is not carried further than the registration itself.
class UserLoginEvent : public BusEvent
{
public:
    static inline const QString USER_LOGIN_EVENT = QStringLiteral("UserLoginEvent");

    UserLoginEvent(QString account, QString pwd, Handler<> handler)
        : BusEvent(USER_LOGIN_EVENT), account(std::move(account)), pwd(std::move(pwd)), handlerFun(std::move(handler))
    {
    }

    static UserLoginEvent withDigest(const QString &account, const QString &digest, Handler<> handler)
    {
        UserLoginEvent event(account, QString(), std::move(handler));
        event.pwdDigest = digest;
        return event;
    }

    QString account;
    QString pwd;
    // Set instead of pwd by withDigest.
    QString pwdDigest;
    Handler<> handlerFun;
};
