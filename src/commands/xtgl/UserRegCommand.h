#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/xtgl/UserRegEvent.h"
#include "controll/Handler.h"

#include <memory>

class UserVO;

// Registers a new user when nobody is logged in (then logs the new user in),
// or else updates the profile of the logged-in user.
class UserRegCommand : public CommandFor<UserRegEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(UserRegEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
    void loadErrorHandler() override;

private:
    bool m_update = false;
    QString m_account;
    QString m_digest;
    QString m_nickname;
    QString m_portrait;
    QString m_mail;
    QString m_mobile;
    // The user whose profile is updated; an answer for anyone else is ignored.
    std::weak_ptr<UserVO> m_user;
    Handler<> m_handlerFun;
    Handler<> m_errHandlerFun;
};
