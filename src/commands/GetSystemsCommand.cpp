/*
 * Loads the server's two base addresses and stores them in InstanceManager, where other commands
 * read them.
 */
#include "commands/GetSystemsCommand.h"

#include "tools/InstanceManager.h"
#include "vo/BaseVO.h"

#include <QJsonObject>

void GetSystemsCommand::execute(BusEvent &event)
{
    url = QStringLiteral("systems");
    ServiceCommand::execute(event);
}

GetSystemsCommand::Bases GetSystemsCommand::basesOf(const QJsonValue &result)
{
    const QJsonObject reply = result.toObject();
    // The slash is added whatever the text is: "a/b" becomes "a/b/", and an empty text becomes
    // "/".
    return {BaseVO::toText(reply.value(QStringLiteral("baseUrl"))) + QStringLiteral("/"),
            BaseVO::toText(reply.value(QStringLiteral("resourceBaseUrl"))) + QStringLiteral("/")};
}

void GetSystemsCommand::loadCompleteHandler(const QJsonValue &result)
{
    const Bases bases = basesOf(result);
    IM::self()->setBaseUrl(bases.baseUrl);
    IM::self()->setResourceBaseUrl(bases.resourceBaseUrl);
}
