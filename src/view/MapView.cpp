#include "view/MapView.h"

#include "controll/EventBus.h"
#include "controll/event/CloseCurSenceEvent.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/MapControllEvent.h"
#include "controll/event/MapGpuViewEvent.h"
#include "tools/InstanceManager.h"
#include "tools/AlertQueue.h"
#include "view/MapExhibitHost.h"
#include "view/MapLineMenu.h"
#include "view/MapPositioning.h"
#include "view/MapRouteLayer.h"
#include "view/SkinHost.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "view/itemRender/yycx/YycxMapItemRender.h"
#include "vo/MyselfMapPointVO.h"

#include <QMetaProperty>
#include <QQuickItem>

MapView::MapView(quint16 positionPort, QObject *parent, FrameClock *routeClock)
    : QObject(parent), m_positionPort(positionPort)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    // The positioning socket binds here, before the first floor is shown.
    m_positioning = new MapPositioning(positionPort, this);
    m_route = new MapRouteLayer(routeClock, this);
    m_viewport = new MapViewport(this);
    m_points = new MapPointsLayer(this);
    m_detail = new MapDetailDispatch(this);
    m_detail->setViewHost(new MapExhibitHost(this, this));
    connectPositioning();
    connectRoute();
    connectViewport();
    connectPoints();
    // A found target ends the game: the hunt icon opens the hunt again.
    connect(m_detail, &MapDetailDispatch::huntEnded, this, [this] { setIconXbAlpha(ICON_ON); });
    registerListeners();
    changeFloor(IM::self()->curShowFloorCode());
}

MapView::~MapView()
{
    // The route's frames and delay stop before the view's members go.
    delete m_route;
    m_route = nullptr;
}

// --- Wiring the parts

void MapView::connectNotify(const QMetaMethod &signal)
{
    // A part's field shown by the view notifies through the view once
    // something observes the view's copy (a binding of the skin, a test), and
    // costs nothing before.
    const int index = signal.methodIndex();
    if (!m_viewport || m_relayed.contains(index))
        return;
    const QMetaObject *own = metaObject();
    for (int i = own->propertyOffset(); i < own->propertyCount(); ++i) {
        const QMetaProperty field = own->property(i);
        if (field.notifySignalIndex() != index)
            continue;
        for (QObject *part : {static_cast<QObject *>(m_viewport), static_cast<QObject *>(m_detail)}) {
            const int held = part->metaObject()->indexOfProperty(field.name());
            if (held < 0)
                continue;
            connect(part, part->metaObject()->property(held).notifySignal(), this, signal);
            m_relayed.insert(index);
            return;
        }
    }
}

void MapView::connectPositioning()
{
    connect(m_positioning, &MapPositioning::floorRequested, this,
            [this](int floorCode) { changeFloor(floorCode, true, false, true); });
}

void MapView::connectRoute()
{
    connect(m_route, &MapRouteLayer::floorChangeRequested, this,
            [this](int floorCode, bool focus, bool animate, bool autoFollow) {
                changeFloor(floorCode, focus, animate, autoFollow);
            });
    connect(m_route, &MapRouteLayer::focusRequested, this, [this](const QPointF &at) { m_viewport->focusMap(at); });
    connect(m_route, &MapRouteLayer::pointFocusRequested, this, &MapView::focusMarker);
    connect(m_route, &MapRouteLayer::pointsLayerHideRequested, this, [this] { setPointsVisible(false); });
    connect(m_route, &MapRouteLayer::pointsLayerShowRequested, this, [this] { setPointsVisible(true); });
    connect(m_route, &MapRouteLayer::floorInfoRequested, this, [] {
        GetFloorInfoEvent request(GetFloorInfoEvent::GET_FLOOR_INFO, IM::self()->curShowFloorCode());
        request.dispatch();
    });
}

void MapView::connectViewport()
{
    m_positioning->followScreen(m_viewport);
    connect(m_viewport, &MapViewport::pointsVisibilityRequested, this, &MapView::setPointsVisible);
    connect(m_viewport, &MapViewport::zoomStarted, this, [this] {
        MySelfEffectItemRender *marker = m_positioning->marker();
        marker->endMove();
        marker->setShown(false);
    });
    // The visitor's marker keeps its size on screen: 1 / the last zoom's
    // scale, whether the zoom tweened or a snap landed on its level.
    connect(IM::self(), &IM::zoomScaleChanged, this, [this] {
        if (const double scale = IM::self()->zoomScale(); scale > 0)
            m_positioning->marker()->setMarkerScale(1 / scale);
    });
    connect(m_viewport, &MapViewport::zoomEnded, this, [this] {
        if (m_positioning->visitorOnShownFloor())
            m_positioning->marker()->setShown(true);
    });
}

