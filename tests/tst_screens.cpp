#include "ZodavIzarevOdu.h"
#include "support/AppHarness.h"
#include "tools/InstanceManager.h"
#include "view/MapGpuView.h"
#include "view/MapPointsLayer.h"
#include "view/MapPositioning.h"
#include "view/MapView.h"
#include "view/SkinHost.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// Boots the whole app against the sample server and photographs its screens.
class ScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void startScreen()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        QVERIFY(harness.find(QStringLiteral("stage")));
        QCOMPARE(IM::self()->appScaleX(), 0.5);
        harness.runAnimations(800);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("start")).isEmpty());
    }

    // The stage on phones of several shapes and on a wider window: nothing
    // stretched, the bottom controls at the window's foot, and a drag that
    // moves the map exactly as far as the finger.
    void stageShapes_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("stageX");
        QTest::newRow("9x16") << QSize(540, 960) << 0.5 << 0.0;
        QTest::newRow("9x19.5") << QSize(540, 1170) << 0.5 << 0.0;
        QTest::newRow("3x4") << QSize(720, 960) << 0.5 << 90.0;
    }
    void stageShapes()
    {
        QFETCH(QSize, window);
        QFETCH(double, scale);
        QFETCH(double, stageX);
        AppHarness harness;
        harness.setWindowSize(window);
        QVERIFY(harness.start());
        QCOMPARE(harness.window()->size(), window);
        IM *im = IM::self();
        QCOMPARE(im->stageScale(), scale);
        // The window's own factors keep their meaning.
        QCOMPARE(im->appScaleX(), window.width() / 1080.0);
        QCOMPARE(im->appScaleY(), window.height() / 1920.0);
        const QRectF stage = harness.onWindow(harness.find(QStringLiteral("stage")));
        QCOMPARE(stage, QRectF(stageX, 0, 1080 * scale, window.height()));

        MapView *map = harness.app()->mapView();
        map->positioning()->setAutoFollow(false);
        QQuickItem *picture = harness.find(QStringLiteral("mapImg"));
        QQuickItem *group = harness.find(QStringLiteral("map_gp"));
        QVERIFY(picture && group);
        QVERIFY(harness.waitFor([&] { return picture->property("status").toInt() == 1; }));
        QVERIFY(harness.waitFor([&] { return map->points()->layerItems().size() > 400; }));
        harness.runAnimations(800);

        // The map view fills the stage; the floor starts centred on it, and
        // 1000 x 1000 map units are a square on the window.
        QCOMPARE(harness.onWindow(SkinHost::instance().skinOf(map)), stage);
        QCOMPARE(harness.onWindow(SkinHost::instance().skinOf(harness.app()->mapGpuView())), stage);
        QCOMPARE(harness.onWindow(picture).center(), stage.center());
        QCOMPARE(picture->mapRectToScene(QRectF(0, 0, 1000, 1000)).size(), QSizeF(1000 * scale, 1000 * scale));
        QCOMPARE(harness.onWindow(group), harness.onWindow(picture));

        // The top bar at the top; the floor button and the map buttons as far
        // from the window's foot as the design puts them.
        const QRectF topBar = harness.onWindow(harness.find(QStringLiteral("topBar_gp")));
        QCOMPARE(topBar.top(), 0.0);
        QCOMPARE(topBar.width(), 1080 * scale);
        const QRectF floorButton = harness.onWindow(harness.find(QStringLiteral("floor_btn")));
        QCOMPARE(floorButton.bottom(), window.height() - 140 * scale);
        QCOMPARE(floorButton.width(), floorButton.height());
        QCOMPARE(harness.onWindow(harness.find(QStringLiteral("mapButtons_gp"))).bottom(),
                 window.height() - 64 * scale);
        const QString shape = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(!harness.saveScreenshot(QStringLiteral("stage_") + shape).isEmpty());

        // A drag of 200 px across and down moves the picture and the map
        // group 200 px on the window.
        const QPointF from = stage.topLeft() + QPointF(200, 840 + (im->stageHeight() - 1920) / 2) * scale;
        const QPointF before = harness.onWindow(picture).topLeft();
        harness.drag(from.toPoint(), QPoint(200, 200));
        QVERIFY(!im->mapDrag());
        QCOMPARE(harness.onWindow(picture).topLeft(), before + QPointF(200, 200));
        QCOMPARE(harness.onWindow(group).topLeft(), before + QPointF(200, 200));

        // The menu list out: its card keeps its corners on a taller stage.
        QVERIFY(harness.tap(QStringLiteral("showMenu_btn")));
        QQuickItem *bar = harness.find(QStringLiteral("rightBar_gp"));
        QVERIFY(harness.waitFor([bar] { return qFuzzyCompare(bar->x(), 1080.0 - 658); }));
        harness.runAnimations(400);
        QCOMPARE(harness.onWindow(bar).bottom(), double(window.height()));
        QVERIFY(!harness.saveScreenshot(QStringLiteral("stage_") + shape + QStringLiteral("_menu")).isEmpty());
    }

    // The stage follows the window when it changes shape.
    void stageFollowsResize()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        QCOMPARE(IM::self()->stageHeight(), 1920.0);
        harness.setWindowSize(QSize(540, 1170));
        QCOMPARE(IM::self()->stageScale(), 0.5);
        QCOMPARE(IM::self()->stageHeight(), 2340.0);
        QCOMPARE(IM::self()->appScaleY(), 1170.0 / 1920);
        const QRectF floorButton = harness.onWindow(harness.find(QStringLiteral("floor_btn")));
        QCOMPARE(floorButton.bottom(), 1170 - 140 * 0.5);
        harness.setWindowSize(QSize(720, 960));
        QCOMPARE(IM::self()->stageX(), 90.0);
        QCOMPARE(IM::self()->stageHeight(), 1920.0);
        QCOMPARE(harness.onWindow(harness.find(QStringLiteral("stage"))), QRectF(90, 0, 540, 960));
    }
};

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
