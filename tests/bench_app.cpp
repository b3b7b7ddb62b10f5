// Measures the whole app in real time, offscreen, against the sample server:
//
//   bench_app idle [seconds]       frames drawn while nothing moves, per case
//   bench_app memory [changes]     resident memory over floor changes, a panel open
//   bench_app first-frame [runs]   process start to the first frame with the
//                                  floor picture, the app against a bare app
//                                  showing the same picture, side by side
//
// Not part of the test run; scripts/bench.sh builds and runs it, each
// measure in a network namespace of its own.
#include "ZodavIzarevOdu.h"
#include "bench/FirstFrame.h"
#include "support/AppHarness.h"
#include "support/DatagramSender.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/MapPointsLayer.h"
#include "view/MapPositioning.h"
#include "view/MapView.h"
#include "view/itemRender/MapPointItemRender.h"
#include "vo/PointVO.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "view/itemRender/yycx/YycxMapItemRender.h"
#include "controll/event/MapGpuViewEvent.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

namespace {

double rssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Counts the frames the window shows.
struct FrameCounter
{
    int frames = 0;
    explicit FrameCounter(QQuickWindow *window)
    {
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { ++frames; }, Qt::DirectConnection);
    }
    // Frames over a window of ms of real time, the app's event loop running
    // meanwhile: the window is what is measured.
    int over(int ms)
    {
        const int before = frames;
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return frames - before;
    }
    // Waits until a quiet spell of quietMs (at most limitMs in all).
    void settle(int quietMs = 1000, int limitMs = 10000)
    {
        QElapsedTimer total;
        total.start();
        while (total.elapsed() < limitMs && over(quietMs) > 0) {
        }
    }
};

// The whole app on the sample server, its animations on Qt's own clock.
struct RealTimeApp
{
    AppHarness harness;
    MapView *map = nullptr;

    // The harness takes its clock back before it goes.
    ~RealTimeApp() { harness.animations().install(); }

    bool start()
    {
        if (!harness.start())
            return false;
        harness.animations().uninstall();
        map = harness.app()->mapView();
        return floorShown(IM::self()->curShowFloorCode());
    }
    // The floor's picture is loaded and its markers placed.
    bool floorShown(int floor)
    {
        QQuickItem *picture = harness.find(QStringLiteral("mapImg"));
        const bool shown = picture && harness.waitFor([&] {
            const auto &items = map->points()->layerItems();
            return picture->property("status").toInt() == 1 && IM::self()->curShowFloorCode() == floor
                   && !items.empty() && static_cast<MapPointItemRender *>(items.front())->pointInfo()
                   && static_cast<MapPointItemRender *>(items.front())->pointInfo()->floorCode() == floor;
        }, 10000);
        if (!shown)
            std::fprintf(stderr, "floor %d was not shown\n", floor);
        return shown;
    }
    bool visitorAt(int mapX, int mapY)
    {
        DatagramSender sender(harness.positioningPort());
        MySelfEffectItemRender *marker = map->positioning()->marker();
        const QPointF target = MySelfEffectItemRender::positionFor(mapX, mapY, IM::self()->mapScale());
        return sender.sendPosition(mapX * 3.125, mapY * 3.125, IM::self()->curShowFloorCode(), QStringLiteral("A"))
               && harness.waitFor([&] { return marker->shown() && !marker->isMoving() && marker->position() == target; });
    }
    int bubblesOnScreen() const
    {
        const auto bubbles = map->points()->bubbles();
        return int(std::count_if(bubbles.begin(), bubbles.end(),
                                 [](const YycxMapItemRender *b) { return b->onLayer() && b->onScreen(); }));
    }
    void panTo(double x, double y)
    {
        MapGpuViewEvent end(MapGpuViewEvent::MOVE_GROUP_EVENT, 1, 1, false, x, y, false, false);
        end.dispatch();
    }
    // Pans to the first corner of the map that shows no session bubble.
    bool panAwayFromBubbles()
    {
        const double mapSide = 2048 * IM::self()->mapScale();
        const double right = IM::MAX_WIDTH - mapSide;
        const double bottom = IM::self()->stageHeight() - mapSide;
        for (const QPointF &corner : {QPointF(right, bottom), QPointF(right, 0), QPointF(0, bottom), QPointF(0, 0)}) {
            panTo(corner.x(), corner.y());
            if (bubblesOnScreen() == 0)
                return true;
        }
        std::fprintf(stderr, "every corner of the floor shows a session bubble\n");
        return false;
    }
};

void setAppState(Qt::ApplicationState state)
{
    QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(state, true);
}