void MapView::connectPoints()
{
    connect(m_points, &MapPointsLayer::focusRequested, this, [this](const QPointF &at) { m_viewport->focusMap(at); });
    // A session bubble counts down on the screen only while it can be seen.
    auto follow = [this] { updateBubblesOnScreen(); };
    for (auto changed : {&MapViewport::groupXChanged, &MapViewport::groupYChanged, &MapViewport::groupScaleXChanged})
        connect(m_viewport, changed, this, follow);
    connect(m_points, &MapPointsLayer::contentChanged, this, follow);
    connect(IM::self(), &IM::stageHeightChanged, this, follow);
    connect(IM::self(), &IM::mapScaleChanged, this, follow);
}

void MapView::updateBubblesOnScreen()
{
    const QSizeF screen(IM::MAX_WIDTH, IM::self()->stageHeight());
    for (YycxMapItemRender *bubble : m_points->bubbles())
        bubble->setOnScreen(m_viewport->overlapsScreen(bubble->box(), screen));
}

void MapView::registerListeners()
{
    EventBus &bus = EventBus::instance();
    bus.listenAs<MapControllEvent>(MapControllEvent::MAP_CONTROLL, this, [this](const MapControllEvent &event) {
        mapControllHandler(event.controllType, event.targetObj);
    });
    // A located exhibit: its floor, then its marker.
    bus.listenAs<GetFloorInfoEvent>(GetFloorInfoEvent::CHANGE_FLOOR, this, [this](const GetFloorInfoEvent &event) {
        changeFloor(event.floorCode, false, true, true);
        focusMarker(IM::self()->curShowTip());
    });
    bus.listenAs<MapGpuViewEvent>(MapGpuViewEvent::MOVE_GROUP_EVENT, this, [this](const MapGpuViewEvent &event) {
        panHandler(event.x, event.y, event.isMove);
    });
    bus.listen(CloseCurSenceEvent::CLOSE_CUR_SENCE, this, [this](BusEvent &) { closeScene(); });
}

void MapView::skinCompleted(QQuickItem *mapGroup, QQuickItem *pointsLayer, QQuickItem *skinRoot)
{
    if (!mapGroup || !pointsLayer || !skinRoot)
        return;
    SkinHost &host = SkinHost::instance();
    // Once per skin: the parts go with the skin that holds them.
    if (host.skinOf(m_route))
        return;
    // The line lies under the markers, the visitor's marker over them, and
    // the line menu over the map, outside the map group.
    if (QQuickItem *line = host.present(m_route, mapGroup)) {
        line->stackBefore(pointsLayer);
        // The pins mark a route's first and last stop, which are points: they
        // stand over the markers (same place, the route layer fills the group).
        for (const QString &name : {QStringLiteral("beginPoint"), QStringLiteral("endPoint")}) {
            if (QQuickItem *pin = SkinHost::findItem(line, name))
                pin->setParentItem(mapGroup);
        }
    }
    host.present(m_positioning->marker(), mapGroup);
    // The line menu's skin is made when the menu first shows: the first
    // frame does without it.
    MapLineMenu *menu = m_route->lineMenu();
    QPointer<QQuickItem> root = skinRoot;
    auto presentMenu = [menu, root] {
        SkinHost &skins = SkinHost::instance();
        if (root && menu->shown() && !skins.skinOf(menu))
            skins.present(menu, root);
    };
    connect(menu, &MapLineMenu::shownChanged, skinRoot, presentMenu);
    presentMenu();
}

// --- Floors

void MapView::changeFloor(int floorCode, bool focusOnVisitor, bool animateRoute, bool autoFollow)
{
    m_viewport->centre();
    m_positioning->setAutoFollow(autoFollow);
    m_points->clear();

    MapGpuViewEvent toLayer(MapGpuViewEvent::CHANGE_FLOOR_EVENT, floorCode, 1, false, groupX(), groupY());
    toLayer.dispatch();
    IM::self()->setCurShowFloorCode(floorCode);

    if (m_positioning->showMarkerForFloor(floorCode) && focusOnVisitor)
        m_viewport->focusMap(myselfPoint());
    // The floor's cached route is drawn first; its points are asked for
    // when the drawing is done, or at once without a route.
    m_route->drawFloor(floorCode, animateRoute);
}

