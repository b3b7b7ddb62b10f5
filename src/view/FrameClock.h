#pragma once

#include <QObject>

class QTimer;

// Time for the map's route drawing: a callback on every displayed frame and
// one pending one-shot delay. Injectable, so that tests drive time.
class FrameClock : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void startFrames() = 0;
    virtual void stopFrames() = 0;
    virtual bool framesRunning() const = 0;
    // Starts the delay, replacing a pending one.
    virtual void startDelay(int ms) = 0;
    virtual void cancelDelay() = 0;
    virtual bool delayPending() const = 0;

Q_SIGNALS:
    void frame();
    void delayElapsed();
};

// Frames from Qt's animation timer, which the scene graph advances once per
// displayed frame; the delay from a single-shot timer.
class AnimationFrameClock : public FrameClock
{
    Q_OBJECT
public:
    explicit AnimationFrameClock(QObject *parent = nullptr);
    ~AnimationFrameClock() override;

    void startFrames() override;
    void stopFrames() override;
    bool framesRunning() const override;
    void startDelay(int ms) override;
    void cancelDelay() override;
    bool delayPending() const override;

private:
    class Ticker;
    Ticker *m_ticker = nullptr;
    QTimer *m_delay = nullptr;
};
