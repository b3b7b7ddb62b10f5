#include "view/MapView.h"

#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/CloseCurSenceEvent.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/GetPointInfosEvent.h"
#include "controll/event/MapControllEvent.h"
#include "controll/event/MapGpuViewEvent.h"
#include "controll/event/MapZoomEvent.h"
#include "controll/event/ShowTipSceEvent.h"
#include "platform/Platform.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "view/DetailViewHost.h"
#include "view/MapGpuView.h"
#include "view/MapLineMenu.h"
#include "view/MapPositioning.h"
#include "view/MapRouteLayer.h"
#include "view/SkinHost.h"
#include "view/itemRender/MapPointItemRender.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "vo/BaseVO.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PathPointVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <algorithm>
#include <cmath>

namespace {

bool sameScale(double a, double b)
{
    return std::abs(a - b) <= MapView::SCALE_TOLERANCE;
}

// The points layer shows only at these two scales.
bool pointsShowAt(double scale)
{
    return sameScale(scale, 1) || sameScale(scale, 0.75);
}

double validScale(double scale)
{
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace

MapView::MapView(quint16 positionPort, QObject *parent, FrameClock *routeClock)
    : QObject(parent), m_positionPort(positionPort)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    m_clock = monotonicMs;
    m_pinchTimer.setSingleShot(true);
    connect(&m_pinchTimer, &QTimer::timeout, this, &MapView::snapTimerElapsed);

    m_groupTween = new QParallelAnimationGroup(this);
    m_tweenX = new QPropertyAnimation(this, "groupX", m_groupTween);
    m_tweenY = new QPropertyAnimation(this, "groupY", m_groupTween);
    m_tweenScaleX = new QPropertyAnimation(this, "groupScaleX", m_groupTween);
    m_tweenScaleY = new QPropertyAnimation(this, "groupScaleY", m_groupTween);
    for (QPropertyAnimation *animation : {m_tweenX, m_tweenY, m_tweenScaleX, m_tweenScaleY}) {
        animation->setDuration(TWEEN_MS);
        animation->setEasingCurve(MapGpuView::TWEEN_EASING);
        m_groupTween->addAnimation(animation);
    }
    connect(m_groupTween, &QAbstractAnimation::finished, this, &MapView::tweenFinished);

    m_nullHost = std::make_unique<NullDetailViewHost>();
    m_detailHost = m_nullHost.get();

    // The positioning socket binds here, before the first floor is shown.
    m_positioning = new MapPositioning(positionPort, this);
    m_route = new MapRouteLayer(routeClock, this);
    connectPositioning();
    connectRoute();
    registerListeners();
    changeFloor(IM::self()->curShowFloorCode());
}

MapView::~MapView()
{
    // The route's frames and delay stop before the view's members go.
    delete m_route;
    m_route = nullptr;
}

void MapView::setDetailViewHost(DetailViewHost *host)
{
    m_detailHost = host ? host : m_nullHost.get();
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
    connect(m_route, &MapRouteLayer::focusRequested, this, [this](const QPointF &at) { focusMap(at); });
    connect(m_route, &MapRouteLayer::pointFocusRequested, this, [this](int pointId) {
        if (MapPointItemRender *marker = m_mapItemDic.value(pointId))
            focusMap(QPointF(marker->markerX(), marker->markerY()));
    });
    connect(m_route, &MapRouteLayer::pointsLayerHideRequested, this, [this] { setPointsVisible(false); });
    connect(m_route, &MapRouteLayer::pointsLayerShowRequested, this, [this] { setPointsVisible(true); });
    connect(m_route, &MapRouteLayer::floorInfoRequested, this, &MapView::requestFloorPoints);
}

void MapView::skinCompleted(QQuickItem *mapGroup, QQuickItem *pointsLayer, QQuickItem *skinRoot)
{
    if (!mapGroup || !pointsLayer || !skinRoot)
        return;
    m_pointsLayerItem = pointsLayer;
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
    host.present(m_route->lineMenu(), skinRoot);
}

void MapView::registerListeners()
{
    EventBus &bus = EventBus::instance();
    bus.listen(MapZoomEvent::ZOOM_MAP, this, [this](BusEvent &e) { zoomMap(static_cast<MapZoomEvent &>(e).zoomLev); });
    bus.listen(MapControllEvent::MAP_CONTROLL, this, [this](BusEvent &e) {
        const auto &event = static_cast<MapControllEvent &>(e);
        mapControllHandler(event.controllType, event.targetObj);
    });
    bus.listen(GetFloorInfoEvent::GET_FLOOR_INFO_OVER, this,
               [this](BusEvent &e) { floorPointsHandler(static_cast<GetFloorInfoEvent &>(e).floorInfoArr); });
    bus.listen(GetFloorInfoEvent::CHANGE_FLOOR, this,
               [this](BusEvent &e) { locatedExhibitHandler(static_cast<GetFloorInfoEvent &>(e).floorCode); });
    bus.listen(GlobalController::SHOW_XBYX_MAP_ICON_Ok, this, [this](BusEvent &) { huntTargetsHandler(true); });
    bus.listen(GlobalController::DEPTH_ONE_POINT, this,
               [this](BusEvent &e) { raiseHandler(e.data.value<QObject *>()); });
    bus.listen(MapGpuViewEvent::MOVE_GROUP_EVENT, this, [this](BusEvent &e) {
        const auto &event = static_cast<MapGpuViewEvent &>(e);
        groupMovedHandler(event.x, event.y, event.isMove);
    });
    bus.listen(CloseCurSenceEvent::CLOSE_CUR_SENCE, this, [this](BusEvent &) { closeScene(); });
    bus.listen(ShowTipSceEvent::SHOW_TIP_SCE, this, [this](BusEvent &e) { showTipSceHandler(e); });
    bus.listen(GetPointInfosEvent::GET_POINT_INFOS_COMPLETE, this, [this](BusEvent &e) { detailHandler(e); });
    bus.listen(CHECK_GAME_OK, this, [this](BusEvent &e) { checkResultHandler(e.data); });
}

// --- Floors and the points layer

void MapView::changeFloor(int floorCode, bool focusOnVisitor, bool animateRoute, bool autoFollow)
{
    IM *im = IM::self();
    setGroupX((IM::MAX_WIDTH - IM::MAP_WIDTH * groupScaleX()) / 2);
    setGroupY((IM::MAX_HEIGHT - IM::MAP_HEIGHT * groupScaleY()) / 2);
    m_positioning->setAutoFollow(autoFollow);

    for (MapLayerItem *item : m_layer)
        returnToPool(item);
    m_layer.clear();

    MapGpuViewEvent toLayer(MapGpuViewEvent::CHANGE_FLOOR_EVENT, floorCode, 1, false, groupX(), groupY());
    toLayer.dispatch();
    im->setCurShowFloorCode(floorCode);

    if (m_positioning->showMarkerForFloor(floorCode) && focusOnVisitor)
        focusMap(myselfPoint());
    // The floor's cached route is drawn first; its points are asked for
    // when the drawing is done, or at once without a route.
    m_route->drawFloor(floorCode, animateRoute);
}

void MapView::requestFloorPoints()
{
    GetFloorInfoEvent request(GetFloorInfoEvent::GET_FLOOR_INFO, IM::self()->curShowFloorCode());
    request.dispatch();
}

void MapView::requestBookingBubbles()
{
    // The booking bubbles of the shown floor are asked for here.
}

void MapView::floorPointsHandler(const QList<std::shared_ptr<PointVO>> &points)
{
    returnMarkersWhere([](const MapPointItemRender *marker) {
        return !marker->pointInfo() || marker->pointInfo()->type() != 3;
    });
    huntTargetsHandler(false);

    m_mapItemDic.clear();
    m_mapItemDic.reserve(points.size());
    m_layer.reserve(m_layer.size() + static_cast<size_t>(points.size()));
    for (const auto &point : points) {
        MapPointItemRender *marker = takeMarker();
        marker->setPointInfo(point);
        addToLayer(marker);
        m_mapItemDic.insert(point->id(), marker);
    }

    const int tip = IM::self()->curShowTip();
    if (tip != 0) {
        if (MapPointItemRender *marker = m_mapItemDic.value(tip))
            focusMap(QPointF(marker->markerX(), marker->markerY()));
    }
    requestBookingBubbles();
}

void MapView::locatedExhibitHandler(int floorCode)
{
    changeFloor(floorCode, false, true, true);
    if (MapPointItemRender *marker = m_mapItemDic.value(IM::self()->curShowTip()))
        focusMap(QPointF(marker->markerX(), marker->markerY()));
}

void MapView::huntTargetsHandler(bool sortAfter)
{
    returnMarkersWhere([](const MapPointItemRender *marker) {
        return marker->pointInfo() && marker->pointInfo()->type() == 3;
    });
    IM *im = IM::self();
    const auto targets = im->curXbyxMapPointVec();
    if (im->curXbyxBeginId() <= 0 || !targets)
        return;
    m_xbyxItemVec.clear();
    const int floor = im->curShowFloorCode();
    for (const auto &record : targets->items()) {
        auto target = std::dynamic_pointer_cast<PointVO>(record);
        if (!target || target->floorCode() != floor)
            continue;
        MapPointItemRender *marker = takeMarker();
        marker->setPointInfo(target);
        addToLayer(marker);
        m_xbyxItemVec.append(marker);
    }
    if (sortAfter)
        depthMap();
}

void MapView::raiseHandler(QObject *object)
{
    auto it = std::find_if(m_layer.begin(), m_layer.end(), [object](MapLayerItem *item) { return item == object; });
    if (it == m_layer.end())
        return;
    const size_t from = static_cast<size_t>(it - m_layer.begin());
    MapLayerItem *item = *it;
    m_layer.erase(it);
    m_layer.push_back(item);
    renumberLayer(from);
}

void MapView::depthMap()
{
    std::stable_sort(m_layer.begin(), m_layer.end(), [](const MapLayerItem *a, const MapLayerItem *b) {
        const int ka = a->depthKey();
        const int kb = b->depthKey();
        if (ka != kb)
            return ka < kb;
        return a->layerY() < b->layerY();
    });
    renumberLayer();
}

void MapView::addToLayer(MapLayerItem *item)
{
    m_layer.push_back(item);
    item->setLayerZ(static_cast<int>(m_layer.size() - 1));
    item->setOnLayer(true);
}

void MapView::returnToPool(MapLayerItem *item)
{
    item->setOnLayer(false);
    if (item->isPointMarker())
        m_pointDic.push_back(static_cast<MapPointItemRender *>(item));
    else
        m_yycxPointDic.push_back(item);
}

void MapView::returnMarkersWhere(const std::function<bool(const MapPointItemRender *)> &which)
{
    size_t kept = 0;
    size_t firstMoved = m_layer.size();
    for (size_t i = 0; i < m_layer.size(); ++i) {
        MapLayerItem *item = m_layer[i];
        if (item->isPointMarker() && which(static_cast<MapPointItemRender *>(item))) {
            returnToPool(item);
            firstMoved = std::min(firstMoved, i);
        } else {
            m_layer[kept++] = item;
        }
    }
    m_layer.resize(kept);
    renumberLayer(firstMoved);
}

void MapView::renumberLayer(size_t from)
{
    for (size_t i = from; i < m_layer.size(); ++i)
        m_layer[i]->setLayerZ(static_cast<int>(i));
}

MapPointItemRender *MapView::takeMarker()
{
    if (!m_pointDic.empty()) {
        MapPointItemRender *marker = m_pointDic.back();
        m_pointDic.pop_back();
        return marker;
    }
    auto *marker = new MapPointItemRender(this);
    if (QQuickItem *layer = pointsLayerItem())
        SkinHost::instance().present(marker, layer);
    return marker;
}

QQuickItem *MapView::pointsLayerItem()
{
    if (!m_pointsLayerItem)
        m_pointsLayerItem = SkinHost::instance().partOf(this, QStringLiteral("mapControll"));
    return m_pointsLayerItem;
}

// --- Zoom, pinch and focus

double MapView::stageScaleX() const
{
    return validScale(IM::self()->appScaleX());
}

double MapView::stageScaleY() const
{
    return validScale(IM::self()->appScaleY());
}

QPointF MapView::zoomPosition(double scale) const
{
    const double w = IM::MAX_WIDTH;
    const double h = IM::MAX_HEIGHT;
    const double p = validScale(IM::self()->preScale());
    const double kx = stageScaleX();
    const double ky = stageScaleY();
    // The view's centre point on the screen, scaled about the screen's
    // centre, and back into the view's coordinates.
    const QPointF onScreen((groupX() + w / 2) * kx, (groupY() + h / 2) * ky);
    const QPointF scaled(w / 2 + (onScreen.x() - w / 2) / p * scale, h / 2 + (onScreen.y() - h / 2) / p * scale);
    const QPointF inView(scaled.x() / kx, scaled.y() / ky);
    return {inView.x() - w / 2, inView.y() - h / 2};
}

void MapView::zoomMap(double scale)
{
    if (!std::isfinite(scale) || scale <= 0)
        return;
    if (sameScale(groupScaleX(), scale)) {
        settleScale(scale);
        return;
    }
    IM *im = IM::self();
    // A zoom still under way lands first, so that the formula starts from
    // a position that belongs to preScale; a focus stops where it stands.
    completeZoomTween();
    m_groupTween->stop();
    m_pinchListening = false;
    setPointsVisible(false);
    MySelfEffectItemRender *marker = m_positioning->marker();
    marker->endMove();
    marker->setShown(false);

    const QPointF target = zoomPosition(scale);
    m_zoomShowsPoints = pointsShowAt(scale);
    startGroupTween(TweenKind::Zoom, target.x(), target.y(), scale);
    marker->setMarkerScale(1 / scale);
    im->setPreScale(scale);
    im->setZoomScale(scale);

    MapGpuViewEvent toLayer(MapGpuViewEvent::ZOOM_MAP_EVENT, 1, scale, false, target.x(), target.y());
    toLayer.dispatch();
}

void MapView::settleScale(double scale)
{
    // Within rounding of the scale asked for: take it exactly, at once.
    if (groupScaleX() == scale && groupScaleY() == scale)
        return;
    setGroupScaleX(scale);
    setGroupScaleY(scale);
    IM::self()->setPreScale(scale);
    MapGpuViewEvent toLayer(MapGpuViewEvent::ZOOM_MAP_EVENT, 1, scale, true, groupX(), groupY());
    toLayer.dispatch();
}

void MapView::zoomEnd(bool showPoints)
{
    if (m_positioning->visitorOnShownFloor())
        m_positioning->marker()->setShown(true);
    setPointsVisible(showPoints);
    m_pinchListening = true;
}

void MapView::pinchStep(double factor)
{
    if (!m_pinchListening || !std::isfinite(factor) || factor <= 0)
        return;
    const double scale = groupScaleX() * factor;
    if (!std::isfinite(scale) || scale <= 0)
        return;
    IM *im = IM::self();
    setPointsVisible(false);
    im->setMapDrag(false);
    // The picture's tween stops with this step; the group's stops with it.
    m_groupTween->stop();
    m_tweenKind = TweenKind::None;

    setGroupScaleX(scale);
    setGroupScaleY(scale);
    const QPointF target = zoomPosition(scale);
    setGroupX(target.x());
    setGroupY(target.y());
    MapGpuViewEvent toLayer(MapGpuViewEvent::ZOOM_MAP_EVENT, 1, scale, true, target.x(), target.y());
    toLayer.dispatch();
    im->setPreScale(scale);
    armSnap();
}

void MapView::wheelPinch(double angleDeltaY)
{
    // One notch (120) zooms by 2^(1/8).
    pinchStep(std::exp2(angleDeltaY / 960.0));
}

void MapView::gestureZoomOver()
{
    IM *im = IM::self();
    const double c = groupScaleX();
    const double eps = SCALE_TOLERANCE;
    int level = 3;
    if (c > im->preScale() + eps) {
        level = c > 0.75 + eps ? 3 : c > 0.5 + eps ? 2 : c > 0.25 + eps ? 1 : 0;
    } else {
        level = c < 0.5 - eps ? 0 : c < 0.75 - eps ? 1 : c < 1 - eps ? 2 : 3;
    }
    const double scale = ZOOM_SCALES[level];
    im->setZoomLev(level);
    if (sameScale(c, scale)) {
        settleScale(scale);
        if (pointsShowAt(scale))
            setPointsVisible(true);
        return;
    }
    zoomMap(scale);
}

void MapView::armSnap()
{
    // Each step pushes the snap back; the timer is not re-armed per step.
    m_snapArmed = true;
    m_snapDeadline = now() + PINCH_DELAY_MS;
    if (!m_pinchTimer.isActive())
        m_pinchTimer.start(PINCH_DELAY_MS);
}

void MapView::snapTimerElapsed()
{
    if (!m_snapArmed)
        return;
    const qint64 left = m_snapDeadline - now();
    if (left > 0) {
        m_pinchTimer.start(static_cast<int>(left));
        return;
    }
    m_pinchTimer.stop();
    m_snapArmed = false;
    gestureZoomOver();
}

void MapView::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(monotonicMs);
}

