// Speed of the floor map: a floor change with 500 points against parsing its
// reply alone, to the records placed and to the frame that draws them, and
// one pan step and one zoom step with 500 markers on the layer, each with the
// heap allocations it makes. Not a CTest test: run
//   build/tests/bench_map            (add -iterations N or -minimumvalue for steadier figures)
// It draws offscreen with the software renderer unless told otherwise.
#include "commands/GetFloorInfoCommand.h"
#include "controll/EventBus.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/MapGpuView.h"
#include "view/MapView.h"
#include "view/SkinHost.h"
#include "view/MapMarkersItem.h"
#include "view/itemRender/MapPointItemRender.h"
#include "view/itemRender/MapLayerItem.h"
#include "vo/PointVO.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// Every heap allocation of the process is counted.
namespace {
std::atomic<long long> g_allocations{0};
}

void *operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr int POINTS = 500;

// A floor's reply as the server sends it: the envelope around 500 points.
QByteArray floorReply(int floor)
{
    static const QStringList names = {QStringLiteral("东北虎"), QStringLiteral("大熊猫"), QStringLiteral("丹顶鹤"),
                                      QStringLiteral("中华鲟"), QStringLiteral("金丝猴"), QStringLiteral("蓝鲸")};
    QJsonArray points;
    for (int i = 0; i < POINTS; ++i) {
        const int type = QList<int>{1, 1, 1, 0, 8, 2, 3}.at(i % 7);
        points.append(QJsonObject{{QStringLiteral("id"), floor * 1000 + i + 1},
                                  {QStringLiteral("title"), names.at(i % names.size()) + QStringLiteral("（成体）")},
                                  {QStringLiteral("icon"), QStringLiteral("media/points/type%1_%2.svg").arg(type).arg(i % 4)},
                                  {QStringLiteral("type"), type},
                                  {QStringLiteral("relationshipId"), 10000 + i},
                                  {QStringLiteral("praise"), (i * 37) % 300},
                                  {QStringLiteral("pointX"), 300 + (i * 53) % 3500},
                                  {QStringLiteral("pointY"), 300 + (i * 97) % 3500},
                                  {QStringLiteral("floorCode"), floor},
                                  {QStringLiteral("gameTaskId"), 0},
                                  {QStringLiteral("positionType"), i % 2},
                                  {QStringLiteral("visit"), 0}});
    }
    const QJsonObject envelope{{QStringLiteral("code"), 1}, {QStringLiteral("msg"), QString()},
                               {QStringLiteral("result"), points}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// The floor request's answer step, fed a body directly.
class ReplyOnly : public GetFloorInfoCommand
{
public:
    explicit ReplyOnly(int floor) { m_floorCode = floor; }
    using GetFloorInfoCommand::loadComplete;
};

// A floor change from the reply body to every marker placed.
void floorChange(MapView &map, const QByteArray &body)
{
    map.changeFloor(2, false, true, false);
    (new ReplyOnly(2))->loadComplete(body);
}

// What the change left for the event loop (the command and the previous
// floor's records, deleted later), handed to one turn of an event loop as the
// app's own loop would: delivered, and gone from the posted-event queue.
void releaseLater()
{
    QEventLoop loop;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
}

// One frame of the window, drawn at once, as the render loop draws it when
// the window asks for an update: polish, sync and render.
void drawFrame(QQuickWindow &window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

double median(std::vector<double> values)
{
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + long(middle), values.end());
    return values[middle];
}

void parseOnly(const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isNull())
        qFatal("reply does not parse");
}

// Median wall time of runs of f, in microseconds.
template <typename F>
double medianMicros(int runs, F f)
{
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        f();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<size_t>(runs / 2)];
}

// Allocations per call of f, averaged over runs after a warm-up.
template <typename F>
double allocationsPer(int runs, F f)
{
    f();
    const long long before = g_allocations.load();
    for (int i = 0; i < runs; ++i)
        f();
    return static_cast<double>(g_allocations.load() - before) / runs;
}

} // namespace

class MapBench : public QObject
{
    Q_OBJECT
    QByteArray m_body;

private slots:
    void initTestCase() { m_body = floorReply(2); }

