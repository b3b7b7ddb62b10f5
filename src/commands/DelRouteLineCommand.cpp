/*
 * Posts the removal of a custom route line for the bound user, or ends at once without one; when
 * the answer has loaded, it lowers the shared route count and calls the requester's handler.
 */
#include "commands/DelRouteLineCommand.h"

#include "tools/InstanceManager.h"
#include "vo/UserVO.h"

void DelRouteLineCommand::execute(DelRouteLineEvent &event)
{
    const std::shared_ptr<UserVO> user = bindToUser();
    if (!user) {
        finish();
        return;
    }
    m_handlerFun = event.handlerFun;
    method = Method::Post;
    url = QStringLiteral("routes/customroute/%1").arg(event.lineId);
    urlVar.set(QStringLiteral("userId"), user->uid());
    ServiceCommand::execute(event);
}

void DelRouteLineCommand::loadCompleteHandler(const QJsonValue &)
{
    IM *im = IM::self();
    im->setXtglLuXianNum(im->xtglLuXianNum() - 1);
    m_handlerFun();
}
