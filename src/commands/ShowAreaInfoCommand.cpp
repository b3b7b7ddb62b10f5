#include "commands/ShowAreaInfoCommand.h"

#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "vo/AreaTipVO.h"

#include <QJsonObject>

void ShowAreaInfoCommand::execute(ShowAreaInfoEvent &event)
{
    if (!isAskable(event.curAreaId)) {
        finish();
        return;
    }
    // The area id comes from a datagram: it travels as one encoded path segment.
    preUrl = APP_PREFIX;
    url = QStringLiteral("message/") + QString::fromLatin1(zv::UriCodec::encodeComponent(event.curAreaId));
    IM::self()->setCurAreaId(event.curAreaId);
    ServiceCommand::execute(event);
}

bool ShowAreaInfoCommand::isAskable(const QString &areaId)
{
    return !areaId.isEmpty() && areaId != QLatin1String(".") && areaId != QLatin1String("..");
}

void ShowAreaInfoCommand::loadCompleteHandler(const QJsonValue &result)
{
    IM *im = IM::self();
    im->setCurAreaTipNum(0);
    im->setCurAreaTip(nullptr);
    // Only a message object makes a message; null (or anything else) means none.
    if (!result.isObject())
        return;
    auto tip = zv::makeRecord<AreaTipVO>();
    tip->copyValue(result.toObject());
    im->setCurAreaTip(tip);
    im->setCurAreaTipNum(1);
}
