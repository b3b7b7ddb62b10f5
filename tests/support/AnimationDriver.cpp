#include "support/AnimationDriver.h"

#include <QCoreApplication>

ManualAnimationDriver::ManualAnimationDriver()
{
    install();
}

ManualAnimationDriver::~ManualAnimationDriver()
{
    uninstall();
}

void ManualAnimationDriver::start()
{
    // Elapsed time counts from each start, as Qt's own drivers do.
    m_startedAt = m_now;
    QAnimationDriver::start();
}

void ManualAnimationDriver::frame()
{
    // An animation registers with the driver through a queued call.
    QCoreApplication::processEvents();
    m_now += FRAME_MS;
    if (isRunning())
        advance();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ManualAnimationDriver::run(int ms)
{
    for (int passed = 0; passed < ms; passed += FRAME_MS)
        frame();
}
