/*
 * Moves the marker with two property animations, one for x and one for y, run as one group, and
 * derives haloRunning from three flags whose change signals all lead to updateHalo. A new move or
 * a direct placement stops the group first, so at most one tween drives the position.
 */
#include "view/itemRender/MySelfEffectItemRender.h"

#include "view/AppActivity.h"
#include "view/MapViewport.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <cmath>

MySelfEffectItemRender::MySelfEffectItemRender(QObject *parent) : QObject(parent)
{
    m_move = new QParallelAnimationGroup(this);
    m_moveX = new QPropertyAnimation(this, "x", m_move);
    m_moveY = new QPropertyAnimation(this, "y", m_move);
    for (QPropertyAnimation *animation : {m_moveX, m_moveY}) {
        animation->setDuration(MOVE_MS);
        m_move->addAnimation(animation);
    }
    AppActivity *activity = AppActivity::instance();
    // activeChanged reports only later changes, so the present state is read once here.
    setAppActive(activity->active());
    connect(activity, &AppActivity::activeChanged, this, [this, activity] { setAppActive(activity->active()); });
    for (auto changed : {&MySelfEffectItemRender::shownChanged, &MySelfEffectItemRender::onScreenChanged,
                         &MySelfEffectItemRender::appActiveChanged})
        connect(this, changed, this, &MySelfEffectItemRender::updateHalo);
    updateHalo();
}

void MySelfEffectItemRender::updateHalo()
{
    const bool running = shown() && onScreen() && appActive();
    if (running == m_haloRunning)
        return;
    m_haloRunning = running;
    Q_EMIT haloRunningChanged();
}

bool MySelfEffectItemRender::overlapsScreen(const QPointF &topLeft, double markerScale, const QPointF &groupPos,
                                            double groupScale, const QSizeF &screen)
{
    const double half = SIZE / 2;
    // The marker scales about its centre, so only the reach grows: at marker scale 2 it is 52 x
    // 1.5 x 2 = 156, a square 312 wide. The absolute value keeps that size from going negative.
    const double reach = half * HALO_MAX_SCALE * std::abs(markerScale);
    const QPointF centre = topLeft + QPointF(half, half);
    return MapViewport::overlapsScreen(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach), groupPos,
                                       groupScale, screen);
}

MySelfEffectItemRender::~MySelfEffectItemRender()
{
    m_move->stop();
}

QPointF MySelfEffectItemRender::positionFor(int locationX, int locationY, double mapScale)
{
    const double half = SIZE / 2;
    // Position (100, 50) at map scale 2 gives the corner (148, 48), which puts the centre on (200,
    // 100).
    return {locationX * mapScale - half, locationY * mapScale - half};
}

void MySelfEffectItemRender::moveTo(const QPointF &target)
{
    m_move->stop();
    // Starting from the present x and y lets a move that replaces a running one go on from the
    // point reached, without a jump.
    m_moveX->setStartValue(x());
    m_moveX->setEndValue(target.x());
    m_moveY->setStartValue(y());
    m_moveY->setEndValue(target.y());
    m_move->start();
}

void MySelfEffectItemRender::placeAt(const QPointF &target)
{
    // Stopped first, or the tween's next step would overwrite the position set here.
    m_move->stop();
    setX(target.x());
    setY(target.y());
}

void MySelfEffectItemRender::endMove()
{
    if (m_move->state() == QAbstractAnimation::Stopped)
        return;
    // Seeking to the end writes both end values; stopping alone would leave the marker midway.
    m_move->setCurrentTime(m_move->duration());
    m_move->stop();
}

bool MySelfEffectItemRender::isMoving() const
{
    return m_move->state() == QAbstractAnimation::Running;
}
