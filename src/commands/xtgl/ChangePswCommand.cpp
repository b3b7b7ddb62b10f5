/*
 * Sends the current digest with the new one and changes the user only after success. m_newDigest
 * and m_user carry the request's data over to the reply.
 */
#include "commands/xtgl/ChangePswCommand.h"

#include "tools/AccountStore.h"
#include "tools/InstanceManager.h"
#include "vo/UserVO.h"

void ChangePswCommand::execute(ChangePswEvent &event)
{
    const std::shared_ptr<UserVO> user = IM::self()->userVO();
    if (!user) {
        finish();
        return;
    }
    m_user = user;
    m_newDigest = zv::account::passwordDigest(event.psw);
    method = Method::Post;
    url = QStringLiteral("accounts/") + QString::number(user->uid()) + QStringLiteral("/changePwd");
    urlVar.set(QStringLiteral("srcPwd"), user->pwd());
    urlVar.set(QStringLiteral("newPwd"), m_newDigest);
    ServiceCommand::execute(event);
}

void ChangePswCommand::loadCompleteHandler(const QJsonValue &)
{
    // After a logout, or once somebody else logged in, the answer is stale.
    const std::shared_ptr<UserVO> user = IM::self()->userVO();
    // Compares objects, not uids: a fresh login to the same account creates another UserVO and so
    // also makes the answer stale.
    if (!user || user != m_user.lock())
        return;
    user->setPwd(m_newDigest);
    zv::account::rememberUser(user);
}
