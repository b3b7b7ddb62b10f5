#include "commands/ShowAreaInfoCommand.h"

#include "controll/event/ShowAreaInfoEvent.h"
#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "vo/AreaTipVO.h"

#include <QJsonObject>

void ShowAreaInfoCommand::execute(BusEvent &event)
{
    auto *request = dynamic_cast<ShowAreaInfoEvent *>(&event);
    if (!request || !AreaTipVO::isAskable(request->curAreaId)) {
        finish();
        return;
    }
    // The area id comes from a datagram: it travels as one encoded path segment.
    preUrl = APP_PREFIX;
    url = QStringLiteral("message/") + QString::fromLatin1(zv::UriCodec::encodeComponent(request->curAreaId));
    m_areaId = request->curAreaId;
    IM::self()->setCurAreaId(m_areaId);
    ServiceCommand::execute(event);
}

void ShowAreaInfoCommand::loadCompleteHandler(const QJsonValue &result)
{
    IM *im = IM::self();
    // The visitor has entered another area since: this message is not theirs.
    if (im->curAreaId() != m_areaId)
        return;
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
