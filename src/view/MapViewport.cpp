/*
 * Moves and scales the map group by three routes that share its position and scale fields. A zoom
 * or a focus runs one group tween, and m_tweenKind tells tweenFinished which end step to run;
 * pinch steps and pans write the fields directly. Each pinch step arms a delayed snap, which picks
 * a zoom level and goes back through zoomMap or settleScale. Position changes by zoom are worked
 * out relative to preScale in InstanceManager, so it must be updated only after zoomPosition has
 * been called. Zooms, pinch steps and focuses are also dispatched to the image layer, so that both
 * move together.
 */
#include "view/MapViewport.h"

#include "controll/EventBus.h"
#include "controll/event/MapControllEvent.h"
#include "controll/event/MapGpuViewEvent.h"
#include "controll/event/MapZoomEvent.h"
#include "tools/InstanceManager.h"
#include "view/MapGpuView.h"

#include <QElapsedTimer>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <cmath>

namespace {

// The tolerance is inclusive: 0.9999995 and 1 differ by 5e-7 and count as equal, while 0.99999 and
// 1 do not.
bool sameScale(double a, double b)
{
    return std::abs(a - b) <= MapViewport::SCALE_TOLERANCE;
}

// zoomPosition divides by the result, so a zero, negative or non-finite scale is replaced by 1.
double validScale(double scale)
{
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

// The count starts at the first call, so only the difference between two readings means anything.
qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

void tellImageLayer(const QString &type, double scale, bool isAutoScale, double x, double y)
{
    MapGpuViewEvent toLayer(type, 1, scale, isAutoScale, x, y);
    toLayer.dispatch();
}

} // namespace

MapViewport::MapViewport(QObject *parent) : QObject(parent), m_clock(monotonicMs)
{
    m_pinchTimer.setSingleShot(true);
    connect(&m_pinchTimer, &QTimer::timeout, this, &MapViewport::snapTimerElapsed);

    m_groupTween = new QParallelAnimationGroup(this);
    // QPropertyAnimation finds its property by this name at run time, so renaming a field in the
    // header needs the string changed too; the compiler will not notice.
    m_tweenX = new QPropertyAnimation(this, "groupX", m_groupTween);
    m_tweenY = new QPropertyAnimation(this, "groupY", m_groupTween);
    m_tweenScaleX = new QPropertyAnimation(this, "groupScaleX", m_groupTween);
    m_tweenScaleY = new QPropertyAnimation(this, "groupScaleY", m_groupTween);
    for (QPropertyAnimation *animation : {m_tweenX, m_tweenY, m_tweenScaleX, m_tweenScaleY}) {
        animation->setDuration(TWEEN_MS);
        animation->setEasingCurve(MapGpuView::TWEEN_EASING);
        m_groupTween->addAnimation(animation);
    }
    connect(m_groupTween, &QAbstractAnimation::finished, this, &MapViewport::tweenFinished);
    MapGpuView::followStageHeight(this, m_tweenY);

    EventBus::instance().listenAs<MapZoomEvent>(MapZoomEvent::ZOOM_MAP, this,
                                                [this](const MapZoomEvent &e) { zoomMap(e.zoomLev); });
}

bool MapViewport::pointsShowAt(double scale)
{
    return sameScale(scale, 1) || sameScale(scale, 0.75);
}

// Edges that only touch do not overlap. For example, left 100 and right 200 at scale 0.5 with the
// group at x -80 become -30 and 20, which reaches into the screen.
bool MapViewport::overlapsScreen(const QRectF &inGroup, const QPointF &groupPos, double groupScale,
                                 const QSizeF &screen)
{
    const double x1 = groupPos.x() + inGroup.left() * groupScale;
    const double x2 = groupPos.x() + inGroup.right() * groupScale;
    const double y1 = groupPos.y() + inGroup.top() * groupScale;
    const double y2 = groupPos.y() + inGroup.bottom() * groupScale;
    // Tested before the comparisons, since NaN would make the results of min and max depend on
    // argument order.
    for (double edge : {x1, x2, y1, y2}) {
        if (!std::isfinite(edge))
            return false;
    }
    return std::max(x1, x2) > 0 && std::min(x1, x2) < screen.width() && std::max(y1, y2) > 0
           && std::min(y1, y2) < screen.height();
}

// Writes the fields at once, with no tween and no event to the image layer. A map larger than the
// view gets a negative position: at twice the view's width, x is minus half that width.
void MapViewport::centre()
{
    setGroupX((IM::MAX_WIDTH - IM::MAP_WIDTH * groupScaleX()) / 2);
    setGroupY((IM::self()->stageHeight() - IM::MAP_HEIGHT * groupScaleY()) / 2);
}

// --- Zoom

QPointF MapViewport::zoomPosition(double scale) const
{
    IM *im = IM::self();
    const double w = IM::MAX_WIDTH;
    const double h = im->stageHeight();
    const double p = validScale(im->preScale());
    // The view fills the stage, scaled to the screen by one factor.
    const double k = MapGpuView::stageScale();
    // The view's centre point on the screen, scaled about the screen's
    // centre, and back into the view's coordinates.
    const QPointF onScreen((groupX() + w / 2) * k, (groupY() + h / 2) * k);
    // Dividing by the last scale and multiplying by the new one keeps the point at the screen's
    // centre in place. With k = 1, groupX -400 and preScale 1, a scale of 0.5 gives -200; a scale
    // equal to preScale gives the present position back.
    const QPointF scaled(w / 2 + (onScreen.x() - w / 2) / p * scale, h / 2 + (onScreen.y() - h / 2) / p * scale);
    const QPointF inView(scaled.x() / k, scaled.y() / k);
    return {inView.x() - w / 2, inView.y() - h / 2};
}

void MapViewport::zoomMap(double scale)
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
    // Stopping short of the end does not emit finished, so an interrupted focus runs no compass
    // step.
    m_groupTween->stop();
    // Pinch steps are ignored until zoomEnd. This has to follow completeZoomTween, whose end step
    // turns listening on again.
    m_pinchListening = false;
    Q_EMIT pointsVisibilityRequested(false);
    Q_EMIT zoomStarted(scale);

