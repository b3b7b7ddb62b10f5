/*
 * Requests one page of interest groups, sized and numbered by the event, and gives the handler one
 * filled record per row of the reply.
 */
#include "commands/hdsq/GetGroupListCommand.h"

#include "tools/UserCentre.h"
#include "vo/hdsq/HdsqGroupVO.h"

#include <QJsonObject>

void GetGroupListCommand::execute(GetGroupListEvent &event)
{
    m_handler = event.handlerFun;
    preUrl = APP_PREFIX;
    // GetGroupContentListCommand uses the same constant when it lists groups instead of posts, so
    // a change of the path reaches both.
    url = GROUPS_PATH;
    urlVar.set(QStringLiteral("pagesize"), event.pageSize);
    urlVar.set(QStringLiteral("currentpage"), event.curPageNum);
    ServiceCommand::execute(event);
}

GetGroupListEvent::Groups GetGroupListCommand::groupsOf(const QJsonValue &result)
{
    GetGroupListEvent::Groups groups;
    for (const QJsonValue &row : zv::userCentre::rowsOf(result.toObject().value(QStringLiteral("data")))) {
        auto group = zv::makeRecord<HdsqGroupVO>();
        group->copyValue(row.toObject());
        groups.append(group);
    }
    return groups;
}

void GetGroupListCommand::loadCompleteHandler(const QJsonValue &result)
{
    m_handler(groupsOf(result));
}
