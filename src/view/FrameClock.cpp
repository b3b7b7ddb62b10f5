/*
 * Turns Qt's animation timer into frame signals and a single-shot timer into delayElapsed. The two
 * run independently: stopping the frames leaves a pending delay alone, and cancelling the delay
 * leaves the frames running.
 */
#include "view/FrameClock.h"

#include <QAbstractAnimation>
#include <QTimer>

// An endless animation whose every update is one frame.
class AnimationFrameClock::Ticker : public QAbstractAnimation
{
public:
    explicit Ticker(AnimationFrameClock *clock) : QAbstractAnimation(clock), m_clock(clock) {}
    // A duration of -1 is undefined to Qt, so the ticker runs until stop() is called.
    int duration() const override { return -1; }
    // Frames count from the first tick after start(), never inside it.
    bool live = false;

protected:
    void updateCurrentTime(int) override
    {
        if (live && state() == Running)
            Q_EMIT m_clock->frame();
    }

private:
    AnimationFrameClock *m_clock;
};

AnimationFrameClock::AnimationFrameClock(QObject *parent) : FrameClock(parent)
{
    m_ticker = new Ticker(this);
    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    connect(m_delay, &QTimer::timeout, this, &FrameClock::delayElapsed);
}

AnimationFrameClock::~AnimationFrameClock()
{
    // The ticker is a child that ~QObject deletes later, when this class's part is already gone,
    // so it must stop ticking here.
    m_ticker->stop();
}

void AnimationFrameClock::startFrames()
{
    if (m_ticker->state() == QAbstractAnimation::Running)
        return;
    // start() updates the current time before it returns, which would emit a frame inside this
    // call; live is therefore raised only afterwards.
    m_ticker->live = false;
    m_ticker->start();
    m_ticker->live = true;
}

void AnimationFrameClock::stopFrames()
{
    m_ticker->live = false;
    m_ticker->stop();
}

bool AnimationFrameClock::framesRunning() const
{
    return m_ticker->state() == QAbstractAnimation::Running;
}

void AnimationFrameClock::startDelay(int ms)
{
    m_delay->start(ms);
}

void AnimationFrameClock::cancelDelay()
{
    m_delay->stop();
}

bool AnimationFrameClock::delayPending() const
{
    return m_delay->isActive();
}