    void init()
    {
        zvtest::resetApp();
        IM::self()->setAppScaleX(0.5);
        IM::self()->setAppScaleY(0.5);
    }

    void parseReply()
    {
        QBENCHMARK {
            parseOnly(m_body);
        }
    }

    void floorChangeWith500Points()
    {
        MapView map(0);
        floorChange(map, m_body); // fills the pool once
        QCOMPARE(map.points()->layerItems().size(), size_t(POINTS));
        QBENCHMARK {
            floorChange(map, m_body);
            releaseLater();
        }
        QCOMPARE(map.points()->layerItems().size(), size_t(POINTS));
        QCOMPARE(map.findChildren<MapLayerItem *>().size(), POINTS);
    }

    void floorChangeToParseRatio()
    {
        MapView map(0);
        floorChange(map, m_body);
        releaseLater();
        const double parse = medianMicros(301, [this] { parseOnly(m_body); });
        std::vector<double> changes;
        std::vector<double> releases;
        QElapsedTimer timer;
        for (int i = 0; i < 301; ++i) {
            timer.start();
            floorChange(map, m_body);
            changes.push_back(timer.nsecsElapsed() / 1000.0);
            timer.start();
            releaseLater();
            releases.push_back(timer.nsecsElapsed() / 1000.0);
        }
        std::nth_element(changes.begin(), changes.begin() + 150, changes.end());
        std::nth_element(releases.begin(), releases.begin() + 150, releases.end());
        const double change = changes[150];
        // Of the change: the records alone, from the parsed reply.
        const QJsonValue result = QJsonDocument::fromJson(m_body).object().value(QStringLiteral("result"));
        const double records = medianMicros(301, [&] {
            (void)GetFloorInfoCommand::buildPoints(result);
            releaseLater();
        });
        qInfo("of which the 500 records from the parsed reply, released again: %.0f us (%.2f of the parse)", records,
              records / parse);
        qInfo("reply %lld bytes, %d points: parse %.0f us, floor change %.0f us (ratio %.2f), "
              "then %.0f us of deferred deletes in the event loop",
              static_cast<long long>(m_body.size()), POINTS, parse, change, change / parse, releases[150]);
        qInfo("allocations: parse %.0f, floor change %.0f",
              allocationsPer(50, [this] { parseOnly(m_body); }),
              allocationsPer(50, [&] { floorChange(map, m_body); releaseLater(); }));
    }

    // The floor change to the frame that draws its markers: the map view's
    // skin in a window of a phone's shape, its stage scaled to fit. Ratios
    // within each run, medians over the runs.
    void floorChangeToFrame()
    {
        QQmlEngine engine;
        SkinHost::instance().setEngine(&engine);
        QQuickWindow window;
        window.resize(540, 960);
        QQuickItem stage(window.contentItem());
        stage.setScale(0.5);
        stage.setTransformOrigin(QQuickItem::TopLeft);
        {
            MapView map(0);
            QVERIFY(SkinHost::instance().present(&map, &stage));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            floorChange(map, m_body);
            releaseLater();
            drawFrame(window);
            QCOMPARE(map.points()->layerItems().size(), size_t(POINTS));
            auto *markers = qobject_cast<MapMarkersItem *>(SkinHost::instance().partOf(&map, QStringLiteral("markers")));
            QVERIFY(markers);
            QCOMPARE(markers->drawn().size(), size_t(POINTS) - POINTS / 7); // the hunt targets are filtered
            int onWindow = 0;
            for (const MapPointItemRender *marker : markers->drawn())
                onWindow += markers->mapRectToScene(MapMarkersItem::pictureRect(marker)).intersects(QRectF(0, 0, 540, 960));
            qInfo("%d markers drawn, %d of them on the window", int(markers->drawn().size()), onWindow);
            constexpr int RUNS = 7;
            constexpr int ROUNDS = 101;
            std::vector<double> toPlaced, toFrame, frameOnly, release;
            for (int run = 0; run < RUNS; ++run) {
                std::vector<double> parse, placed, framed, frames, releases;
                QElapsedTimer timer;
                for (int i = 0; i < ROUNDS; ++i) {
                    timer.start();
                    parseOnly(m_body);
                    parse.push_back(timer.nsecsElapsed() / 1000.0);
                    timer.start();
                    floorChange(map, m_body);
                    placed.push_back(timer.nsecsElapsed() / 1000.0);
                    QElapsedTimer frame;
                    frame.start();
                    drawFrame(window);
                    frames.push_back(frame.nsecsElapsed() / 1000.0);
                    framed.push_back(timer.nsecsElapsed() / 1000.0);
                    timer.start();
                    releaseLater();
                    releases.push_back(timer.nsecsElapsed() / 1000.0);
                }
                const double p = median(parse);
                toPlaced.push_back(median(placed) / p);
                toFrame.push_back(median(framed) / p);
                frameOnly.push_back(median(frames) / p);
                release.push_back(median(releases) / p);
                qInfo("run %d: parse %.0f us; records placed %.0f us, frame %.0f us, reply to frame %.0f us; "
                      "release %.0f us",
                      run + 1, p, median(placed), median(frames), median(framed), median(releases));
            }
            qInfo("%s renderer, medians of %d runs, as multiples of the parse: records placed %.2f, "
                  "the frame alone %.2f, reply body to the frame %.2f; release in the event loop %.2f",
                  window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software" : "hardware",
                  RUNS, median(toPlaced), median(frameOnly), median(toFrame), median(release));
            QCOMPARE(map.points()->layerItems().size(), size_t(POINTS));
        }
        SkinHost::instance().reset();
    }

