#pragma once

#include "tools/ObservableField.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QQmlEngine>

class QParallelAnimationGroup;
class QPropertyAnimation;

// The visitor's position marker: a 104 x 104 group in the map group, a halo
// that pulses for ever under the position icon. x and y are its top-left
// corner in map-group pixels; each move tweens there over 0.4 s and replaces
// a running move. markerScale keeps its size on screen while the map zooms.
// The skin pulses the halo to 1.5 over 3 s and back to 0.1 over 1 s, but
// only while haloRunning: the marker shows, lies on the screen and the
// application is in the foreground. Otherwise nothing draws frames for it.
class MySelfEffectItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the map's positioning")
    ZV_FIELD(double, x, setX, 0)
    ZV_FIELD(double, y, setY, 0)
    ZV_FIELD(bool, shown, setShown, false)
    ZV_FIELD(double, markerScale, setMarkerScale, 1)
    // Some of the marker, its halo at the widest, lies on the screen.
    ZV_FIELD(bool, onScreen, setOnScreen, false)
    // The application is active (not in the background); follows AppActivity.
    ZV_FIELD(bool, appActive, setAppActive, false)
    Q_PROPERTY(bool haloRunning READ haloRunning NOTIFY haloRunningChanged)

public:
    static constexpr double SIZE = 104;
    static constexpr int MOVE_MS = 400;
    // The halo's widest scale.
    static constexpr double HALO_MAX_SCALE = 1.5;

    explicit MySelfEffectItemRender(QObject *parent = nullptr);
    ~MySelfEffectItemRender() override;

    // Where the marker stands for a position in map units: its centre on the
    // position at marker scale 1.
    static QPointF positionFor(int locationX, int locationY, double mapScale);

    bool haloRunning() const { return m_haloRunning; }

    // Whether a marker at topLeft (map-group units) with its halo at the
    // widest overlaps the screen, 0..screen in view units, with the map group
    // at groupPos scaled by groupScale.
    static bool overlapsScreen(const QPointF &topLeft, double markerScale, const QPointF &groupPos,
                               double groupScale, const QSizeF &screen);

    // Tweens to the target over 0.4 s, replacing a running tween.
    void moveTo(const QPointF &target);
    // Puts the marker at the target at once, stopping a running tween.
    void placeAt(const QPointF &target);
    // Lets a running tween jump to its end.
    void endMove();
    bool isMoving() const;
    QPointF position() const { return {x(), y()}; }
    // The tween, for tests that drive time.
    QParallelAnimationGroup *moveAnimation() const { return m_move; }

Q_SIGNALS:
    void haloRunningChanged();

private:
    void updateHalo();

    bool m_haloRunning = false;
    QParallelAnimationGroup *m_move = nullptr;
    QPropertyAnimation *m_moveX = nullptr;
    QPropertyAnimation *m_moveY = nullptr;
};
