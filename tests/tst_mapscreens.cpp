#include "ZodavIzarevOdu.h"
#include "controll/event/MapControllEvent.h"
#include "controll/event/MapZoomEvent.h"
#include "platform/Platform.h"
#include "support/AppHarness.h"
#include "support/DatagramSender.h"
#include "support/Doubles.h"
#include "support/WarningRecorder.h"
#include "tools/InstanceManager.h"
#include "view/MapGpuView.h"
#include "view/MapMarkersItem.h"
#include "view/MapPositioning.h"
#include "view/MapView.h"
#include "view/SkinHost.h"
#include "view/itemRender/MapPointItemRender.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "view/itemRender/yycx/YycxMapItemRender.h"
#include "view/MapPointsLayer.h"
#include "view/MapViewport.h"
#include "vo/PointVO.h"

#include <QAbstractAnimation>
#include <QLineF>
#include <QPropertyAnimation>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <algorithm>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

namespace {

// Markers drawn whose picture lies at least partly inside the window.
int markersOnScreen(AppHarness &harness)
{
    const QRectF window(QPointF(0, 0), harness.window()->size());
    int count = 0;
    for (const MapPointItemRender *marker : harness.markers()->drawn()) {
        if (harness.markerOnWindow(marker).intersects(window))
            ++count;
    }
    return count;
}

// The application's state as the platform reports it.
void setAppState(Qt::ApplicationState state)
{
    QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(state, true);
    QCOMPARE(QGuiApplication::applicationState(), state);
}

// Every button under an interface with that name.
QList<QAccessibleInterface *> buttonsNamed(QAccessibleInterface *root, const QString &name)
{
    QList<QAccessibleInterface *> found;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child)
            continue;
        if (child->role() == QAccessible::Button && child->text(QAccessible::Name) == name)
            found << child;
        found << buttonsNamed(child, name);
    }
    return found;
}

} // namespace

class MapScreensTest : public QObject
{
    Q_OBJECT
private:
    // Warnings that name the map's skins or its textures.
    std::unique_ptr<WarningRecorder> m_warnings;

private slots:
    void initTestCase()
    {
        m_warnings = std::make_unique<WarningRecorder>(QStringList{
            "MapViewSkin", "MapGpuViewSkin", "MapPointBubble", "MapMarkersItem", "/res/map/", "/museum/media/"});
    }
    void cleanupTestCase() { m_warnings.reset(); }

