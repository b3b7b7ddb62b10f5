/*
 * Sends a join or exit request for the open group on behalf of the bound user. Both kinds share
 * one path and differ in the last url segment and the type field.
 */
#include "commands/hdsq/AddOrexitGroupCommand.h"

#include "tools/InstanceManager.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGroupVO.h"

void AddOrexitGroupCommand::execute(AddOrExitGroupEvent &event)
{
    // Comes before the checks below, so that the callback is in place for the early finish() as
    // well.
    settleWith(event.settled);
    const auto user = bindToUser();
    const auto group = IM::self()->curSelGroupVO();
    const bool join = event.gType == AddOrExitGroupEvent::JOIN;
    if (!user || !group || (!join && event.gType != AddOrExitGroupEvent::EXIT)) {
        finish();
        return;
    }
    m_handler = event.handlerFun;
    m_gType = event.gType;
    method = Method::Post;
    preUrl = APP_PREFIX;
    url = QStringLiteral("community/interestgroup/%1/%2").arg(group->id()).arg(join ? QStringLiteral("join") : QStringLiteral("exit"));
    if (join)
        urlVar.set(QStringLiteral("type"), 0);
    urlVar.set(QStringLiteral("userId"), user->uid());
    ServiceCommand::execute(event);
}

void AddOrexitGroupCommand::loadCompleteHandler(const QJsonValue &)
{
    m_handler(m_gType);
}
