#pragma once

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

// For the first-frame programs: prints the milliseconds from the launch
// (ZV_BENCH_T0_NS, CLOCK_MONOTONIC, set by the launcher) to the first frame
// drawn with the picture loaded, and ends the process.
namespace zvbench {

inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline void reportFirstFrame(QQuickWindow *window, QQuickItem *picture)
{
    const long long t0 = qEnvironmentVariable("ZV_BENCH_T0_NS").toLongLong();
    // Whether the frame being drawn holds the picture: read at its sync, when
    // the scene takes the items' state.
    auto readyAtSync = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::beforeSynchronizing, window,
                     [=] { *readyAtSync = picture->property("status").toInt() == 1; }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [=] {
        if (!*readyAtSync)
            return;
        std::printf("%.2f\n", (monotonicNs() - t0) / 1e6);
        std::fflush(stdout);
        std::_Exit(0);
    }, Qt::DirectConnection);
}

} // namespace zvbench
