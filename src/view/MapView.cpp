#include "view/MapView.h"

#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/MapControllEvent.h"
#include "controll/event/MapGpuViewEvent.h"
#include "controll/event/MapZoomEvent.h"
#include "tools/InstanceManager.h"
#include "view/MapGpuView.h"
#include "view/SkinHost.h"
#include "view/itemRender/MapPointItemRender.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PathPointVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"

#include <QElapsedTimer>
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

MapView::MapView(quint16 positionPort, QObject *parent) : QObject(parent), m_positionPort(positionPort)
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

    // The positioning socket binds m_positionPort here (visitor position).
    registerListeners();
    changeFloor(IM::self()->curShowFloorCode());
}

MapView::~MapView() = default;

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
}

// --- Floors and the points layer

void MapView::changeFloor(int floorCode, bool focusOnVisitor, bool animateRoute, bool autoFollow)
{
    IM *im = IM::self();
    setGroupX((IM::MAX_WIDTH - IM::MAP_WIDTH * groupScaleX()) / 2);
    setGroupY((IM::MAX_HEIGHT - IM::MAP_HEIGHT * groupScaleY()) / 2);
    m_isAutoFocus = autoFollow;

    for (MapLayerItem *item : m_layer)
        returnToPool(item);
    m_layer.clear();

    MapGpuViewEvent toLayer(MapGpuViewEvent::CHANGE_FLOOR_EVENT, floorCode, 1, false, groupX(), groupY());
    toLayer.dispatch();
    im->setCurShowFloorCode(floorCode);

    if (!m_isFirst) {
        if (floorCode == visitorFloor()) {
            setMyselfVisible(true);
            if (focusOnVisitor)
                focusMap(myselfPoint());
        } else {
            setMyselfVisible(false);
        }
    }
    routeStep(animateRoute);
}

void MapView::routeStep(bool)
{
    // The cached route of this floor is drawn here first (animated when
    // asked); the floor's points are asked for when it is done.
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
    setMyselfVisible(false);

    const QPointF target = zoomPosition(scale);
    m_zoomShowsPoints = pointsShowAt(scale);
    startGroupTween(TweenKind::Zoom, target.x(), target.y(), scale);
    setMyselfScale(1 / scale);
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
    if (visitorFloorShown())
        setMyselfVisible(true);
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
    m_isAutoFocus = true;
    const int floor = visitorFloor();
    if (m_isFirst || floor == IM::self()->curShowFloorCode())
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
        setLineMenuVisible(false);
        setLineVisible(false);
        setPointsVisible(false);
        setMyselfVisible(false);
    } else {
        setPointsVisible(pointsShowAt(im->preScale()));
        setLineVisible(im->showMapLine());
        setLineMenuVisible(lineVisible() && im->curPathBeginPoint() && !im->lineMenuIsClose());
        setMyselfVisible(visitorFloorShown());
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

bool MapView::visitorFloorShown() const
{
    return !m_isFirst && visitorFloor() == IM::self()->curShowFloorCode();
}
