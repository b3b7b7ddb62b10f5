#pragma once

#include "tools/ObservableField.h"

#include <QObject>
#include <QPointF>
#include <QQmlEngine>

class QParallelAnimationGroup;
class QPropertyAnimation;

// The visitor's position marker: a 104 x 104 group in the map group, a halo
// that pulses for ever under the position icon. x and y are its top-left
// corner in map-group pixels; each move tweens there over 0.4 s and replaces
// a running move. markerScale keeps its size on screen while the map zooms.
// The skin pulses the halo to 1.5 over 3 s and back to 0.1 over 1 s.
class MySelfEffectItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the map's positioning")
    ZV_FIELD(double, x, setX, 0)
    ZV_FIELD(double, y, setY, 0)
    ZV_FIELD(bool, shown, setShown, false)
    ZV_FIELD(double, markerScale, setMarkerScale, 1)

public:
    static constexpr double SIZE = 104;
    static constexpr int MOVE_MS = 400;

    explicit MySelfEffectItemRender(QObject *parent = nullptr);
    ~MySelfEffectItemRender() override;

    // Where the marker stands for a position in map units: its centre on the
    // position at marker scale 1.
    static QPointF positionFor(int locationX, int locationY, double mapScale);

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

private:
    QParallelAnimationGroup *m_move = nullptr;
    QPropertyAnimation *m_moveX = nullptr;
    QPropertyAnimation *m_moveY = nullptr;
};
