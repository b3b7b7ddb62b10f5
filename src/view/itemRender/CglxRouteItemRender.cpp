#include "view/itemRender/CglxRouteItemRender.h"

#include "controll/GlobalController.h"
#include "controll/event/ShowPathEvent.h"
#include "tools/InstanceManager.h"
#include "view/itemRender/CglxRouteItemItemRender.h"
#include "vo/CglxLineVO.h"

CglxRouteItemRender::CglxRouteItemRender(std::shared_ptr<CglxLineVO> lineObj, QObject *parent)
    : QObject(parent), m_lineObj(lineObj ? std::move(lineObj) : zv::makeRecord<CglxLineVO>()),
      m_routeId(m_lineObj->id())
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    setTitle(m_lineObj->title());
    const QString base = IM::self()->resourceBaseUrl();
    const bool counted = m_routeId == 0;
    QList<CglxRouteItemItemRender *> stops;
    for (const auto &room : m_lineObj->rooms()) {
        auto *stop = new CglxRouteItemItemRender(this);
        QQmlEngine::setObjectOwnership(stop, QQmlEngine::CppOwnership);
        stop->setPName(room->pointTitle());
        // A stop without a picture shows none rather than the resource base.
        stop->setPIcon(room->icon().isEmpty() ? QString() : base + room->icon());
        stop->setPraise(counted ? room->praise() : -1);
        stops.append(stop);
    }
    m_stops.reset(stops);
}

CglxRouteItemRender::~CglxRouteItemRender() = default;

QList<CglxRouteItemItemRender *> CglxRouteItemRender::stops() const
{
    return m_stops.items();
}

void CglxRouteItemRender::showHandler()
{
    // Closing the menus drops the panel that holds this card; the card is
    // freed later, and what the request needs is copied first.
    const ShowPathEvent::SearchStops rooms = m_lineObj->rooms();
    const int kind = m_routeId == 0 ? -1 : m_routeId;
    BusEvent hide(GlobalController::HIDE_ALL_MENU);
    hide.dispatch();
    ShowPathEvent request(kind, rooms);
    request.dispatch();
}
