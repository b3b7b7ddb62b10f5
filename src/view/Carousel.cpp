/*
 * Lays children out on a flattened ring and turns it so that the selected one comes to the front.
 * Changes of children or selection are batched: schedule queues one flush, which starts the
 * rotation through commit and then lays out. The rotation animates currentPosition, measured in
 * slots, and each step lays out again. Taps and drags end in setSelectedChild and so take the same
 * path.
 */
#include "view/Carousel.h"

#include <QPropertyAnimation>
#include <algorithm>
#include <cmath>
#include <numbers>

Carousel::Carousel(QSizeF size, QObject *parent) : QObject(parent), m_size(size)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

Carousel::~Carousel()
{
    // Stopping emits stateChanged, whose handler calls back into this object, so it must happen
    // while the object is still whole.
    if (m_rotation)
        m_rotation->stop();
}

QPointF Carousel::pointAt(double angle) const
{
    const QPointF c(width() / 2, height() / 2);
    return {c.x() + m_radius * std::cos(angle), c.y() + m_radius * std::sin(angle) * circleSmooshAmount};
}

bool Carousel::isPlaying() const
{
    return m_rotation && m_rotation->state() == QAbstractAnimation::Running;
}

double Carousel::rotationTarget() const
{
    return m_rotation ? m_rotation->endValue().toDouble() : m_currentPosition;
}

int Carousel::rotationDuration() const
{
    return m_rotation ? m_rotation->duration() : 0;
}

void Carousel::addChild(QObject *child, QSizeF size, QRectF openArea, TapHandler onTap)
{
    auto *slot = new CarouselSlot(child, count(), size, this);
    QQmlEngine::setObjectOwnership(slot, QQmlEngine::CppOwnership);
    // m_info and m_slots share the child's index; m_depth holds the same indices ordered from back
    // to front.
    m_info.append({openArea, std::move(onTap)});
    m_depth.append(slot->index());
    m_slots.append(slot);
    schedule();
}

QList<int> Carousel::depthOrder() const
{
    return m_depth;
}

void Carousel::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT change();
    m_selectedIndexChanged = true;
    schedule();
}

void Carousel::setSelectedChild(QObject *child)
{
    if (child == m_selectedChild)
        return;
    m_selectedChild = child;
    int index = -1;
    for (int i = 0; i < count(); ++i)
        if (m_slots.at(i)->child() == child)
            index = i;
    // setSelectedIndex emits change itself, so one call gives one signal. A child that is not on
    // the ring is still stored, but turns nothing.
    if (index >= 0 && index != m_selectedIndex)
        setSelectedIndex(index);
    else
        Q_EMIT change();
}

void Carousel::setCurrentPosition(double position)
{
    m_currentPosition = position;
    Q_EMIT currentPositionChanged();
    // A pending batch lays out with everything in; otherwise lay out now,
    // so that every step of a rotation is drawn where it stands.
    if (!m_scheduled)
        layout();
    if (position == m_selectedIndex)
        Q_EMIT animationComplete();
}

void Carousel::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &Carousel::flush, Qt::QueuedConnection);
}

void Carousel::flush()
{
    if (!m_scheduled)
        return;
    // Cleared before commit, so that a position set there is laid out at once and a change made by
    // a handler queues a new batch.
    m_scheduled = false;
    if (m_selectedIndexChanged)
        commit();
    layout();
}

void Carousel::commit()
{
    m_selectedIndexChanged = false;
    const int n = count();
    if (n == 0)
        return;
    if (!m_rotation) {
        m_rotation = new QPropertyAnimation(this, "currentPosition", this);
        m_rotation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_rotation, &QAbstractAnimation::stateChanged, this,
                [this] { setRotating(m_rotation->state() == QAbstractAnimation::Running); });
    }
    if (isPlaying()) {
        // A new selection turns on from where the ring stands.
        m_rotation->stop();
    } else {
        // Folds the position into 0 to n, since a wrapped turn can end at n or below 0. Whole
        // turns look the same, so nothing jumps.
        double p = std::fmod(m_currentPosition, n);
        if (p < 0)
            p += n;
        if (p != m_currentPosition)
            setCurrentPosition(p);
    }
    const double d = m_selectedIndex - m_currentPosition;
    double target = m_selectedIndex;
    // Takes the shorter way round: with 5 children, going from 4 to 0 gives d = -4, so the target
    // becomes 5 and the ring moves one step on instead of four back.
    if (std::abs(d) > n / 2.0)
        target = d < 0 ? m_selectedIndex + n : m_selectedIndex - n;
    const double distance = std::abs(m_currentPosition - target);
    if (distance == 0) {
        setCurrentPosition(target);
        return;
    }
    m_rotation->setStartValue(m_currentPosition);
    m_rotation->setEndValue(target);
    m_rotation->setDuration(static_cast<int>(std::lround(ROTATION_MS_PER_UNIT * distance)));
    m_rotation->start();
}

