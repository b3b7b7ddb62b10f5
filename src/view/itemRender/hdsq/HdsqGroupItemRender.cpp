/*
 * Turns a group record into picture addresses for the list and, on a tap, makes that group the
 * current one in the shared IM instance.
 */
#include "view/itemRender/hdsq/HdsqGroupItemRender.h"

#include "controll/Lifetime.h"
#include "tools/InstanceManager.h"
#include "tools/MediaUrl.h"

HdsqGroupItemRender::HdsqGroupItemRender(QObject *parent) : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void HdsqGroupItemRender::setRecord(std::shared_ptr<HdsqGroupVO> record)
{
    setTitlePicUrl(record ? zv::mediaUrl(record->titlePic()) : QString());
    setPortraitUrl(record ? zv::mediaUrl(record->portrait()) : QString());
    // Comes last because the move empties record, which the two address lines still read.
    setVo(std::move(record));
}

void HdsqGroupItemRender::tap()
{
    if (vo() && !zv::Lifetime::isDropped(this))
        IM::self()->setCurSelGroupVO(vo());
}