    void mapScreens()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        MapView *map = harness.app()->mapView();
        MapGpuView *layer = harness.app()->mapGpuView();
        QVERIFY(map && layer);
        QVERIFY(layer->started());
        // No datagram is expected here; should one come, it does not turn the floor.
        map->positioning()->setAutoFollow(false);
        // The software renderer of the offscreen tests draws plain pictures;
        // run on a GPU, the same test shows the compressed textures.
        const auto kind = layer->textureKind();
        if (harness.window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QCOMPARE(kind, MapGpuView::TextureKind::Plain);
        QCOMPARE(layer->floorSource(), MapGpuView::textureUrl(QStringLiteral("map_2"), kind));

        // Start: floor 2 at scale 1, centred, with its points placed.
        auto *picture = harness.find(QStringLiteral("mapImg"));
        QVERIFY(picture);
        QVERIFY(harness.waitFor([&] { return picture->property("status").toInt() == 1; }));
        QVERIFY(harness.waitFor([&] { return map->points()->layerItems().size() > 400; }));
        QCOMPARE(map->groupX(), layer->picX());
        QCOMPARE(map->groupY(), layer->picY());
        // One marker per point; the floor's booking bubbles lie on the layer beside them.
        const auto &items = map->points()->layerItems();
        QCOMPARE(IM::self()->mapPointDic().size(),
                 int(std::count_if(items.begin(), items.end(), [](const MapLayerItem *i) { return i->isPointMarker(); })));
        QQuickItem *floorButton = harness.find(QStringLiteral("floor_btn"));
        QVERIFY(floorButton && floorButton->isVisible());
        harness.runAnimations(400);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("map_start")).isEmpty());

        // A drag on the map pans the picture and the map group together, here
        // towards the mammal hall on the left.
        const QPointF before(layer->picX(), layer->picY());
        harness.drag(QPoint(100, 420), QPoint(350, 0));
        QCOMPARE(layer->picX(), before.x() + 700);
        QCOMPARE(layer->picY(), before.y());
        QCOMPARE(map->groupX(), layer->picX());
        QCOMPARE(map->groupY(), layer->picY());
        QVERIFY(!IM::self()->mapDrag());
        QVERIFY(map->pointsVisible());
        QVERIFY(markersOnScreen(harness) > 0);
        harness.runAnimations(300);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("map_pan")).isEmpty());

        // Tap 3F on the floor bar: floor 3, centred, its own points only.
        QVERIFY(harness.find(QStringLiteral("floorBar"))->isVisible());
        QVERIFY(harness.tap(QStringLiteral("floor_3")));
        QCOMPARE(IM::self()->curShowFloorCode(), 3);
        QCOMPARE(map->groupX(), (1080 - 8192) / 2.0);
        QVERIFY(harness.waitFor([&] { return layer->floorSource() == MapGpuView::textureUrl(QStringLiteral("map_3"), kind); }));
        QVERIFY(harness.waitFor([&] { return picture->property("status").toInt() == 1; }));
        QVERIFY(harness.waitFor([&] {
            const auto &items = map->points()->layerItems();
            return !items.empty() && static_cast<MapPointItemRender *>(items.front())->pointInfo()->floorCode() == 3;
        }));
        QVERIFY(!map->positioning()->isAutoFocus());
        // Focus one of its markers, as the collection search does.
        auto *marker = static_cast<MapPointItemRender *>(map->points()->layerItems().front());
        const QPointF target(marker->markerX(), marker->markerY());
        MapControllEvent focus(0, target);
        focus.dispatch();
        QVERIFY(harness.waitFor([&] {
            return map->viewport()->compassNum() == 0
                   && map->viewport()->groupTween()->state() != QAbstractAnimation::Running;
        }));
        QCOMPARE(map->groupX(), 540 - target.x());
        QCOMPARE(layer->picX(), map->groupX());
        QCOMPARE(layer->picY(), map->groupY());
        harness.runAnimations(300);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("map_floor3")).isEmpty());
        QVERIFY(markersOnScreen(harness) > 0);

        // Zoom out to 0.75, as the top bar asks: points show again at its end.
        MapZoomEvent zoom(0.75);
        zoom.dispatch();
        QVERIFY(harness.waitFor([&] { return map->groupScaleX() == 0.75 && map->pointsVisible(); }));
        QVERIFY(harness.waitFor([&] { return layer->picScale() == 0.75; }));
        QCOMPARE(layer->picX(), map->groupX());
        QCOMPARE(layer->picY(), map->groupY());
        harness.runAnimations(300);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("map_zoomout")).isEmpty());
        QVERIFY(markersOnScreen(harness) > 0);

        // Further out the points hide.
        MapZoomEvent further(0.25);
        further.dispatch();
        QVERIFY(harness.waitFor([&] { return map->groupScaleX() == 0.25 && map->viewport()->pinchListening(); }));
        QVERIFY(!map->pointsVisible());
        harness.runAnimations(300);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("map_zoom025")).isEmpty());

        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->report()));
    }

    // Touch: one finger pans, two fingers zoom by steps and snap to a level.
    void touchPanAndPinch()
    {
        // Outlives the window that saw its touches.
        std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        // The pinch's snap delay runs on this clock: a slow machine's pause
        // between two touch steps does not end the gesture.
        qint64 snapClock = 0;
        AppHarness harness;
        QVERIFY(harness.start());
        MapView *map = harness.app()->mapView();
        map->viewport()->setClock([&snapClock] { return snapClock; });
        // With the floor's markers in place: the fingers land among them.
        QVERIFY(harness.waitFor([&] { return map->points()->layerItems().size() > 400; }));
        harness.runAnimations(300);
        MapGpuView *layer = harness.app()->mapGpuView();
        QWindow *window = harness.window();
        QPointingDevice *screen = device.get();

        const QPointF before(layer->picX(), layer->picY());
        QTest::touchEvent(window, screen).press(0, QPoint(200, 500));
        for (int step = 1; step <= 5; ++step)
            QTest::touchEvent(window, screen).move(0, QPoint(200 + step * 8, 500 - step * 4));
        QTest::touchEvent(window, screen).release(0, QPoint(240, 480));
        QCOMPARE(layer->picX(), before.x() + 80);
        QCOMPARE(layer->picY(), before.y() - 40);
        QCOMPARE(map->groupX(), layer->picX());
        QVERIFY(!IM::self()->mapDrag());

        // Two fingers 300 px apart come to 180 px: once the gesture has begun
        // (past the drag threshold) about 0.65, which snaps to 0.5.
        QTest::touchEvent(window, screen).press(0, QPoint(120, 500));
        QTest::touchEvent(window, screen).stationary(0).press(1, QPoint(420, 500));
        for (int step = 1; step <= 20; ++step)
            QTest::touchEvent(window, screen).move(0, QPoint(120 + step * 3, 500)).move(1, QPoint(420 - step * 3, 500));
        // The window holds back touch moves until its next frame and merges
        // them; the last ones reach the pinch only then.
        QVERIFY(harness.waitFor([&] { return map->groupScaleX() < 0.75; }));
        QVERIFY2(map->groupScaleX() < 0.75 && map->groupScaleX() > 0.55, qPrintable(QString::number(map->groupScaleX())));
        QCOMPARE(layer->picScale(), map->groupScaleX());
        QVERIFY(!map->pointsVisible());
        QTest::touchEvent(window, screen).release(0, QPoint(180, 500)).release(1, QPoint(360, 500));
        QVERIFY(map->groupScaleX() < 0.75 && map->viewport()->pinchListening());
        snapClock += MapViewport::PINCH_DELAY_MS;
        QVERIFY(harness.waitFor([&] { return map->groupScaleX() == 0.5 && map->viewport()->pinchListening(); }));
        QCOMPARE(IM::self()->zoomLev(), 1);
        QVERIFY(harness.waitFor([&] { return layer->picScale() == 0.5; }));
        QCOMPARE(layer->picX(), map->groupX());
        QVERIFY(!map->pointsVisible());
        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->report()));
    }

    // A marker's bubble, the detail behind it, and the icon filters.
    void bubbleAndFilters()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        MapView *map = harness.app()->mapView();
        map->positioning()->setAutoFollow(false);
        QVERIFY(harness.waitFor([&] { return map->points()->layerItems().size() > 400; }));
        // The sample server always has two sessions on floor 2 within the hour:
        // their booking bubbles stand over the markers and take a tap there.
        QVERIFY(harness.waitFor([&] { return map->points()->bubbles().size() >= 2; }));
        auto underABubble = [&](const MapPointItemRender *marker) {
            const QRectF picture = MapMarkersItem::pictureRect(marker);
            const auto bubbles = map->points()->bubbles();
            return std::any_of(bubbles.begin(), bubbles.end(), [&](const YycxMapItemRender *bubble) {
                return bubble->onLayer() && bubble->box().intersects(picture);
            });
        };
        // A web link and a specimen near each other in the middle of floor 2.
        auto find = [&](int type, const QPointF &near) {
            MapPointItemRender *best = nullptr;
            double bestDistance = 1e9;
            for (MapLayerItem *item : map->points()->layerItems()) {
                if (!item->isPointMarker())
                    continue;
                auto *marker = static_cast<MapPointItemRender *>(item);
                if (marker->pointInfo()->type() != type || underABubble(marker))
                    continue;
                const double d = QLineF(QPointF(marker->markerX(), marker->markerY()), near).length();
                if (d < bestDistance) {
                    bestDistance = d;
                    best = marker;
                }
            }
            return best;
        };
        MapPointItemRender *link = find(2, QPointF(4096, 4096));
        QVERIFY(link);
        MapPointItemRender *specimen = find(1, QPointF(link->markerX(), link->markerY() - 300));
        QVERIFY(specimen);
        map->viewport()->focusMap(QPointF(link->markerX(), link->markerY() - 150));
        QVERIFY(harness.waitFor([&] {
            return map->viewport()->compassNum() == 0
                   && map->viewport()->groupTween()->state() != QAbstractAnimation::Running;
        }));

        // A press on the specimen opens its bubble, raised over the others.
        harness.tapMarker(specimen);
        QCOMPARE(IM::self()->curShowTip(), specimen->pointInfo()->id());
        QVERIFY(specimen->tipShown());
        QCOMPARE(map->points()->layerItems().back(), specimen);
        // Drawn last, under its bubble, which is the specimen's.
        QCOMPARE(harness.markers()->drawn().back(), specimen);
        QQuickItem *tip = harness.find(QStringLiteral("tip1"));
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->property("view").value<QObject *>(), specimen);
        QQuickItem *picture = SkinHost::findItem(tip, QStringLiteral("infoImg"));
        QVERIFY(picture);
        QVERIFY(harness.waitFor([&] { return picture->property("status").toInt() == 1; }));
        QVERIFY(harness.waitFor([] { return !IM::self()->qiPaoEffStart(); }, 3000));
        QCOMPARE(SkinHost::findItem(tip, QStringLiteral("tipPraise"))->property("text").toString(),
                 QStringLiteral("赞 %1").arg(specimen->pointInfo()->praise()));
        harness.runAnimations(300);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("map_bubble")).isEmpty());

        // Pressing another marker moves the bubble there; the web link's bubble opens the browser.
        harness.tapMarker(link);
        QVERIFY(link->tipShown() && !specimen->tipShown());
        QVERIFY(harness.waitFor([] { return !IM::self()->qiPaoEffStart(); }, 3000));
        QCOMPARE(harness.find(QStringLiteral("tip1"))->property("view").value<QObject *>(), link);
        QVERIFY(harness.tap(QStringLiteral("tip1")));
        QCOMPARE(IM::self()->curShowTip(), 0);
        QCOMPARE(IM::self()->curMenuLev(), -1);
        auto *urls = static_cast<RecordingUrlOpener *>(harness.platform()->urlOpener.get());
        QVERIFY(harness.waitFor([&] { return !urls->opened.isEmpty(); }));
        QCOMPARE(urls->opened.first().scheme(), QStringLiteral("http"));

        // The specimen filter hides the specimens and dims its icon.
        QVERIFY(harness.tap(QStringLiteral("icon_bb")));
        QCOMPARE(harness.find(QStringLiteral("icon_bb"))->opacity(), 0.4);
        const auto drawn = [&](const MapPointItemRender *marker) {
            const auto &all = harness.markers()->drawn();
            return std::find(all.begin(), all.end(), marker) != all.end();
        };
        QVERIFY(!drawn(specimen));
        QVERIFY(drawn(link));
        QVERIFY(harness.tap(QStringLiteral("icon_jp")));
        harness.runAnimations(300);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("map_filters")).isEmpty());
        QVERIFY(harness.tap(QStringLiteral("icon_bb")));
        QVERIFY(drawn(specimen));
        QVERIFY(harness.tap(QStringLiteral("icon_jp")));
        QCOMPARE(harness.find(QStringLiteral("icon_jp"))->opacity(), 1.0);
        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->report()));
    }

    void controlsAreAccessible()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        QStringList names;
        for (const QString &name : {QStringLiteral("floor_btn"), QStringLiteral("floor_1"), QStringLiteral("floor_5"),
                                    QStringLiteral("icon_xb"), QStringLiteral("icon_bb"), QStringLiteral("icon_jp"),
                                    QStringLiteral("icon_sp")}) {
            QQuickItem *item = harness.find(name);
            QVERIFY2(item, qPrintable(name));
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::Button);
            names << face->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{QStringLiteral("选择楼层"), QStringLiteral("1楼"), QStringLiteral("5楼"),
                                     QStringLiteral("寻宝"), QStringLiteral("标本"), QStringLiteral("精品"),
                                     QStringLiteral("视频")}));
        QVERIFY(harness.waitFor([&] { return !harness.app()->mapView()->points()->layerItems().empty(); }));
        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->report()));
    }

    // The markers are drawn where they are pressed; a drag that starts on
    // a marker opens its bubble and pans the map.
    void markersAreDrawnAndPressedThroughTheWindow()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        MapView *map = harness.app()->mapView();
        map->positioning()->setAutoFollow(false);
        QVERIFY(harness.waitFor([&] { return map->points()->layerItems().size() > 400; }));
        harness.runAnimations(300);
        // A marker that no other drawn marker overlaps, brought to the middle.
        const auto &drawn = harness.markers()->drawn();
        MapPointItemRender *alone = nullptr;
        for (MapPointItemRender *marker : drawn) {
            const QRectF rect = MapMarkersItem::pictureRect(marker);
            if (marker->pointInfo()->type() == 3)
                continue;
            if (std::none_of(drawn.begin(), drawn.end(), [&](const MapPointItemRender *other) {
                    return other != marker && MapMarkersItem::pictureRect(other).intersects(rect);
                })) {
                alone = marker;
                break;
            }
        }
        QVERIFY(alone);
        map->viewport()->focusMap(QPointF(alone->markerX(), alone->markerY()));
        QVERIFY(harness.waitFor([&] {
            return map->viewport()->compassNum() == 0
                   && map->viewport()->groupTween()->state() != QAbstractAnimation::Running;
        }));
        harness.runAnimations(300);
        const QRect rect = harness.markerOnWindow(alone).toRect();
        const QImage with = harness.window()->grabWindow();
        map->setPointsVisible(false);
        const QImage without = harness.window()->grabWindow();
        map->setPointsVisible(true);
        const qreal dpr = with.devicePixelRatio();
        int changed = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                changed += with.pixel(QPoint(x, y) * dpr) != without.pixel(QPoint(x, y) * dpr);
        }
        QVERIFY2(changed > rect.width() * rect.height() / 4, qPrintable(QString::number(changed)));

        const QPoint from = rect.center();
        const double groupX = map->groupX();
        QTest::mousePress(harness.window(), Qt::LeftButton, Qt::NoModifier, from);
        QCOMPARE(IM::self()->curShowTip(), alone->pointInfo()->id());
        QVERIFY(IM::self()->mapDrag());
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(harness.window(), from + QPoint(step * 10, 0));
        QTest::mouseRelease(harness.window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(100, 0));
        QCOMPARE(map->groupX(), groupX + 200);
        QCOMPARE(IM::self()->curShowTip(), 0);
        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->report()));
    }

    // A marker is found from the window by its point's title, where the
    // visitor sees it, and pressed; filtered markers are not in the tree.
    void markersAreAccessible()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        MapView *map = harness.app()->mapView();
        map->positioning()->setAutoFollow(false);
        QVERIFY(harness.waitFor([&] { return map->points()->layerItems().size() > 400; }));
        MapPointItemRender *specimen = nullptr;
        for (MapPointItemRender *marker : harness.markers()->drawn()) {
            if (marker->pointInfo()->type() == 1 && marker != harness.markers()->drawn().back()) {
                specimen = marker;
                break;
            }
        }
        QVERIFY(specimen);
        const QString title = specimen->pointInfo()->title();
        QVERIFY(!title.isEmpty());
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(harness.window());
        QVERIFY(window);

        QList<QAccessibleInterface *> found = buttonsNamed(window, title);
        const auto it = std::find_if(found.begin(), found.end(),
                                     [&](QAccessibleInterface *face) { return face->object() == specimen; });
        QVERIFY2(it != found.end(), qPrintable(title));
        QAccessibleInterface *face = *it;
        QCOMPARE(face->role(), QAccessible::Button);
        QVERIFY(!face->state().invisible);
        // In screen pixels, through the stage's scale (half size on this window).
        const QRectF onWindow = harness.markerOnWindow(specimen);
        QCOMPARE(face->rect(), QRectF(harness.window()->mapToGlobal(onWindow.topLeft()), onWindow.size()).toAlignedRect());
        QCOMPARE(onWindow.size(), QSizeF(40, 50));
        QCOMPARE(face->parent()->object(), harness.markers());

        QVERIFY(face->actionInterface());
        QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(IM::self()->curShowTip(), specimen->pointInfo()->id());
        QCOMPARE(map->points()->layerItems().back(), specimen);
        QCOMPARE(harness.markers()->drawn().back(), specimen);

        // Filtered out, the specimens leave the tree.
        QVERIFY(harness.tap(QStringLiteral("icon_bb")));
        found = buttonsNamed(window, title);
        QVERIFY(std::none_of(found.begin(), found.end(),
                             [&](QAccessibleInterface *button) { return button->object() == specimen; }));
        QVERIFY(harness.tap(QStringLiteral("icon_bb")));
        QVERIFY(!buttonsNamed(window, title).isEmpty());
        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->report()));
    }

    // The halo pulses only while the marker shows on the screen and the app
    // is in the foreground; the loading cover turns only in the foreground.
    void haloRunsOnlyWhileSeen()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        MapView *map = harness.app()->mapView();
        MySelfEffectItemRender *marker = map->positioning()->marker();
        QQuickItem *halo = harness.find(QStringLiteral("bg_img"));
        QVERIFY(halo);
        QObject *pulse = halo->findChild<QObject *>(QStringLiteral("haloPulse"));
        QVERIFY(pulse);
        setAppState(Qt::ApplicationActive);
        auto pulsing = [&] {
            const double before = halo->scale();
            harness.runAnimations(500);
            return halo->scale() != before;
        };
        auto expect = [&](bool running) {
            QCOMPARE(marker->haloRunning(), running);
            QCOMPARE(pulse->property("running").toBool(), running);
            QCOMPARE(pulsing(), running);
        };

        // Before any datagram the marker is hidden.
        expect(false);

        // The visitor in the middle of floor 2, the floor shown.
        DatagramSender sender(harness.positioningPort());
        QVERIFY(sender.sendPosition(2048 * 3.125, 2048 * 3.125, 2, QStringLiteral("A")));
        ZV_TRY_VERIFY(harness, marker->shown() && !marker->isMoving());
        expect(true);

        // The map focuses a far corner: the marker leaves the screen.
        auto focusAndSettle = [&](const std::optional<QPointF> &at) {
            MapControllEvent focus(0, at);
            focus.dispatch();
            QVERIFY(harness.waitFor([&] {
                return map->viewport()->compassNum() == 0
                       && map->viewport()->groupTween()->state() != QAbstractAnimation::Running;
            }));
        };
        focusAndSettle(QPointF(300, 300));
        QVERIFY(marker->shown());
        expect(false);
        // Back on the visitor.
        focusAndSettle(std::nullopt);
        expect(true);

        // The app goes to the background and comes back.
        IM::self()->setLoading(QStringLiteral("加载中"));
        QObject *spin = harness.find(QStringLiteral("loadingOverlay"))->findChild<QObject *>(QStringLiteral("loadingSpin"));
        QVERIFY(spin);
        QVERIFY(spin->property("running").toBool());
        setAppState(Qt::ApplicationSuspended);
        expect(false);
        QVERIFY(!spin->property("running").toBool());
        setAppState(Qt::ApplicationActive);
        QVERIFY(spin->property("running").toBool());
        expect(true);
        IM::self()->setLoading(QString());
        QVERIFY(!spin->property("running").toBool());

        // Another floor hides the marker.
        QVERIFY(harness.tap(QStringLiteral("floor_3")));
        QVERIFY(!marker->shown());
        expect(false);
        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->report()));
    }
};

QTEST_MAIN(MapScreensTest)
#include "tst_mapscreens.moc"