    // Must be computed before setPreScale below, because the formula needs the scale that the
    // present position belongs to.
    const QPointF target = zoomPosition(scale);
    m_zoomShowsPoints = pointsShowAt(scale);
    startGroupTween(TweenKind::Zoom, target.x(), target.y(), scale);
    im->setPreScale(scale);
    im->setZoomScale(scale);
    tellImageLayer(MapGpuViewEvent::ZOOM_MAP_EVENT, scale, false, target.x(), target.y());
}

void MapViewport::settleScale(double scale)
{
    // Landing on a level is that level's zoom, tween or none: the last
    // zoom's scale is the level's.
    IM *im = IM::self();
    im->setZoomScale(scale);
    // Within rounding of the scale asked for: take it exactly, at once.
    if (groupScaleX() == scale && groupScaleY() == scale)
        return;
    setGroupScaleX(scale);
    setGroupScaleY(scale);
    im->setPreScale(scale);
    tellImageLayer(MapGpuViewEvent::ZOOM_MAP_EVENT, scale, true, groupX(), groupY());
}

// The end step of a zoom tween, reached through tweenFinished; it undoes the pinch lock set in
// zoomMap.
void MapViewport::zoomEnd(bool showPoints)
{
    Q_EMIT zoomEnded();
    Q_EMIT pointsVisibilityRequested(showPoints);
    m_pinchListening = true;
}

// --- Pinch and snap

void MapViewport::pinchStep(double factor)
{
    if (!m_pinchListening || !std::isfinite(factor) || factor <= 0)
        return;
    const double scale = groupScaleX() * factor;
    if (!std::isfinite(scale) || scale <= 0)
        return;
    // From here the step is applied directly, without a tween. Each one builds on the last: with a
    // stage scale of 1, going from 1 to 0.8 takes groupX from -400 to -320, and then 0.8 to 0.4
    // takes it to -160.
    IM *im = IM::self();
    Q_EMIT pointsVisibilityRequested(false);
    im->setMapDrag(false);
    // The picture's tween stops with this step; the group's stops with it.
    m_groupTween->stop();
    m_tweenKind = TweenKind::None;

    setGroupScaleX(scale);
    setGroupScaleY(scale);
    const QPointF target = zoomPosition(scale);
    setGroupX(target.x());
    setGroupY(target.y());
    tellImageLayer(MapGpuViewEvent::ZOOM_MAP_EVENT, scale, true, target.x(), target.y());
    // Set only after zoomPosition has used the old value; the next step then starts from this
    // scale.
    im->setPreScale(scale);
    armSnap();
}

// Turning back undoes a notch, as the factors are reciprocal: 120 gives about 1.09 and -120 about
// 0.917.
void MapViewport::wheelPinch(double angleDeltaY)
{
    // One notch (120) zooms by 2^(1/8).
    pinchStep(std::exp2(angleDeltaY / 960.0));
}

