/*
 * Makes repeating timers through a replaceable factory, falling back to a precise QTimer whose
 * timeout is forwarded as tick.
 */
#include "view/TickTimer.h"

#include <QTimer>

namespace {
// Built at first use, so it is ready whenever setFactory or make is called.
TickTimer::Factory &factory()
{
    static TickTimer::Factory f;
    return f;
}
} // namespace

void TickTimer::setFactory(Factory f)
{
    factory() = std::move(f);
}

TickTimer *TickTimer::make(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new QtTickTimer(parent);
}

QtTickTimer::QtTickTimer(QObject *parent) : TickTimer(parent), m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &TickTimer::tick);
}

void QtTickTimer::start(int intervalMs)
{
    // QTimer::start would restart a running interval and delay the next tick.
    if (m_timer->isActive())
        return;
    m_timer->start(intervalMs);
}

void QtTickTimer::stop()
{
    m_timer->stop();
}

bool QtTickTimer::isActive() const
{
    return m_timer->isActive();
}
