/*
 * Puts the floor picture and its background on the stage and keeps the picture's position and
 * scale in step with touches, bus requests and the stage height. attachWindow() comes before
 * start(), because it settles the texture kind from which start() builds its file names. After
 * that two paths write picX, picY and picScale: the window's event filter feeds touchPhase(),
 * which pans at once and reports the move on the bus, and the bus handlers jump or run the tween.
 * m_listening gates the touch path: it is off until start() has placed the floor and during a
 * floor swap.
 */
#include "view/MapGpuView.h"

#include "controll/EventBus.h"
#include "controll/event/MapGpuViewEvent.h"
#include "tools/InstanceManager.h"

#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQuickWindow>
#include <QTouchEvent>
#include <cmath>

namespace {

// Whether this machine's OpenGL draws ASTC textures: it says so by its ASTC
// extension or, on OpenGL ES 3.2, by its version. Most desktop GPUs do not;
// they get the plain pictures.
bool openGlDrawsAstc(const QSurfaceFormat &format)
{
    // Extensions can be read only from a current context, and a context needs a surface to become
    // current, so a throwaway pair is made here. Failure at either step counts as no ASTC.
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, which may differ from the one asked
    // for; a mismatch could make makeCurrent() fail.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    // The version counts on OpenGL ES only: ES 3.2 passes by itself, ES 3.1 and a desktop 4.6 need
    // the extension.
    const bool astc = context.hasExtension(QByteArrayLiteral("GL_KHR_texture_compression_astc_ldr"))
        || (context.isOpenGLES() && context.format().version() >= qMakePair(3, 2));
    context.doneCurrent();
    return astc;
}

// Hands the layer the phases of the one touch (or mouse press) that concerns
// the stage, wherever on the window it lands. Nothing is consumed: the items
// of the window get every event as before.
class StageTouchFilter : public QObject
{
public:
    explicit StageTouchFilter(MapGpuView *layer) : QObject(layer), m_layer(layer) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        using Phase = MapGpuView::TouchPhase;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A touch screen's touches come as touch events; mouse events made
            // from them would count twice.
            if (mouse->pointingDevice() && mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
                break;
            if (event->type() == QEvent::MouseButtonPress) {
                // A second press while the button is held does not restart the drag, and
                // m_mouseDown keeps hover moves, which come without a press, from panning.
                if (!m_mouseDown && mouse->button() == Qt::LeftButton) {
                    m_mouseDown = true;
                    m_layer->touchPhase(Phase::Began, mouse->position());
                }
            } else if (event->type() == QEvent::MouseMove) {
                if (m_mouseDown)
                    m_layer->touchPhase(Phase::Moved, mouse->position());
            } else if (m_mouseDown && mouse->button() == Qt::LeftButton) {
                m_mouseDown = false;
                m_layer->touchPhase(Phase::Ended, mouse->position());
            }
            break;
        }
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            touch(static_cast<QTouchEvent *>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void touch(QTouchEvent *event)
    {
        using Phase = MapGpuView::TouchPhase;
        // A cancelled touch still has to end the drag, so Ended goes out with the last position
        // seen.
        if (event->type() == QEvent::TouchCancel) {
            if (m_touchId >= 0)
                m_layer->touchPhase(Phase::Ended, m_lastTouch);
            m_touchId = -1;
            return;
        }
        for (const QEventPoint &point : event->points()) {
            // The first finger down owns the drag until it lifts. With finger 0 down, finger 1 is
            // passed over; when 0 lifts, 1 still does not take over, because only a new press sets
            // m_touchId.
            if (m_touchId < 0 && point.state() == QEventPoint::Pressed) {
                m_touchId = point.id();
                m_lastTouch = point.position();
                m_layer->touchPhase(Phase::Began, m_lastTouch);
                continue;
            }
            if (point.id() != m_touchId)
                continue;
            m_lastTouch = point.position();
            if (point.state() == QEventPoint::Released) {
                m_touchId = -1;
                m_layer->touchPhase(Phase::Ended, m_lastTouch);
            } else if (point.state() == QEventPoint::Updated) {
                m_layer->touchPhase(Phase::Moved, m_lastTouch);
            }
        }
    }

    MapGpuView *m_layer;
    bool m_mouseDown = false;
    int m_touchId = -1;
    QPointF m_lastTouch;
};

} // namespace

MapGpuView::MapGpuView(QObject *parent) : QObject(parent)
{
    // The layer is owned on the C++ side, so the QML engine must not delete it when QML gets hold
    // of it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    m_tween = new QParallelAnimationGroup(this);
    // The names must match the fields declared with ZV_FIELD, since the animations write through
    // the property system.
    m_tweenX = new QPropertyAnimation(this, "picX", m_tween);
    m_tweenY = new QPropertyAnimation(this, "picY", m_tween);
    m_tweenScale = new QPropertyAnimation(this, "picScale", m_tween);
    for (QPropertyAnimation *animation : {m_tweenX, m_tweenY, m_tweenScale}) {
        animation->setDuration(TWEEN_MS);
        animation->setEasingCurve(TWEEN_EASING);
        m_tween->addAnimation(animation);
    }
    followStageHeight(this, m_tweenY);
}

void MapGpuView::followStageHeight(QObject *context, QPropertyAnimation *tweenY)
{
    IM *im = IM::self();
    // The lambda keeps the last height it saw, so each change moves y by its own half: from 1920
    // to 2000 the delta is 40, and a y of 100 becomes 140. tweenY must live as long as context,
    // whose end cuts the connection.
    QObject::connect(im, &IM::stageHeightChanged, context, [im, tweenY, height = im->stageHeight()]() mutable {
        const double delta = (im->stageHeight() - height) / 2;
        height = im->stageHeight();
        if (tweenY->state() != QAbstractAnimation::Stopped) {
            // The tween writes the shifted value itself.
            tweenY->setStartValue(tweenY->startValue().toDouble() + delta);
            // Both ends move by the same amount, so the distance and the timing of the running
            // tween stay as they were.
            tweenY->setEndValue(tweenY->endValue().toDouble() + delta);
            return;
        }
        QObject *target = tweenY->targetObject();
        const QByteArray name = tweenY->propertyName();
        target->setProperty(name.constData(), target->property(name.constData()).toDouble() + delta);
    });
}

MapGpuView::~MapGpuView() = default;

MapGpuView::TextureKind MapGpuView::textureKindFor(QSGRendererInterface::GraphicsApi api)
{
    // Only OpenGL is known here to take ASTC (checked per machine in
    // attachWindow); the software renderer and the others get plain pictures.
    return api == QSGRendererInterface::OpenGL ? TextureKind::Compressed : TextureKind::Plain;
}

QString MapGpuView::textureUrl(const QString &name, TextureKind kind)
{
    return QStringLiteral("qrc:/res/map/") + name
        + (kind == TextureKind::Compressed ? QStringLiteral(".astc") : QStringLiteral(".png"));
}

void MapGpuView::attachWindow(QQuickWindow *window)
{
    // A null window leaves the present one attached, and attaching the same window again does
    // nothing.
    if (!window || window == m_window)
        return;
    if (m_window && m_touchFilter)
        m_window->removeEventFilter(m_touchFilter);
    m_window = window;
    // One filter serves every window in turn. It is a child of the layer and is taken off the old
    // window first, so that no touch is heard from two windows.
    if (!m_touchFilter)
        m_touchFilter = new StageTouchFilter(this);
    window->installEventFilter(m_touchFilter);
    TextureKind kind = textureKindFor(window->rendererInterface()->graphicsApi());
    if (kind == TextureKind::Compressed && !openGlDrawsAstc(window->requestedFormat()))
        kind = TextureKind::Plain;
    m_textureKind = kind;
}

QAbstractAnimation *MapGpuView::pictureTween() const
{
    return m_tween;
}

double MapGpuView::stageScale()
{
    const double scale = IM::self()->stageScale();
    // touchPhase() divides by this value, so zero, negative and non-finite scales give way to 1.
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

void MapGpuView::start()
{
    if (started())
        return;
    IM *im = IM::self();
    // The layer lies on the stage, whose uniform scale to the window makes
    // one unit one design pixel; the floor starts centred on the stage.
    setBgSource(textureUrl(QStringLiteral("map_bg"), m_textureKind));
    setPicScale(1);
    setPicX((IM::MAX_WIDTH - IM::MAP_WIDTH * im->zoomScale()) / 2);
    setPicY((im->stageHeight() - IM::MAP_HEIGHT * im->zoomScale()) / 2);
    showFloor(START_FLOOR);
    m_listening = true;

    EventBus &bus = EventBus::instance();
    bus.listen(MapGpuViewEvent::CHANGE_FLOOR_EVENT, this,
               [this](BusEvent &e) {
                   if (auto *event = dynamic_cast<MapGpuViewEvent *>(&e))
                       changeFloorHandler(*event);
               });
    bus.listen(MapGpuViewEvent::ZOOM_MAP_EVENT, this,
               [this](BusEvent &e) {
                   if (auto *event = dynamic_cast<MapGpuViewEvent *>(&e))
                       zoomHandler(*event);
               });
    bus.listen(MapGpuViewEvent::MOVE_MAP_EVENT, this,
               [this](BusEvent &e) {
                   if (auto *event = dynamic_cast<MapGpuViewEvent *>(&e))
                       moveHandler(*event);
               });
    // Set last, so that started reads true only when the floor, its position and the bus handlers
    // are in place.
    setStarted(true);
}

void MapGpuView::showFloor(int floor)
{
    setFloorCode(floor);
    // Floor 2 gives qrc:/res/map/map_2.astc or map_2.png, depending on the kind.
    setFloorSource(textureUrl(QStringLiteral("map_") + QString::number(floor), m_textureKind));
}

void MapGpuView::touchPhase(TouchPhase phase, const QPointF &windowPos)
{
    switch (phase) {
    case TouchPhase::Began:
        m_previous = windowPos;
        return;
    case TouchPhase::Moved: {
        const QPointF delta = windowPos - m_previous;
        // Updated before the check below, so that movement made while dragging is off is not added
        // up and applied in one jump when it comes back on.
        m_previous = windowPos;
        if (!m_listening || !IM::self()->mapDrag())
            return;
        // Window pixels to layer units: the stage's one scale, on both axes,
        // so that the picture stays under the finger.
        const double scale = stageScale();
        // At a scale of 0.5 a finger that moves 30 window pixels shifts the picture by 60 units.
        setPicX(picX() + delta.x() / scale);
        setPicY(picY() + delta.y() / scale);
        MapGpuViewEvent moved(MapGpuViewEvent::MOVE_GROUP_EVENT, 1, 1, false, picX(), picY(), false, true);
        moved.dispatch();
        return;
    }
    case TouchPhase::Ended: {
        if (!m_listening)
            return;
        // Sent even when mapDrag is off, unlike the moves; the position is the one the picture
        // already has.
        MapGpuViewEvent ended(MapGpuViewEvent::MOVE_GROUP_EVENT, 1, 1, false, picX(), picY(), true, false);
        ended.dispatch();
        return;
    }
    }
}

void MapGpuView::changeFloorHandler(const MapGpuViewEvent &event)
{
    // The old texture goes before the new one loads: one floor at a time.
    m_listening = false;
    setFloorSource(QString());
    showFloor(event.floorID);
    m_listening = true;
    // A swap keeps the present scale.
    setPicX(event.x);
    setPicY(event.y);
}

void MapGpuView::stopTween()
{
    // Stopping leaves the picture where the tween had brought it, so the next tween starts from
    // there without a jump.
    m_tween->stop();
}

void MapGpuView::tweenTo(double x, double y, double scale)
{
    // The callers stop the tween first: start() does nothing on a running animation. All three
    // properties run together for TWEEN_MS, so from x 100 to 300 the picture is at 200 after 200
    // ms.
    m_tweenX->setStartValue(picX());
    m_tweenX->setEndValue(x);
    m_tweenY->setStartValue(picY());
    m_tweenY->setEndValue(y);
    m_tweenScale->setStartValue(picScale());
    m_tweenScale->setEndValue(scale);
    m_tween->start();
}

void MapGpuView::zoomHandler(const MapGpuViewEvent &event)
{
    stopTween();
    // An automatic scale is applied at once; other zooms are tweened. The earlier stopTween()
    // matters to both, as a running tween would overwrite the values set here.
    if (event.isAutoScale) {
        setPicScale(event.scale);
        setPicX(event.x);
        setPicY(event.y);
        return;
    }
    tweenTo(event.x, event.y, event.scale);
}

void MapGpuView::moveHandler(const MapGpuViewEvent &event)
{
    stopTween();
    if (event.showMoveEff) {
        // The scale is tweened to its present value, which keeps it unchanged during the move.
        tweenTo(event.x, event.y, picScale());
        return;
    }
    setPicX(event.x);
    setPicY(event.y);
}