void MapView::floorBarToggle()
{
    setFloorBarOpen(!floorBarOpen());
}

void MapView::floorButtonHandler(int floorCode)
{
    changeFloor(floorCode, false, true, false);
}

void MapView::focusMarker(int pointId)
{
    if (const auto at = m_points->markerPlace(pointId))
        m_viewport->focusMap(*at);
}

// --- The visitor

int MapView::visitorFloor() const
{
    const auto position = IM::self()->mySelfPos();
    return position ? position->AreaMapId() : 0;
}

QPointF MapView::myselfPoint() const
{
    return m_positioning->marker()->position();
}

void MapView::mapControllHandler(int type, const std::optional<QPointF> &target)
{
    if (type == 0) {
        m_viewport->focusMap(target ? *target : myselfPoint());
        return;
    }
    if (type != 1)
        return;
    m_positioning->setAutoFollow(true);
    const int floor = visitorFloor();
    if (m_positioning->isFirst() || floor == IM::self()->curShowFloorCode())
        m_viewport->focusMap(myselfPoint());
    else
        changeFloor(floor, true, true, true);
}

// --- Pan and taps on the map

void MapView::panHandler(double x, double y, bool isMove)
{
    IM *im = IM::self();
    if (isMove) {
        // A drag step closes the bubble and hides what lies over the map.
        if (im->curShowTip() != 0) {
            im->setCurShowTip(0);
            m_points->depthMap();
        }
        m_route->panStarted();
        setPointsVisible(false);
        m_positioning->marker()->setShown(false);
    } else {
        setPointsVisible(MapViewport::pointsShowAt(im->preScale()));
        m_route->panEnded();
        m_positioning->marker()->setShown(m_positioning->visitorOnShownFloor());
    }
    m_viewport->panTo(x, y);
}

void MapView::mapPressHandler()
{
    IM::self()->setMapDrag(true);
}

void MapView::mapReleaseHandler()
{
    IM::self()->setMapDrag(false);
}

void MapView::mapClickHandler()
{
    IM *im = IM::self();
    // The tap that opened a bubble does not close it again.
    if (!im->qiPaoEffStart())
        im->setCurShowTip(0);
}

// --- The scene over the map

void MapView::closeScene()
{
    m_detail->removeKanXue();
    m_detail->setXbyxPanelShown(false);
    // The line menu hides; a running route animation draws the rest at once.
    m_route->closeScene();
    m_detail->closeJinPinScene();
}

// --- The icon filters

namespace {

// One filter icon: on shows its points at full opacity, off dims it.
template <typename GetAlpha, typename SetAlpha, typename SetFlag>
void toggleFilter(GetAlpha alpha, SetAlpha setAlpha, SetFlag setFlag)
{
    if (alpha() != MapView::ICON_ON) {
        setAlpha(MapView::ICON_ON);
        setFlag(true);
    } else {
        setAlpha(MapView::ICON_OFF);
        setFlag(false);
    }
}

} // namespace

void MapView::iconXbHandler()
{
    IM *im = IM::self();
    if (im->curXbyxBeginId() > 0) {
        toggleFilter([this] { return iconXbAlpha(); }, [this](double a) { setIconXbAlpha(a); },
                     [im](bool on) { im->setShowXbIcon(on); });
        return;
    }
    // No game: the icon opens the hunt, which works inside the building only.
    if (!im->isIn()) {
        AlertQueue::show(HUNT_NEEDS_WIFI);
        return;
    }
    im->setCurMenuName(IM::Menu_xbyx);
    im->setCurMenuLev(2);
}

void MapView::iconBbHandler()
{
    IM *im = IM::self();
    toggleFilter([this] { return iconBbAlpha(); }, [this](double a) { setIconBbAlpha(a); },
                 [im](bool on) { im->setShowBbIcon(on); });
}

void MapView::iconJpHandler()
{
    IM *im = IM::self();
    toggleFilter([this] { return iconJpAlpha(); }, [this](double a) { setIconJpAlpha(a); },
                 [im](bool on) { im->setShowJpIcon(on); });
}

void MapView::iconSpHandler()
{
    IM *im = IM::self();
    toggleFilter([this] { return iconSpAlpha(); }, [this](double a) { setIconSpAlpha(a); },
                 [im](bool on) { im->setShowSpIcon(on); });
}