// Above preScale the next level up is chosen, otherwise the next level down, within 0.25 to 1. A
// scale of 0.6 goes to level 2 (0.75) when preScale is 0.5, and to level 1 (0.5) when preScale is
// 0.6. The tolerance keeps 0.4999999 at level 1 instead of dropping it to level 0.
void MapViewport::gestureZoomOver()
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
        // No tween runs on this path, so zoomEnd will not bring back the points that pinchStep
        // hid.
        if (pointsShowAt(scale))
            Q_EMIT pointsVisibilityRequested(true);
        return;
    }
    zoomMap(scale);
}

// With steps at 0 and 150 ms the timer fires at 200, finds the deadline at 350 and starts again
// for the remaining 150.
void MapViewport::armSnap()
{
    // Each step pushes the snap back; the timer is not re-armed per step.
    m_snapArmed = true;
    m_snapDeadline = now() + PINCH_DELAY_MS;
    if (!m_pinchTimer.isActive())
        m_pinchTimer.start(PINCH_DELAY_MS);
}

void MapViewport::snapTimerElapsed()
{
    if (!m_snapArmed)
        return;
    const qint64 left = m_snapDeadline - now();
    if (left > 0) {
        m_pinchTimer.start(static_cast<int>(left));
        return;
    }
    // A direct call may arrive by an injected clock while the real timer is still running;
    // stopping it prevents a second firing.
    m_pinchTimer.stop();
    m_snapArmed = false;
    gestureZoomOver();
}

// An empty function falls back to the real clock, since calling an empty std::function throws. The
// deadline is a reading of the clock in force when it was armed, so change clocks while no snap is
// pending.
void MapViewport::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(monotonicMs);
}

qint64 MapViewport::now() const
{
    return m_clock();
}

// --- Focus

void MapViewport::focusMap(const std::optional<QPointF> &target)
{
    if (!target)
        return;
    // A zoom under way lands first: its end restores the pinch and the
    // points, and the picture takes the same scale.
    completeZoomTween();
    // Read after the zoom has landed, so it is the final scale. A place at x 1000 with scale 0.5
    // puts the group's left edge 500 left of the view's middle.
    const double k = groupScaleX();
    const double x = IM::MAX_WIDTH / 2 - target->x() * k;
    const double y = IM::self()->stageHeight() / 2 - target->y() * k;
    m_groupTween->stop();
    m_focusTarget = *target;
    startGroupTween(TweenKind::Focus, x, y, k);
    tellImageLayer(MapGpuViewEvent::MOVE_MAP_EVENT, 1, false, x, y);
}

void MapViewport::compassHandler(const QPointF &target)
{
    // The first finished focus dispatches the target again and the second only resets the counter.
    // The counter changes before the dispatch, so handlers already see 1.
    if (m_compassNum == 0) {
        m_compassNum = 1;
        MapControllEvent again(0, target);
        again.dispatch();
    } else {
        m_compassNum = 0;
    }
}

// --- The group's tween

QAbstractAnimation *MapViewport::groupTween() const
{
    return m_groupTween;
}

// Starts from wherever the group stands now. The tween must be stopped beforehand, because start
// does nothing on a running animation.
void MapViewport::startGroupTween(TweenKind kind, double x, double y, double scale)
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

void MapViewport::completeZoomTween()
{
    // The kind is checked too, so a running focus is left for the caller to stop.
    if (m_tweenKind != TweenKind::Zoom || m_groupTween->state() != QAbstractAnimation::Running)
        return;
    // Jumping to the end runs the zoom's end step; the picture lands with it.
    m_groupTween->setCurrentTime(m_groupTween->totalDuration());
    tellImageLayer(MapGpuViewEvent::ZOOM_MAP_EVENT, groupScaleX(), true, groupX(), groupY());
}

void MapViewport::tweenFinished()
{
    // Cleared before the end step runs: handlers reached from there may start a new tween, and
    // clearing afterwards would wipe its kind.
    const TweenKind kind = m_tweenKind;
    m_tweenKind = TweenKind::None;
    if (kind == TweenKind::Zoom)
        zoomEnd(m_zoomShowsPoints);
    else if (kind == TweenKind::Focus)
        compassHandler(m_focusTarget);
}

// --- Pan

void MapViewport::panTo(double x, double y)
{
    setGroupX(x);
    setGroupY(y);
}
