/*
 * Requests the portraits of the specimen event.bid and fills curJpList from the reply, taking each
 * record's picture paths from image.
 */
#include "commands/jp/GetBiaoBengXieZhengCommand.h"

#include "tools/InstanceManager.h"

void GetBiaoBengXieZhengCommand::execute(GetBiaoBengXieZhengEvent &event)
{
    IM::self()->setIsShowBiaoBenXieZheng(true);
    send(event, QStringLiteral("specimens/") + QString::number(event.bid) + QStringLiteral("/portraits"));
}

void GetBiaoBengXieZhengCommand::loadCompleteHandler(const QJsonValue &result)
{
    fill(result, Pictures::Image);
}
