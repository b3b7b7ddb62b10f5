#pragma once

#include <QObject>
#include <functional>

class QTimer;

// A repeating timer that tests can stand in for: start keeps a running
// timer's phase, stop ends it.
class TickTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    using Factory = std::function<TickTimer *(QObject *parent)>;
    // The timers made from now on; none restores Qt's timer.
    static void setFactory(Factory factory);
    static TickTimer *make(QObject *parent);

Q_SIGNALS:
    void tick();
};

// Qt's timer.
class QtTickTimer : public TickTimer
{
    Q_OBJECT
public:
    explicit QtTickTimer(QObject *parent = nullptr);
    void start(int intervalMs) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer *m_timer;
};