void Carousel::layout()
{
    double m = 0;
    for (CarouselSlot *slot : m_slots.items())
        m = std::max(m, slot->size().width());
    // For a width of 900 and a widest child of 300 the radius is 3 * (450 - 150) = 900, so the
    // ring reaches beyond the carousel's own sides.
    m_radius = 3 * (width() / 2 - m / 2);
    const int n = count();
    if (n == 0)
        return;
    const double s = 2 * std::numbers::pi / n;
    const double p = m_currentPosition;
    // The fade reference is the back place of the ring at rest, taken once
    // the ring holds its children.
    if (m_referenceCount != n) {
        m_referenceCount = n;
        const QPointF front = pointAt(radianOffset);
        // With 5 children the back place is 2 steps from the front, 144 degrees round.
        m_maxTP = pointAt(std::floor(n / 2.0) * s + radianOffset);
        m_vDis = front.y() - m_maxTP.y();
    }
    const double cy = height() / 2;
    for (int i = 0; i < n; ++i) {
        CarouselSlot *slot = m_slots.at(i);
        // The slot whose index equals the position lands exactly on radianOffset, the front;
        // raising the position by 1 brings the next slot there.
        const QPointF q = pointAt(i * s + radianOffset - p * s);
        const double scale = INITIAL_SCALE - (cy + circleSmooshAmount * m_radius - q.y()) / SCALE_FALL_OFF;
        double opacity = 1;
        // A single child is front and back at once, which makes m_vDis 0; it stays opaque and the
        // division is skipped.
        if (m_vDis != 0) {
            opacity = (q.y() - m_maxTP.y()) / m_vDis;
            if (opacity < 1)
                opacity *= BACK_FADE;
            // With an odd count a turning slot can rise above the back place, which would give a
            // negative opacity.
            opacity = std::clamp(opacity, 0.0, 1.0);
        }
        slot->setScale(scale);
        slot->setOpacity(opacity);
        slot->setX(q.x() - slot->size().width() / 2);
        slot->setY(q.y() - slot->size().height() / 2);
    }
    // Stable, so slots at equal height keep their order from the last layout and do not swap.
    std::stable_sort(m_depth.begin(), m_depth.end(),
                     [this](int a, int b) { return m_slots.at(a)->y() < m_slots.at(b)->y(); });
    for (int z = 0; z < n; ++z)
        m_slots.at(m_depth[z])->setZ(z);
}

void Carousel::tapAt(double x, double y)
{
    // A tap that ends a drag only ends the drag.
    if (m_dragged)
        return;
    // Walks from front to back, so the topmost child under the point takes the tap.
    for (auto it = m_depth.crbegin(); it != m_depth.crend(); ++it) {
        const CarouselSlot *slot = m_slots.at(*it);
        const double scale = slot->scale();
        if (scale <= 0)
            continue;
        // Undoes the scale about the slot's top left corner: with x 100 and scale 0.5, a tap at
        // 150 is local 100.
        const QPointF local((x - slot->x()) / scale, (y - slot->y()) / scale);
        if (!QRectF(QPointF(), slot->size()).contains(local))
            continue;
        tapChild(*it, m_info[*it].openArea.contains(local));
        return;
    }
}

void Carousel::tapChild(int index, bool inOpenArea)
{
    if (index < 0 || index >= count())
        return;
    QPointer<Carousel> self(this);
    const QPointer<QObject> child = m_slots.at(index)->child();
    // Works on a copy of the handler, because the call may destroy the carousel or the child; the
    // guards are checked before selecting.
    if (const TapHandler handler = m_info[index].onTap)
        handler(inOpenArea);
    if (self && child)
        setSelectedChild(child);
}

void Carousel::press(double screenX)
{
    m_isMouseDown = true;
    m_dragged = false;
    m_preMouseX = screenX;
}

void Carousel::move(double screenX)
{
    // Moves during a rotation leave m_preMouseX alone, so the distance gathered meanwhile counts
    // once the ring rests.
    if (!m_isMouseDown || isPlaying() || count() == 0)
        return;
    if (std::abs(screenX - m_preMouseX) <= DRAG_STEP)
        return;
    stepSelection(screenX > m_preMouseX ? 1 : -1);
    m_preMouseX = screenX;
    m_dragged = true;
}

void Carousel::release()
{
    // m_dragged stays set until the next press, so that a tap reported after the release is still
    // ignored.
    m_isMouseDown = false;
}

void Carousel::stepSelection(int by)
{
    const int n = count();
    // The second modulo handles negatives: from 0 by -1 with 5 children, -1 + 5 gives 4. The count
    // must not be 0, which move checks.
    const int index = ((m_selectedIndex + by) % n + n) % n;
    // The child brought to the front is the selected one, so that the
    // bubble at the front is the one that opens.
    setSelectedChild(m_slots.at(index)->child());
    // Does nothing if setSelectedChild already moved the index, but is needed when that child was
    // already the selected one.
    setSelectedIndex(index);
}