qint64 MapView::now() const
{
    return m_clock();
}

void MapView::focusMap(const std::optional<QPointF> &target)
{
    if (!target)
        return;
    // A zoom under way lands first: its end restores the pinch and the
    // points, and the picture takes the same scale.
    completeZoomTween();
    const double k = groupScaleX();
    const double x = IM::MAX_WIDTH / 2 - target->x() * k;
    const double y = IM::MAX_HEIGHT / 2 - target->y() * k;
    m_groupTween->stop();
    m_focusTarget = *target;
    startGroupTween(TweenKind::Focus, x, y, k);
    MapGpuViewEvent toLayer(MapGpuViewEvent::MOVE_MAP_EVENT, 1, 1, false, x, y);
    toLayer.dispatch();
}

void MapView::compassHandler(const QPointF &target)
{
    if (m_compassNum == 0) {
        m_compassNum = 1;
        MapControllEvent again(0, target);
        again.dispatch();
    } else {
        m_compassNum = 0;
    }
}

void MapView::mapControllHandler(int type, const std::optional<QPointF> &target)
{
    if (type == 0) {
        focusMap(target ? *target : myselfPoint());
        return;
    }
    if (type != 1)
        return;
    m_positioning->setAutoFollow(true);
    const int floor = visitorFloor();
    if (m_positioning->isFirst() || floor == IM::self()->curShowFloorCode())
        focusMap(myselfPoint());
    else
        changeFloor(floor, true, true, true);
}

