/*
 * Draws one floor's part of the route with its pins, either at once or step by step with the view
 * following the line. drawFloor() clears the old drawing, asks for focus on the first vertex and
 * starts a delay; draw() then lays out the whole line or prepares steps that enterFrame() adds one
 * per frame. A drawing that runs to its end asks for the floor's info. The delay, the frames and
 * the step list serve one drawing at a time, so cancel() comes before a new one. Route answers and
 * stop positions arrive on the bus, and floor changes are requested by signal.
 */
#include "view/MapRouteLayer.h"

#include "controll/EventBus.h"
#include "controll/event/ShowMapPathPointEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "tools/InstanceManager.h"
#include "view/FrameClock.h"
#include "view/MapLineMenu.h"

#include <algorithm>
#include <cmath>

MapRouteLayer::MapRouteLayer(FrameClock *clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    // A clock without a parent is adopted; one that has a parent stays with it and must outlive
    // this layer, whose destructor still calls it.
    if (!m_clock)
        m_clock = new AnimationFrameClock(this);
    else if (!m_clock->parent())
        m_clock->setParent(this);
    connect(m_clock, &FrameClock::frame, this, &MapRouteLayer::enterFrame);
    connect(m_clock, &FrameClock::delayElapsed, this, &MapRouteLayer::draw);

    m_menu = new MapLineMenu(this);
    QQmlEngine::setObjectOwnership(m_menu, QQmlEngine::CppOwnership);

    IM *im = IM::self();
    m_lineVisible = im->showMapLine();
    // Visibility is set first because restoreLineMenu(), reached through routeShownAgain(), reads
    // it.
    connect(im, &IM::showMapLineChanged, this, [this] {
        setLineVisible(IM::self()->showMapLine());
        routeShownAgain();
    });
    connect(im, &IM::lineMenuIsCloseChanged, this, &MapRouteLayer::routeShownAgain);

    EventBus &bus = EventBus::instance();
    bus.listen(ShowPathEvent::SHOW_PATH_OK, this, [this](BusEvent &event) { onRouteAnswer(event); });
    bus.listen(ShowMapPathPointEvent::SHOW_MAP_PATH_POINT_OK, this,
               [this](BusEvent &event) { onStopPosition(event); });
}

MapRouteLayer::~MapRouteLayer()
{
    m_clock->stopFrames();
    m_clock->cancelDelay();
}

QList<QPointF> MapRouteLayer::animationSteps(const QList<QPointF> &vertices, double mapScale, double stepPx)
{
    QList<QPointF> steps;
    // Written as a negation so that NaN is refused along with zero and negative steps; a step of
    // zero would never end the loop below.
    if (!(stepPx > 0))
        return steps;
    // A very long route walks in longer steps, so that its animation keeps to
    // MAX_STEPS frames: each segment takes at most length / step + 1 steps.
    double total = 0;
    int segments = 0;
    for (int i = 1; i < vertices.size(); ++i) {
        const QPointF delta = (vertices.at(i) - vertices.at(i - 1)) * mapScale;
        if (delta.isNull())
            continue;
        total += std::hypot(delta.x(), delta.y());
        ++segments;
    }
    // The steps come to at most total / step + segments, so this divisor keeps them within
    // MAX_STEPS. The inner max keeps it positive when there are as many segments as MAX_STEPS or
    // more; each segment then still gives its start.
    const double step = std::max(stepPx, total / std::max(1, MAX_STEPS - segments));
    for (int i = 1; i < vertices.size(); ++i) {
        const QPointF a = vertices.at(i - 1) * mapScale;
        const QPointF b = vertices.at(i) * mapScale;
        // A repeated vertex has no length, and k / length would divide by zero.
        if (a == b)
            continue;
        const QPointF delta = b - a;
        const double length = std::hypot(delta.x(), delta.y());
        // A segment of length 10 with step 5 gives points at 0, 5 and 10; the next segment starts
        // with that corner again.
        for (double k = 0; k <= length; k += step)
            steps.append(a + delta * (k / length));
    }
    return steps;
}

// Vertex (100, 200) at scale 0.5 is (50, 100) on the map and gives (19.5, 24).
QPointF MapRouteLayer::beginPinPosition(const QPointF &vertex, double mapScale)
{
    return {vertex.x() * mapScale - 30.5, vertex.y() * mapScale - 76};
}

