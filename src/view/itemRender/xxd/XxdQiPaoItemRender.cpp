/*
 * Opens a sheet from its bubble on the ring. tapped drops taps outside the open area or on a
 * bubble that isn't selected, then either diverts to the login or stores the sheet and requests
 * its questions.
 */
#include "view/itemRender/xxd/XxdQiPaoItemRender.h"

#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "tools/InstanceManager.h"
#include "view/Carousel.h"
#include "view/TopUiView.h"
#include "vo/UserVO.h"

XxdQiPaoItemRender::XxdQiPaoItemRender(Carousel *ring, QObject *parent) : QObject(parent), m_ring(ring)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void XxdQiPaoItemRender::tapped(bool inOpenArea)
{
    if (!inOpenArea || !m_ring || m_ring->selectedChild() != this || zv::Lifetime::isDropped(this))
        return;
    IM *im = IM::self();
    if (!im->userVO()) {
        TopUiView::loginRedirect(IM::Menu_xxd);
        return;
    }
    // The event carries no sheet, so the choice must be stored before it is dispatched.
    im->setXxdCurSelQiPaoVO(qvo());
    BusEvent request(GlobalController::XXD_GET_QUESTIONS_LIST);
    request.dispatch();
}

void XxdQiPaoItemRender::pressOpenArea()
{
    if (!m_ring)
        return;
    // tapChild takes a slot index, so the bubble looks for the slot that holds it.
    for (int i = 0; i < m_ring->count(); ++i)
        if (m_ring->slotList().at(i)->child() == this)
            m_ring->tapChild(i, true);
}
