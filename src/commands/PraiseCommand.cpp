/*
 * Posts a praise for one point and writes the count from the answer into the shared point record.
 */
#include "commands/PraiseCommand.h"

#include "tools/InstanceManager.h"
#include "vo/BaseVO.h"
#include "vo/PointVO.h"

void PraiseCommand::execute(PraiseEvent &event)
{
    // Kept because the record is looked up only when the answer arrives.
    m_pointId = event.pointId;
    method = Method::Post;
    url = QStringLiteral("pointinfos/") + QString::number(m_pointId) + QStringLiteral("/praise");
    ServiceCommand::execute(event);
}

void PraiseCommand::loadCompleteHandler(const QJsonValue &result)
{
    if (const auto point = IM::self()->mapPointDic().value(m_pointId))
        point->setPraise(BaseVO::toInt(result));
}
