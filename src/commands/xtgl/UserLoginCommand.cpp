#include "commands/xtgl/UserLoginCommand.h"

#include "controll/event/xtgl/UserLoginEvent.h"
#include "tools/AccountStore.h"
#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "vo/UserVO.h"

#include <QJsonObject>

void UserLoginCommand::execute(BusEvent &event)
{
    auto *login = dynamic_cast<UserLoginEvent *>(&event);
    if (!login) {
        finish();
        return;
    }
    m_digest = login->pwdDigest.isEmpty() ? zv::account::passwordDigest(login->pwd) : login->pwdDigest;
    m_handlerFun = login->handlerFun;
    url = QStringLiteral("accounts/login");
    urlVar.set(QStringLiteral("account"), login->account.trimmed());
    urlVar.set(QStringLiteral("pwd"), m_digest);
    urlVar.set(QStringLiteral("mac"), IM::self()->host_mac());
    ServiceCommand::execute(event);
}

void UserLoginCommand::loadCompleteHandler(const QJsonValue &result)
{
    // Only a user object logs somebody in.
    if (!result.isObject())
        return;
    auto user = zv::makeRecord<UserVO>();
    user->copyValue(result.toObject());
    user->setNickname(zv::UriCodec::decodeURI(user->nickname()));
    user->setPwd(m_digest);
    IM::self()->setUserVO(user);
    zv::account::rememberUser(user);
    m_handlerFun();
}
