/*
 * Logs in with a digest, which m_digest holds until the reply so that the new user can be
 * completed with it before being shared and stored.
 */
#include "commands/xtgl/UserLoginCommand.h"

#include "tools/AccountStore.h"
#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "vo/UserVO.h"

#include <QJsonObject>

void UserLoginCommand::execute(UserLoginEvent &event)
{
    // A digest in the event wins over the password, so a caller that has only the digest can log
    // in.
    m_digest = event.pwdDigest.isEmpty() ? zv::account::passwordDigest(event.pwd) : event.pwdDigest;
    m_handlerFun = event.handlerFun;
    url = QStringLiteral("accounts/login");
    urlVar.set(QStringLiteral("account"), event.account.trimmed());
    urlVar.set(QStringLiteral("pwd"), m_digest);
    urlVar.set(QStringLiteral("mac"), IM::self()->host_mac());
    ServiceCommand::execute(event);
}

std::shared_ptr<UserVO> UserLoginCommand::userOf(const QJsonValue &result)
{
    if (!result.isObject())
        return nullptr;
    auto user = zv::makeRecord<UserVO>();
    user->copyValue(result.toObject());
    user->setNickname(zv::UriCodec::decodeURI(user->nickname()));
    return user;
}

void UserLoginCommand::loadCompleteHandler(const QJsonValue &result)
{
    // Only a user object logs somebody in.
    const std::shared_ptr<UserVO> user = userOf(result);
    if (!user)
        return;
    // Replaces whatever pwd copyValue may have set with the digest that was sent.
    user->setPwd(m_digest);
    IM::self()->setUserVO(user);
    zv::account::rememberUser(user);
    // Runs last, so the handler finds userVO and the stored account already up to date.
    m_handlerFun();
}
