#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/xtgl/UserLoginEvent.h"
#include "controll/Handler.h"

#include <memory>

class UserVO;

// Logs a user in; on success the user becomes userVO, is stored with its
// digest, and the event's handler runs.
class UserLoginCommand : public CommandFor<UserLoginEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(UserLoginEvent &event) override;

    // The user of a reply, nickname URI-decoded; only a user object makes one.
    static std::shared_ptr<UserVO> userOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    QString m_digest;
    Handler<> m_handlerFun;
};
