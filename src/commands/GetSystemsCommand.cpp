#include "commands/GetSystemsCommand.h"

#include "tools/InstanceManager.h"
#include "vo/BaseVO.h"

#include <QJsonObject>

void GetSystemsCommand::execute(BusEvent &event)
{
    url = QStringLiteral("systems");
    ServiceCommand::execute(event);
}

void GetSystemsCommand::loadCompleteHandler(const QJsonValue &result)
{
    const QJsonObject reply = result.toObject();
    IM::self()->setBaseUrl(BaseVO::toText(reply.value(QStringLiteral("baseUrl"))) + QStringLiteral("/"));
    IM::self()->setResourceBaseUrl(BaseVO::toText(reply.value(QStringLiteral("resourceBaseUrl"))) + QStringLiteral("/"));
}
