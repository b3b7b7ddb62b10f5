#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/xtgl/ChangePswEvent.h"

#include <memory>

class UserVO;

// Changes the logged-in user's password; on success the new digest replaces
// the old one in userVO and in the credential store.
class ChangePswCommand : public CommandFor<ChangePswEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(ChangePswEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    QString m_newDigest;
    std::weak_ptr<UserVO> m_user;
};