// The same vertex and scale give (20, 28) here; the two pins have offsets of their own.
QPointF MapRouteLayer::endPinPosition(const QPointF &vertex, double mapScale)
{
    return {vertex.x() * mapScale - 30, vertex.y() * mapScale - 72};
}

bool MapRouteLayer::drawPending() const
{
    return m_clock->delayPending();
}

// The part of the line already drawn stays; drawFloor() and onRouteAnswer() remove it with
// clearDrawing(). No floor info is requested, unlike at the end of a drawing.
void MapRouteLayer::cancel()
{
    m_clock->cancelDelay();
    if (!m_animating)
        return;
    // The animation hid the points layer; nothing else will show it again.
    m_clock->stopFrames();
    m_animating = false;
    m_steps.clear();
    m_next = 0;
    showPointsIfScaled();
}

void MapRouteLayer::drawFloor(int floorCode, bool animate)
{
    cancel();
    IM *im = IM::self();
    if (!im->showMapLine())
        animate = false;
    clearDrawing();
    // A floor the route does not touch gives an empty list, and its info is asked for without the
    // delay.
    const QList<QPointF> vertices = im->curPathCache().value(floorCode);
    if (vertices.isEmpty()) {
        Q_EMIT floorInfoRequested();
        return;
    }
    m_pendingFloor = floorCode;
    m_pendingAnimate = animate;
    Q_EMIT focusRequested(vertices.first() * im->mapScale());
    m_clock->startDelay(DRAW_DELAY_MS);
}

void MapRouteLayer::draw()
{
    IM *im = IM::self();
    const double scale = im->mapScale();
    // Read again, because the route may have changed during the delay.
    const QList<QPointF> vertices = im->curPathCache().value(m_pendingFloor);
    if (vertices.isEmpty()) {
        Q_EMIT floorInfoRequested();
        return;
    }
    m_line.clear();
    m_line.append(vertices.first() * scale);
    placePins(m_pendingFloor);

    if (m_pendingAnimate) {
        m_menu->setShown(false);
        Q_EMIT pointsLayerHideRequested();
        m_steps = animationSteps(vertices, scale);
        // One more than the steps: the line already holds the first vertex, which the first step
        // repeats.
        m_line.reserve(m_steps.size() + 1);
        m_next = 0;
        // closeScene() may have set this during an earlier animation.
        m_isStopLine = false;
        m_animating = true;
        Q_EMIT lineChanged();
        m_clock->startFrames();
        return;
    }
    for (int i = 1; i < vertices.size(); ++i)
        m_line.append(vertices.at(i) * scale);
    Q_EMIT lineChanged();
    Q_EMIT floorInfoRequested();
}

// One step is added per frame, and the frame after the last step ends the animation. If the line
// is hidden or stopped on the way, a single frame adds all the remaining steps and the menu is not
// shown.
void MapRouteLayer::enterFrame()
{
    if (!m_animating)
        return;
    if (m_next < m_steps.size()) {
        if (lineVisible() && !m_isStopLine) {
            // Copied and counted before the signal, since a listener that cancels the drawing
            // empties m_steps.
            const QPointF step = m_steps.at(m_next++);
            Q_EMIT focusRequested(step);
            m_line.append(step);
            Q_EMIT lineChanged();
            return;
        }
        // Hidden or stopped: the rest of the line at once.
        for (; m_next < m_steps.size(); ++m_next)
            m_line.append(m_steps.at(m_next));
        Q_EMIT lineChanged();
        endAnimation();
        showPointsIfScaled();
        Q_EMIT floorInfoRequested();
        return;
    }
    // Also reached on the first frame when a route of one vertex gave no steps. The animation ends
    // before the menu is opened, because routeShownAgain() does nothing while m_animating is set.
    endAnimation();
    if (lineVisible())
        showLineMenuAtEnd();
    showPointsIfScaled();
    Q_EMIT floorInfoRequested();
}

void MapRouteLayer::endAnimation()
{
    m_clock->stopFrames();
    m_animating = false;
    m_steps.clear();
    m_next = 0;
}

void MapRouteLayer::showLineMenuAtEnd()
{
    m_menu->setShown(true);
    IM::self()->setLineMenuIsClose(false);
    // The route is a scene over the map.
    IM::self()->setCurMenuLev(-1);
}

