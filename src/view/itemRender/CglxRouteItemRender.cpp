#include "view/itemRender/CglxRouteItemRender.h"

#include "controll/GlobalController.h"
#include "controll/event/ShowPathEvent.h"
#include "tools/InstanceManager.h"
#include "view/itemRender/CglxRouteItemItemRender.h"
#include "vo/BaseVO.h"

#include <QJsonArray>

CglxRouteItemRender::CglxRouteItemRender(const QJsonObject &lineObj, QObject *parent)
    : QObject(parent), m_lineObj(lineObj), m_routeId(BaseVO::toInt(lineObj.value(QStringLiteral("id"))))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    setTitle(BaseVO::toText(lineObj.value(QStringLiteral("title"))));
    const QString base = IM::self()->resourceBaseUrl();
    const bool counted = m_routeId == 0;
    for (const QJsonValue &value : lineObj.value(QStringLiteral("routeRooms")).toArray()) {
        const QJsonObject room = value.toObject();
        auto *stop = new CglxRouteItemItemRender(this);
        QQmlEngine::setObjectOwnership(stop, QQmlEngine::CppOwnership);
        stop->setPName(BaseVO::toText(room.value(QStringLiteral("name"))));
        const QString icon = BaseVO::toText(room.value(QStringLiteral("icon")));
        // A stop without a picture shows none rather than the resource base.
        stop->setPIcon(icon.isEmpty() ? QString() : base + icon);
        stop->setPraise(counted ? BaseVO::toInt(room.value(QStringLiteral("praiseNum"))) : -1);
        m_stops.append(stop);
    }
}

QList<QObject *> CglxRouteItemRender::stopObjects() const
{
    return {m_stops.begin(), m_stops.end()};
}

void CglxRouteItemRender::showHandler()
{
    // Closing the menus drops the panel that holds this card; the card is
    // freed later, and what the request needs is copied first.
    const QJsonArray rooms = m_lineObj.value(QStringLiteral("routeRooms")).toArray();
    const int kind = m_routeId == 0 ? -1 : m_routeId;
    BusEvent hide(GlobalController::HIDE_ALL_MENU);
    hide.dispatch();
    ShowPathEvent request(kind, rooms);
    request.dispatch();
}
