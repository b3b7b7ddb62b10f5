#pragma once

#include "view/TickTimer.h"

#include <QList>

// A repeating timer on the test's clock: advance() moves time on, and a
// tick falls every interval after the timer's start.
class ManualTickTimer : public TickTimer
{
public:
    using TickTimer::TickTimer;
    static inline qint64 now = 0;
    static inline QList<ManualTickTimer *> made;

    void start(int intervalMs) override
    {
        if (m_active)
            return;
        m_active = true;
        m_interval = intervalMs;
        m_next = now + intervalMs;
        ++starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    static void advance(qint64 ms)
    {
        const qint64 end = now + ms;
        for (;;) {
            ManualTickTimer *due = nullptr;
            for (ManualTickTimer *t : made)
                if (t->m_active && t->m_next <= end && (!due || t->m_next < due->m_next))
                    due = t;
            if (!due)
                break;
            now = due->m_next;
            due->m_next += due->m_interval;
            Q_EMIT due->tick();
        }
        now = end;
    }

    // Every timer made from now on is one of these.
    static void install()
    {
        TickTimer::setFactory([](QObject *parent) {
            auto *t = new ManualTickTimer(parent);
            made.append(t);
            QObject::connect(t, &QObject::destroyed, [t] { made.removeAll(t); });
            return static_cast<TickTimer *>(t);
        });
    }

    int starts = 0;

private:
    bool m_active = false;
    int m_interval = 0;
    qint64 m_next = 0;
};
