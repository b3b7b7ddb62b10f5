/*
 * Keeps a theme's number and title and turns a click into a task-list request.
 */
#include "view/itemRender/xbyx/XbyxTypeBtnItemRender.h"

#include "controll/event/xbyx/GetXbyxTaskListByTypeEvent.h"
#include "tools/InstanceManager.h"

XbyxTypeBtnItemRender::XbyxTypeBtnItemRender(int typeID, QString typeTitle, QObject *parent)
    : QObject(parent), m_typeID(typeID), m_typeTitle(std::move(typeTitle))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void XbyxTypeBtnItemRender::click()
{
    // The listed type is read at the moment of the click, so the button keeps no selected state of
    // its own.
    if (m_typeID == IM::self()->curXbyxType())
        return;
    GetXbyxTaskListByTypeEvent request(GetXbyxTaskListByTypeEvent::GET_XBYX_TASK_LSIT_BY_TYPE, m_typeID);
    request.dispatch();
}
