/*
 * Builds a card's stop lines from a saved route and sends its show and delete requests on the bus,
 * while RouteCardList asks for the routes and makes a card for each. A completed delete comes back
 * as the card's removed() signal, on which the list takes the card out and drops it. A request
 * counter ties each reload to its own answer.
 */
#include "view/itemRender/RouteItemRender.h"

#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/DelRouteLineEvent.h"
#include "controll/event/GetSaveRoutsEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "tools/InstanceManager.h"
#include "view/itemRender/CglxRouteItemItemRender.h"
#include "vo/RoutsItemVO.h"
#include "vo/RoutsVO.h"

// A null route is replaced by an empty record, so the other methods can use m_lineObj without a
// check.
RouteItemRender::RouteItemRender(std::shared_ptr<RoutsVO> lineObj, QObject *parent)
    : QObject(parent), m_lineObj(lineObj ? std::move(lineObj) : zv::makeRecord<RoutsVO>())
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    setTitle(m_lineObj->title());
    const QString base = IM::self()->resourceBaseUrl();
    QList<CglxRouteItemItemRender *> stops;
    for (const auto &item : m_lineObj->list()->items()) {
        // Entries of another type are passed over here and in showHandler alike, so the lines
        // shown match the stops sent.
        const auto *stopVO = qobject_cast<RoutsItemVO *>(item.get());
        if (!stopVO)
            continue;
        auto *stop = new CglxRouteItemItemRender(this);
        QQmlEngine::setObjectOwnership(stop, QQmlEngine::CppOwnership);
        stop->setPName(stopVO->name());
        stop->setPIcon(stopVO->titlePic().isEmpty() ? QString() : base + stopVO->titlePic());
        stop->setPraise(-1);
        stops.append(stop);
    }
    m_stops.reset(stops);
}

RouteItemRender::~RouteItemRender() = default;

QList<CglxRouteItemItemRender *> RouteItemRender::stops() const
{
    return m_stops.items();
}

void RouteItemRender::showHandler()
{
    // Closing the menus drops the panel that holds this card; what the
    // request needs is copied first.
    ShowPathEvent::SavedStops stops;
    for (const auto &item : m_lineObj->list()->items()) {
        if (auto stop = std::dynamic_pointer_cast<RoutsItemVO>(item))
            stops.append(stop);
    }
    const int kind = m_lineObj->id();
    BusEvent hide(GlobalController::HIDE_ALL_MENU);
    hide.dispatch();
    // No callback: a saved route is drawn, not saved again.
    ShowPathEvent request(kind, stops);
    request.dispatch();
}

void RouteItemRender::delHandler()
{
    // Deletion goes by lineId(), whereas showHandler sends id().
    DelRouteLineEvent request(m_lineObj->lineId(), Handler<>(this, [this] { Q_EMIT removed(); }));
    request.dispatch();
}

void RouteCardList::dropAll()
{
    // Outdates a request still under way, so its answer cannot refill the emptied list.
    ++m_request;
    for (RouteItemRender *card : takeAll())
        zv::Lifetime::drop(card);
}

void RouteCardList::reload()
{
    dropAll();
    const int asked = ++m_request;
    GetSaveRoutsEvent request(Handler<GetSaveRoutsEvent::Routes>(m_host, [this, asked](const GetSaveRoutsEvent::Routes &routes) {
        if (asked != m_request)
            return;
        QList<RouteItemRender *> cards;
        for (const auto &route : routes) {
            auto *card = new RouteItemRender(route, m_host);
            connect(card, &RouteItemRender::removed, this, [this, card] {
                // The card may have left the list before its delete is answered, for instance
                // through dropAll; an index of -1 then prevents a second removal and drop.
                const QList<RouteItemRender *> held = items();
                const int at = int(held.indexOf(card));
                if (at >= 0) {
                    removeAt(at);
                    zv::Lifetime::drop(card);
                }
            });
            cards.append(card);
        }
        // The list was emptied before the request, so appending leaves just this answer's cards,
        // in the order of the routes.
        append(cards);
    }));
    request.dispatch();
}
