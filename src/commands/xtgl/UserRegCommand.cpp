/*
 * Handles registration and profile update with one form, choosing by whether userVO is set. The
 * form's values are copied into members because the reply handler needs them, either to log the
 * new user in or to write them into the current one.
 */
#include "commands/xtgl/UserRegCommand.h"

#include "controll/event/xtgl/UserLoginEvent.h"
#include "tools/AccountStore.h"
#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "vo/UserVO.h"

void UserRegCommand::execute(UserRegEvent &event)
{
    if (!event.userVO) {
        finish();
        return;
    }
    // A reference, so clearing the password further down also clears it in the caller's record.
    UserVO &form = *event.userVO;
    m_handlerFun = event.handlerFun;
    m_errHandlerFun = event.errHandlerFun;
    m_nickname = form.nickname();
    m_portrait = form.portrait();
    m_mail = form.mail();
    m_mobile = form.mobile();

    const std::shared_ptr<UserVO> current = IM::self()->userVO();
    // Fixed at sending time; a login or logout before the reply does not change how the reply is
    // handled.
    m_update = static_cast<bool>(current);
    method = Method::Post;
    if (m_update) {
        m_user = current;
        url = QStringLiteral("accounts/") + QString::number(current->uid()) + QStringLiteral("/update");
    } else {
        m_account = form.account().trimmed();
        m_digest = zv::account::passwordDigest(form.pwd());
        // The typed password goes no further than its digest.
        form.setPwd(QString());
        url = QStringLiteral("accounts/register");
        urlVar.set(QStringLiteral("account"), m_account);
        urlVar.set(QStringLiteral("pwd"), m_digest);
    }
    urlVar.set(QStringLiteral("mail"), m_mail);
    urlVar.set(QStringLiteral("mobile"), m_mobile);
    // Only the request carries the encoded nickname; m_nickname stays plain for the user record.
    urlVar.set(QStringLiteral("nickname"), zv::UriCodec::encodeURI(m_nickname));
    if (!m_portrait.isEmpty())
        urlVar.set(QStringLiteral("portrait"), m_portrait);
    ServiceCommand::execute(event);
}

void UserRegCommand::loadCompleteHandler(const QJsonValue &)
{
    if (!m_update) {
        // The success handler is passed on and not called here, so it runs only after the login
        // has succeeded.
        UserLoginEvent login = UserLoginEvent::withDigest(m_account, m_digest, m_handlerFun);
        login.dispatch();
        return;
    }
    // After a logout, or once somebody else logged in, the answer is stale.
    const std::shared_ptr<UserVO> user = IM::self()->userVO();
    if (!user || user != m_user.lock())
        return;
    user->setMail(m_mail);
    user->setMobile(m_mobile);
    user->setNickname(m_nickname);
    user->setPortrait(m_portrait);
    zv::account::updateStoredUser(*user);
    m_handlerFun();
}

void UserRegCommand::loadErrorHandler()
{
    // A failed follow-up login does not come here, since its event is given the success handler
    // only.
    m_errHandlerFun();
}
