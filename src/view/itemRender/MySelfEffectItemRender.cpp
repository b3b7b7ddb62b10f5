#include "view/itemRender/MySelfEffectItemRender.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

MySelfEffectItemRender::MySelfEffectItemRender(QObject *parent) : QObject(parent)
{
    m_move = new QParallelAnimationGroup(this);
    m_moveX = new QPropertyAnimation(this, "x", m_move);
    m_moveY = new QPropertyAnimation(this, "y", m_move);
    for (QPropertyAnimation *animation : {m_moveX, m_moveY}) {
        animation->setDuration(MOVE_MS);
        m_move->addAnimation(animation);
    }
}

MySelfEffectItemRender::~MySelfEffectItemRender()
{
    m_move->stop();
}

QPointF MySelfEffectItemRender::positionFor(int locationX, int locationY, double mapScale)
{
    const double half = SIZE / 2;
    return {locationX * mapScale - half, locationY * mapScale - half};
}

void MySelfEffectItemRender::moveTo(const QPointF &target)
{
    m_move->stop();
    m_moveX->setStartValue(x());
    m_moveX->setEndValue(target.x());
    m_moveY->setStartValue(y());
    m_moveY->setEndValue(target.y());
    m_move->start();
}

void MySelfEffectItemRender::placeAt(const QPointF &target)
{
    m_move->stop();
    setX(target.x());
    setY(target.y());
}

void MySelfEffectItemRender::endMove()
{
    if (m_move->state() == QAbstractAnimation::Stopped)
        return;
    m_move->setCurrentTime(m_move->duration());
    m_move->stop();
}

bool MySelfEffectItemRender::isMoving() const
{
    return m_move->state() == QAbstractAnimation::Running;
}
