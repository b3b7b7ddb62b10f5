#include "commands/PraiseCommand.h"

#include "controll/event/PraiseEvent.h"
#include "tools/InstanceManager.h"
#include "vo/BaseVO.h"
#include "vo/PointVO.h"

void PraiseCommand::execute(BusEvent &event)
{
    auto *request = dynamic_cast<PraiseEvent *>(&event);
    if (!request) {
        finish();
        return;
    }
    m_pointId = request->pointId;
    method = Method::Post;
    url = QStringLiteral("pointinfos/") + QString::number(m_pointId) + QStringLiteral("/praise");
    ServiceCommand::execute(event);
}

void PraiseCommand::loadCompleteHandler(const QJsonValue &result)
{
    if (const auto point = IM::self()->mapPointDic().value(m_pointId))
        point->setPraise(BaseVO::toInt(result));
}