QAbstractAnimation *MapView::groupTween() const
{
    return m_groupTween;
}

void MapView::startGroupTween(TweenKind kind, double x, double y, double scale)
{
    m_tweenKind = kind;
    m_tweenX->setStartValue(groupX());
    m_tweenX->setEndValue(x);
    m_tweenY->setStartValue(groupY());
    m_tweenY->setEndValue(y);
    m_tweenScaleX->setStartValue(groupScaleX());
    m_tweenScaleX->setEndValue(scale);
    m_tweenScaleY->setStartValue(groupScaleY());
    m_tweenScaleY->setEndValue(scale);
    m_groupTween->start();
}

void MapView::completeZoomTween()
{
    if (m_tweenKind != TweenKind::Zoom || m_groupTween->state() != QAbstractAnimation::Running)
        return;
    // Jumping to the end runs the zoom's end step; the picture lands with it.
    m_groupTween->setCurrentTime(m_groupTween->totalDuration());
    MapGpuViewEvent toLayer(MapGpuViewEvent::ZOOM_MAP_EVENT, 1, groupScaleX(), true, groupX(), groupY());
    toLayer.dispatch();
}

void MapView::tweenFinished()
{
    const TweenKind kind = m_tweenKind;
    m_tweenKind = TweenKind::None;
    if (kind == TweenKind::Zoom)
        zoomEnd(m_zoomShowsPoints);
    else if (kind == TweenKind::Focus)
        compassHandler(m_focusTarget);
}

