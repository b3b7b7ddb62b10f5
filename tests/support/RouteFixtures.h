#pragma once

#include "tools/InstanceManager.h"
#include "view/FrameClock.h"

#include <QPointF>

// Time under the test's hand: frames come when tick() is called, the delay
// elapses when elapse() is called.
class ManualClock : public FrameClock
{
public:
    void startFrames() override { m_frames = true; }
    void stopFrames() override { m_frames = false; }
    bool framesRunning() const override { return m_frames; }
    void startDelay(int ms) override
    {
        m_delay = true;
        lastDelayMs = ms;
    }
    void cancelDelay() override { m_delay = false; }
    bool delayPending() const override { return m_delay; }

    void tick(int frames = 1)
    {
        for (int i = 0; i < frames && m_frames; ++i)
            Q_EMIT frame();
    }
    void elapse()
    {
        if (!m_delay)
            return;
        m_delay = false;
        Q_EMIT delayElapsed();
    }
    // Frames until the animation stops (bounded).
    int runOut(int limit = 100000)
    {
        int n = 0;
        while (m_frames && n < limit) {
            Q_EMIT frame();
            ++n;
        }
        return n;
    }
    int lastDelayMs = 0;

private:
    bool m_frames = false;
    bool m_delay = false;
};

namespace zvtest {
// Puts a route into the cache directly, from begin (floor, map units) to end.
void cacheRoute(const PathCache &cache, int beginFloor, QPointF begin, int endFloor, QPointF end);
} // namespace zvtest
