/*
 * Posts a route text for the logged-in user and runs the caller's handler once the server has
 * accepted it.
 */
#include "commands/SaveRouteCommand.h"

#include "vo/UserVO.h"

void SaveRouteCommand::execute(SaveRouteEvent &event)
{
    const std::shared_ptr<UserVO> user = bindToUser();
    if (!user) {
        finish();
        return;
    }
    m_handlerFun = event.handlerFun;
    method = Method::Post;
    url = QStringLiteral("routes/customroute");
    urlVar.set(QStringLiteral("routs"), event.routs);
    urlVar.set(QStringLiteral("userId"), user->uid());
    urlVar.set(QStringLiteral("routeName"), zv::UriCodec::encodeURI(ROUTE_NAME));
    ServiceCommand::execute(event);
}

// The result is not read: the base class gets here only with code 1.
void SaveRouteCommand::loadCompleteHandler(const QJsonValue &)
{
    m_handlerFun();
}