int idle(int seconds)
{
    RealTimeApp app;
    if (!app.start())
        return 1;
    setAppState(Qt::ApplicationActive);
    FrameCounter counter(app.harness.window());
    MySelfEffectItemRender *marker = app.map->positioning()->marker();
    const int ms = seconds * 1000;
    std::printf("frames over %d s of the map at rest (platform %s)\n", seconds,
                qPrintable(QGuiApplication::platformName()));
    auto report = [&](const char *what) {
        counter.settle();
        const int frames = counter.over(ms);
        std::printf("  %-48s %6d frames  %6.1f per second  halo %s, %d bubbles shown\n", what, frames,
                    frames * 1000.0 / ms, marker->haloRunning() ? "running" : "stopped", app.bubblesOnScreen());
        std::fflush(stdout);
    };
    report("marker hidden (no datagram yet)");
    // The session bubbles' countdowns tick once a second while one shows.
    const QPointF centred(app.map->groupX(), app.map->groupY());
    if (!app.panAwayFromBubbles())
        return 1;
    report("marker hidden, no session bubble on the screen");
    app.panTo(centred.x(), centred.y());
    // Near the floor's corner: the map stays centred, far from there.
    if (!app.visitorAt(300, 300))
        return 1;
    report("marker off the screen");
    if (!app.visitorAt(2048, 2048))
        return 1;
    report("marker on the screen");
    setAppState(Qt::ApplicationSuspended);
    report("marker on the screen, app in the background");
    setAppState(Qt::ApplicationActive);
    report("marker on the screen, app back");
    app.map->floorButtonHandler(3);
    if (!app.floorShown(3))
        return 1;
    report("marker hidden (another floor)");
    return 0;
}

int memory(int changes)
{
    RealTimeApp app;
    if (!app.start())
        return 1;
    std::printf("resident memory (platform %s, backend %s)\n", qPrintable(QGuiApplication::platformName()),
                qPrintable(QQuickWindow::sceneGraphBackend().isEmpty() ? QStringLiteral("default")
                                                                       : QQuickWindow::sceneGraphBackend()));
    std::printf("  %-36s %7.1f MiB\n", "start, floor 2 shown", rssMiB());
    // The routes menu, as its menu button opens it.
    IM::self()->setCurMenuName(IM::Menu_cgls);
    IM::self()->setCurMenuLev(2);
    (void)app.harness.waitFor([] { return false; }, 1000);
    std::printf("  %-36s %7.1f MiB\n", "routes panel open", rssMiB());
    for (int change = 1; change <= changes; ++change) {
        const int floor = change % 5 + 1;
        app.map->floorButtonHandler(floor);
        if (!app.floorShown(floor))
            return 1;
        (void)app.harness.waitFor([] { return false; }, 200);
        const QString what = QStringLiteral("floor change %1 (floor %2)").arg(change).arg(floor);
        std::printf("  %-36s %7.1f MiB\n", qPrintable(what), rssMiB());
        std::fflush(stdout);
    }
    return 0;
}

// Runs the two side by side, alternating, and prints their medians.
int firstFrame(int runs)
{
    // The sample server answers the app's start-up requests, as in use.
    AppHarness server;
    if (!server.startServer())
        return 1;
    const QStringList appArgs = {QStringLiteral("--public-host"), zvtest::publicAddress(),
                                 QStringLiteral("--inhouse-host"), zvtest::inHouseAddress(),
                                 QStringLiteral("--web-host"), server.webHost(),
                                 QStringLiteral("--search-host"), server.webHost(),
                                 QStringLiteral("--positioning-port"), QString::number(zvtest::positioningPort())};
    QHash<QString, QList<double>> times;
    const QStringList kinds = {QStringLiteral("bare"), QStringLiteral("app")};
    for (int run = 0; run < runs; ++run) {
        for (const QString &kind : kinds) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("ZV_BENCH_T0_NS"), QString::number(zvbench::monotonicNs()));
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            if (kind == kinds[0])
                child.start(QStringLiteral(ZV_BENCH_BARE_BIN), {});
            else
                child.start(QStringLiteral(ZV_BENCH_APP_BIN), appArgs);
            if (!child.waitForFinished(30000) || child.exitCode() != 0) {
                std::fprintf(stderr, "the %s run failed\n", qPrintable(kind));
                return 1;
            }
            times[kind].append(child.readAllStandardOutput().trimmed().toDouble());
        }
    }
    const double bare = median(times[kinds[0]]);
    const double app = median(times[kinds[1]]);
    std::printf("first frame with the floor picture, medians of %d runs (platform %s)\n", runs,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default"))));
    std::printf("  bare app, one Image  %7.1f ms\n  the app              %7.1f ms\n  ratio                %7.2f\n",
                bare, app, bare > 0 ? app / bare : 0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    const int number = args.value(2).toInt();
    if (mode == QLatin1String("idle"))
        return idle(number > 0 ? number : 30);
    if (mode == QLatin1String("memory"))
        return memory(number > 0 ? number : 15);
    if (mode == QLatin1String("first-frame"))
        return firstFrame(number > 0 ? number : 7);
    std::fprintf(stderr, "usage: bench_app idle [seconds] | memory [changes] | first-frame [runs]\n");
    return 2;
}