    void stepCosts_data()
    {
        QTest::addColumn<int>("markers");
        QTest::newRow("0 markers") << 0;
        QTest::newRow("500 markers") << POINTS;
    }

    // One pan step (a touch move with the map pressed, which the map group
    // follows) and one zoom step (a pinch step, which the picture follows),
    // each with its allocations.
    void stepCosts()
    {
        QFETCH(int, markers);
        MapView map(0);
        MapGpuView layer;
        layer.start();
        if (markers > 0)
            floorChange(map, m_body);
        QCOMPARE(int(map.points()->layerItems().size()), markers);
        IM::self()->setMapDrag(true);
        layer.touchPhase(MapGpuView::TouchPhase::Began, QPointF(0, 0));
        double x = 0;
        auto pan = [&] {
            x = x > 0 ? -1 : 1; // back and forth by one pixel
            layer.touchPhase(MapGpuView::TouchPhase::Moved, QPointF(x, x));
        };
        bool out = false;
        auto zoom = [&] {
            out = !out;
            map.pinchStep(out ? 1.01 : 1 / 1.01);
        };
        // One after the other: a pinch step lets go of the map.
        const double panMicros = medianMicros(20001, pan);
        const double panAllocations = allocationsPer(1000, pan);
        QCOMPARE(map.groupX(), layer.picX());
        const double zoomMicros = medianMicros(20001, zoom);
        const double zoomAllocations = allocationsPer(1000, zoom);
        qInfo("%d markers: pan step %.2f us, %.1f allocations; zoom step %.2f us, %.1f allocations", markers,
              panMicros, panAllocations, zoomMicros, zoomAllocations);
        QCOMPARE(map.groupX(), layer.picX());
        QCOMPARE(map.groupScaleX(), layer.picScale());
    }

    void panStep()
    {
        MapView map(0);
        MapGpuView layer;
        layer.start();
        floorChange(map, m_body);
        IM::self()->setMapDrag(true);
        layer.touchPhase(MapGpuView::TouchPhase::Began, QPointF(0, 0));
        double x = 0;
        QBENCHMARK {
            x = x > 0 ? -1 : 1;
            layer.touchPhase(MapGpuView::TouchPhase::Moved, QPointF(x, x));
        }
    }

    void zoomStep()
    {
        MapView map(0);
        MapGpuView layer;
        layer.start();
        floorChange(map, m_body);
        bool out = false;
        QBENCHMARK {
            out = !out;
            map.pinchStep(out ? 1.01 : 1 / 1.01);
        }
    }
};

int main(int argc, char *argv[])
{
    // Offscreen and in software unless the caller chose.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    MapBench bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_map.moc"