// Only shows pins; clearDrawing() has hidden the old ones. On a route from floor 1 to floor 3,
// floor 1 gets the begin pin, floor 3 the end pin and floor 2 neither.
void MapRouteLayer::placePins(int floorCode)
{
    IM *im = IM::self();
    const double scale = im->mapScale();
    if (const auto begin = im->curPathBeginPoint(); begin && begin->fCode() == floorCode) {
        const QPointF at = beginPinPosition({begin->x(), begin->y()}, scale);
        setBeginPinX(at.x());
        setBeginPinY(at.y());
        setBeginPinShown(true);
    }
    if (const auto end = im->curPathEndPoint(); end && end->fCode() == floorCode) {
        const QPointF at = endPinPosition({end->x(), end->y()}, scale);
        setEndPinX(at.x());
        setEndPinY(at.y());
        setEndPinShown(true);
    }
}

void MapRouteLayer::clearDrawing()
{
    setBeginPinShown(false);
    setEndPinShown(false);
    if (!m_line.isEmpty()) {
        m_line.clear();
        Q_EMIT lineChanged();
    }
}

void MapRouteLayer::showPointsIfScaled()
{
    // An exact comparison: at any other scale, 0.5 for instance, the points layer is not asked
    // back.
    const double scale = IM::self()->preScale();
    if (scale == 1 || scale == 0.75)
        Q_EMIT pointsLayerShowRequested();
}

void MapRouteLayer::closeScene()
{
    m_menu->setShown(false);
    // The frames go on: the next one sees the flag, adds the rest of the line and ends the
    // animation.
    if (m_animating)
        m_isStopLine = true;
    IM::self()->setLineMenuIsClose(true);
}

void MapRouteLayer::panStarted()
{
    m_menu->setShown(false);
    // A running animation is cut short by this as well, since enterFrame() completes a hidden line
    // at once.
    setLineVisible(false);
}

void MapRouteLayer::panEnded()
{
    // Taken from the setting, so a route switched off stays hidden after the pan. It must precede
    // the menu, which depends on it.
    setLineVisible(IM::self()->showMapLine());
    restoreLineMenu();
}

void MapRouteLayer::restoreLineMenu()
{
    IM *im = IM::self();
    // Listed stops count without a begin point, as onRouteAnswer() fills the menu even when there
    // is nothing to draw.
    const bool routeExists = im->curPathBeginPoint() || !m_menu->rows().isEmpty();
    m_menu->setShown(lineVisible() && routeExists && !im->lineMenuIsClose());
}

void MapRouteLayer::routeShownAgain()
{
    // The line switched on with its menu open (the route button's "show
    // again"); a running drawing shows the menu itself when it ends.
    IM *im = IM::self();
    if (im->showMapLine() && !im->lineMenuIsClose() && !m_animating)
        restoreLineMenu();
}

void MapRouteLayer::onRouteAnswer(const BusEvent &event)
{
    // An event that carries no stop list gives an empty one, which clears the old stops.
    m_menu->setStops(event.data.value<PathPointList>());
    cancel();
    // The old route's line goes at once, whichever floor the new one starts on.
    clearDrawing();
    IM *im = IM::self();
    const auto begin = im->curPathBeginPoint();
    if (!begin) {
        // Nothing to draw: the stops are listed and can still be looked up.
        if (lineVisible())
            showLineMenuAtEnd();
        return;
    }
    if (begin->fCode() == im->curShowFloorCode())
        drawFloor(im->curShowFloorCode(), true);
    else
        Q_EMIT floorChangeRequested(begin->fCode(), true, true, true);
}

void MapRouteLayer::onStopPosition(const BusEvent &event)
{
    const auto *answer = dynamic_cast<const ShowMapPathPointEvent *>(&event);
    // Floors 1 to 5 are accepted; an answer with 0 or 6 is dropped before it can change the tip.
    if (!answer || answer->floorCode < 1 || answer->floorCode > 5)
        return;
    IM *im = IM::self();
    // Set before the floor change, because MapPointsLayer reads the tip when the new floor's
    // points are placed and focuses that marker.
    im->setCurShowTip(answer->pointId);
    if (answer->floorCode != im->curShowFloorCode())
        Q_EMIT floorChangeRequested(answer->floorCode, true, false, true);
    else
        Q_EMIT pointFocusRequested(answer->pointId);
}