// --- Pan and the floor bar

void MapView::groupMovedHandler(double x, double y, bool isMove)
{
    IM *im = IM::self();
    if (isMove) {
        if (im->curShowTip() != 0) {
            im->setCurShowTip(0);
            depthMap();
        }
        m_route->panStarted();
        setPointsVisible(false);
        m_positioning->marker()->setShown(false);
    } else {
        setPointsVisible(pointsShowAt(im->preScale()));
        m_route->panEnded();
        m_positioning->marker()->setShown(m_positioning->visitorOnShownFloor());
    }
    setGroupX(x);
    setGroupY(y);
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

void MapView::floorBarToggle()
{
    setFloorBarOpen(!floorBarOpen());
}

void MapView::floorButtonHandler(int floorCode)
{
    changeFloor(floorCode, false, true, false);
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

// --- The scene over the map

void MapView::removeKanXue()
{
    m_detailHost->removeKanXue();
}

void MapView::removeJinPin()
{
    m_detailHost->removeJinPin();
}

void MapView::closeScene()
{
    removeKanXue();
    setXbyxPanelShown(false);
    // The line menu hides; a running route animation draws the rest at once.
    m_route->closeScene();

    if (!m_detailHost->hasJinPin())
        return;
    IM *im = IM::self();
    const int stage = im->curJpSelIndex();
    if (stage != 0 && !m_detailHost->jinPinOnSingleExhibit()) {
        // The featured view steps back one stage and the scene stays.
        im->setCurJpSelIndex(stage == 3 || stage == 4 ? 2 : 0);
        im->setCurMenuLev(-1);
        m_detailHost->jinPinCloseWebPage();
    } else {
        removeJinPin();
    }
}

// --- Point details

void MapView::showTipSceHandler(const BusEvent &event)
{
    const auto *tip = dynamic_cast<const ShowTipSceEvent *>(&event);
    if (!tip || !tip->pointVO)
        return;
    GetPointInfosEvent request(tip->isYhss ? GetPointInfosEvent::GET_YHSS_SEARCH_BACK
                                           : GetPointInfosEvent::GET_POINT_INFOS_EVENT,
                               tip->pointVO);
    request.dispatch();
}

void MapView::detailHandler(const BusEvent &event)
{
    const auto *answer = dynamic_cast<const GetPointInfosEvent *>(&event);
    if (!answer || !answer->pointVO)
        return;
    const std::shared_ptr<PointVO> point = answer->pointVO;
    const QJsonObject detail = answer->result.toObject();
    switch (point->type()) {
    case 0:
        showKanXueDetail(point, detail);
        break;
    case 1:
        showJinPinDetail(point, detail, true);
        break;
    case 8:
        showJinPinDetail(point, detail, false);
        break;
    case 2:
        openWebLink(detail);
        break;
    case 3:
        showHuntCheck(point, detail);
        break;
    default:
        break;
    }
}

void MapView::showKanXueDetail(const std::shared_ptr<PointVO> &point, const QJsonObject &detail)
{
    const QString base = IM::self()->resourceBaseUrl();
    KanXueDetail d;
    d.pointVO = point;
    // The study pictures: two pages, and a question page when a third is sent.
    const QJsonArray study = detail.value(QStringLiteral("androidStudyPics")).toArray();
    if (study.size() > 0)
        d.xuePic_1 = BaseVO::toText(study.at(0));
    if (study.size() > 1)
        d.xuePic_2 = BaseVO::toText(study.at(1));
    d.haveQuestion = study.size() >= 3;
    if (d.haveQuestion)
        d.xuePic_3 = BaseVO::toText(study.at(2));

    // The look side: the AR picture, else the video, else the pictures.
    const QString ar = BaseVO::toText(detail.value(QStringLiteral("androidLookVideoAr")));
    const QString video = BaseVO::toText(detail.value(QStringLiteral("lookVideo")));
    const QJsonValue lookPics = detail.value(QStringLiteral("androidLookPics"));
    if (!ar.isEmpty()) {
        d.isVideoXue = true;
        d.isVideoAr = true;
        d.videoArSource = base + ar;
    } else if (!video.isEmpty()) {
        d.isVideoXue = true;
        QString path = video;
        // The player streams the .flv file of the same name.
        const qsizetype mp4 = path.indexOf(QLatin1String(".mp4"));
        if (mp4 >= 0)
            path.replace(mp4, 4, QStringLiteral(".flv"));
        d.videoSource = base + path;
        d.videoTitle = BaseVO::toText(detail.value(QStringLiteral("specimenName")));
    } else if (lookPics.isArray() && !lookPics.toArray().isEmpty()) {
        d.picArr = lookPics.toArray();
    }
    m_detailHost->showKanXue(d);
}

void MapView::showJinPinDetail(const std::shared_ptr<PointVO> &point, const QJsonObject &detail, bool specimen)
{
    IM *im = IM::self();
    if (specimen) {
        // The single exhibit the featured view opens on, at its page.
        auto exhibit = zv::makeRecord<JpListVO>();
        exhibit->copyValue(detail);
        exhibit->setPicList(JpListVO::pathsOf(exhibit->pics()));
        exhibit->setEid(BaseVO::toInt(detail.value(QStringLiteral("id"))));
        im->setCurYhssThumVO(exhibit);
        im->setCurJpSelIndex(2);
    }
    auto header = zv::makeRecord<JpVO>();
    header->setId(BaseVO::toInt(detail.value(QStringLiteral("id"))));
    header->setIntroduce(BaseVO::toText(detail.value(QStringLiteral("introduce"))));
    header->setPic(BaseVO::toText(detail.value(QStringLiteral("pic"))));
    header->setTitle(BaseVO::toText(detail.value(QStringLiteral("title"))));
    header->setName(point->title());
    header->setPoint(point);
    im->setJpVO(header);
    m_detailHost->showJinPin(specimen);
    im->setCurMenuLev(-1);
}

void MapView::openWebLink(const QJsonObject &detail)
{
    // Only web addresses leave the app: a link from the server could name
    // anything the system knows how to open.
    const QUrl url(BaseVO::toText(detail.value(QStringLiteral("url"))), QUrl::StrictMode);
    if (!isWebUrl(url)) {
        qWarning().noquote() << QStringLiteral("map: not opening a web link that is not an http(s) address");
        return;
    }
    Platform *platform = Platform::current();
    if (platform && platform->urlOpener)
        platform->urlOpener->open(url);
}

void MapView::showHuntCheck(const std::shared_ptr<PointVO> &point, const QJsonObject &detail)
{
    IM::self()->setCurMenuLev(0);
    m_curXbyxVO = point;
    setXbyxTitle(BaseVO::toText(detail.value(QStringLiteral("summary"))));
    setXbyxPanelShown(true);
}

// --- The hunt check panel

void MapView::xbyxCloseHandler()
{
    setXbyxPanelShown(false);
}

void MapView::xbyxConfirmHandler()
{
    if (!IM::self()->userVO()) {
        AlertQueue::show(LOGIN_FIRST);
        return;
    }
    setXbyxPanelShown(false);
}

void MapView::checkResultHandler(const QVariant &data)
{
    if (data.toInt() == 1)
        setSuccessShown(true);
    else
        setErrShown(true);
}

void MapView::successImgHandler()
{
    // The find ends the game.
    setSuccessShown(false);
    IM *im = IM::self();
    im->setCurXbyxBeginId(0);
    im->setShowXbIcon(false);
    setIconXbAlpha(ICON_ON);
}

void MapView::errImgHandler()
{
    setErrShown(false);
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
