/*
 * Holds one task for its card and, when pressed, makes it the current task in the shared IM
 * instance.
 */
#include "view/itemRender/xbyx/XbyxTaskItemRender.h"

#include "tools/InstanceManager.h"

XbyxTaskItemRender::XbyxTaskItemRender(std::shared_ptr<GameTaskVO> taskVo, QObject *parent)
    : QObject(parent), m_taskVo(std::move(taskVo))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void XbyxTaskItemRender::press()
{
    IM::self()->setCurSelTaskVO(m_taskVo);
}
