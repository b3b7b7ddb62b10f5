#include "commands/ShowAreaInfoCommand.h"

#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "vo/AreaTipVO.h"

#include <QJsonObject>

void ShowAreaInfoCommand::execute(ShowAreaInfoEvent &event)
{
    if (!AreaTipVO::isAskable(event.curAreaId)) {
        finish();
        return;
    }
    // The area id comes from a datagram: it travels as one encoded path segment.
    preUrl = APP_PREFIX;
    url = QStringLiteral("message/") + QString::fromLatin1(zv::UriCodec::encodeComponent(event.curAreaId));
    m_areaId = event.curAreaId;
    IM::self()->setCurAreaId(m_areaId);
    ServiceCommand::execute(event);
}

std::shared_ptr<AreaTipVO> ShowAreaInfoCommand::tipOf(const QJsonValue &result)
{
    // Null (or anything else) means no message.
    if (!result.isObject())
        return nullptr;
    auto tip = zv::makeRecord<AreaTipVO>();
    tip->copyValue(result.toObject());
    return tip;
}

void ShowAreaInfoCommand::loadCompleteHandler(const QJsonValue &result)
{
    IM *im = IM::self();
    // The visitor has entered another area since: this message is not theirs.
    if (im->curAreaId() != m_areaId)
        return;
    im->setCurAreaTipNum(0);
    im->setCurAreaTip(nullptr);
    const std::shared_ptr<AreaTipVO> tip = tipOf(result);
    if (!tip)
        return;
    im->setCurAreaTip(tip);
    im->setCurAreaTipNum(1);
}
