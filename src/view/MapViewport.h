#pragma once

#include "tools/ObservableField.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QQmlEngine>
#include <QTimer>
#include <functional>
#include <optional>

class QAbstractAnimation;
class QParallelAnimationGroup;
class QPropertyAnimation;

// Where the map group stands and how large: its position in the view and its
// scale, moved by the zoom levels, the two-finger zoom with its snap to a
// level, the focus on a place (run twice, as the compass does) and the pan,
// which follows the image layer. Zoom and focus are tweens; the snap waits
// for the last pinch step on an injectable clock. It hears the zoom requests
// on the bus and tells the image layer where it goes. The map view owns it,
// moves it with the image layer's drag, and hears what the points layer and
// the visitor's marker must do around a zoom.
class MapViewport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the map view")
    // The map group: position in the view and scale on each axis.
    ZV_FIELD(double, groupX, setGroupX, 0)
    ZV_FIELD(double, groupY, setGroupY, 0)
    ZV_FIELD(double, groupScaleX, setGroupScaleX, 1)
    ZV_FIELD(double, groupScaleY, setGroupScaleY, 1)

public:
    static constexpr int TWEEN_MS = 400;
    static constexpr int PINCH_DELAY_MS = 200;
    static constexpr double ZOOM_SCALES[4] = {0.25, 0.5, 0.75, 1};
    // Scales closer than this count as equal: a pinch out and back in again
    // lands on 1 within rounding, and is 1.
    static constexpr double SCALE_TOLERANCE = 1e-6;
    // Milliseconds of a monotonic clock; tests give their own.
    using Clock = std::function<qint64()>;

    explicit MapViewport(QObject *parent = nullptr);

    // The points layer shows only at the scales 1 and 0.75.
    static bool pointsShowAt(double scale);
    // Whether a rectangle in map-group units overlaps the screen, 0..screen
    // in view units, with the map group at groupPos scaled by groupScale.
    // A rectangle that is not finite is off the screen.
    static bool overlapsScreen(const QRectF &inGroup, const QPointF &groupPos, double groupScale,
                               const QSizeF &screen);
    bool overlapsScreen(const QRectF &inGroup, const QSizeF &screen) const
    {
        return overlapsScreen(inGroup, {groupX(), groupY()}, groupScaleX(), screen);
    }

    // The whole map centred in the view at the scale in force.
    void centre();
    // Zoom to a scale by a tween; the pinch snaps through here too.
    void zoomMap(double scale);
    // Where the zoom formula puts the map group for the scale given.
    QPointF zoomPosition(double scale) const;
    // One step of the two-finger zoom, by its scale factor.
    void pinchStep(double factor);
    // Ctrl + wheel on a desktop: a pinch step by the wheel's turn.
    void wheelPinch(double angleDeltaY);
    // The snap to a zoom level after the last pinch step.
    void gestureZoomOver();
    // Centre the view on a place of the map group (pixels), by a tween.
    void focusMap(const std::optional<QPointF> &target);
    // The map group follows the image layer's drag.
    void panTo(double x, double y);

    int compassNum() const { return m_compassNum; }
    bool pinchListening() const { return m_pinchListening; }
    bool snapPending() const { return m_snapArmed; }
    QAbstractAnimation *groupTween() const;

    void setClock(Clock clock);
    // The pinch delay's timer has fired (tests call it with their clock).
    void snapTimerElapsed();

Q_SIGNALS:
    // Show or hide the points layer.
    void pointsVisibilityRequested(bool visible);
    // A zoom tween to this scale starts, and it has ended.
    void zoomStarted(double scale);
    void zoomEnded();

private:
    enum class TweenKind { None, Zoom, Focus };

    void zoomEnd(bool showPoints);
    void compassHandler(const QPointF &target);
    void startGroupTween(TweenKind kind, double x, double y, double scale);
    void tweenFinished();
    void completeZoomTween();
    void settleScale(double scale);
    void armSnap();
    qint64 now() const;

    bool m_pinchListening = true;
    int m_compassNum = 0;

    QTimer m_pinchTimer;
    bool m_snapArmed = false;
    qint64 m_snapDeadline = 0;
    Clock m_clock;

    QParallelAnimationGroup *m_groupTween = nullptr;
    QPropertyAnimation *m_tweenX = nullptr;
    QPropertyAnimation *m_tweenY = nullptr;
    QPropertyAnimation *m_tweenScaleX = nullptr;
    QPropertyAnimation *m_tweenScaleY = nullptr;
    TweenKind m_tweenKind = TweenKind::None;
    bool m_zoomShowsPoints = false;
    QPointF m_focusTarget;
};
