/*
 * Requests the exhibits of the group in jpVO and takes their picture paths from pics; without jpVO
 * it finishes before send can clear curJpList.
 */
#include "commands/jp/GetJPGroupListCommand.h"

#include "tools/InstanceManager.h"
#include "vo/JpVO.h"

void GetJPGroupListCommand::execute(BusEvent &event)
{
    const auto header = IM::self()->jpVO();
    if (!header) {
        finish();
        return;
    }
    send(event, QStringLiteral("exhibits/exhibitGroup/") + QString::number(header->id()) + QStringLiteral("/exhibitList"));
}

void GetJPGroupListCommand::loadCompleteHandler(const QJsonValue &result)
{
    fill(result, Pictures::Pics);
}
