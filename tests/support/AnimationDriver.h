#pragma once

#include <QAnimationDriver>

// Qt's animations, QML and C++ alike, on a clock the test moves: while this
// driver is installed, animation time stands still until the test advances
// it, one 16 ms frame at a time.
class ManualAnimationDriver : public QAnimationDriver
{
    Q_OBJECT
public:
    static constexpr int FRAME_MS = 16;

    // Installs itself; uninstalls on destruction.
    ManualAnimationDriver();
    ~ManualAnimationDriver() override;

    // One frame: animations started so far join in, every running one moves
    // on by FRAME_MS, and the events that posts are handled.
    void frame();
    // Frames until ms of animation time have passed.
    void run(int ms);
    // The animation time that has passed since installation.
    qint64 now() const { return m_now; }

    qint64 elapsed() const override { return m_now - m_startedAt; }

protected:
    void start() override;

private:
    qint64 m_now = 0;
    qint64 m_startedAt = 0;
};
