#include "ZodavIzarevOdu.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/MapZoomEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "support/DatagramSender.h"
#include "support/RouteFixtures.h"
#include "support/WarningRecorder.h"
#include "tools/InstanceManager.h"
#include "view/CustomAlert.h"
#include "view/MapLineMenu.h"
#include "view/MapPositioning.h"
#include "view/MapRouteLayer.h"
#include "view/MapView.h"
#include "tools/AlertQueue.h"
#include "view/MapViewport.h"
#include "view/SkinHost.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "vo/AreaTipVO.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PathPointVO.h"
#include "vo/PointVO.h"

#include <QAbstractAnimation>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// Boots the app against the sample server, sends the positioning datagrams
// of a visitor coming in at the main entrance and entering the entrance hall,
// shows the area reminder, and shows the most praised route on the map
// through the map view's own route layer and positioning. Routes are drawn on
// a manual frame clock.
class RouteScreensTest : public QObject
{
    Q_OBJECT
private:
    // Warnings that name the route's or the marker's skins.
    std::unique_ptr<WarningRecorder> m_warnings;

private slots:
    void initTestCase()
    {
        m_warnings = std::make_unique<WarningRecorder>(QStringList{
            "MapRouteLayerSkin", "MapLineMenuSkin", "MapPathPointItemRenderSkin", "MySelfEffectItemRenderSkin",
            "RoutePin"});
    }
    void cleanupTestCase() { m_warnings.reset(); }

    void visitorAndRoutes()
    {
        AppHarness harness;
        auto *clock = new ManualClock;
        harness.setRouteClock(clock);
        QVERIFY(harness.start());
        MapView *map = harness.app()->mapView();
        QVERIFY(map);
        MapPositioning *positioning = map->positioning();
        MapRouteLayer *route = map->route();
        QCOMPARE(route->clock(), clock);
        QVERIFY2(positioning->isBound(),
                 qPrintable(QStringLiteral("the positioning port %1 is taken").arg(harness.positioningPort())));
        // The map's skin holds the line under the markers and the visitor's
        // marker over them; the line menu, outside the map group, is made
        // when it first shows.
        QQuickItem *group = harness.find(QStringLiteral("map_gp"));
        QQuickItem *line = SkinHost::instance().skinOf(route);
        QQuickItem *me = SkinHost::instance().skinOf(positioning->marker());
        QVERIFY(group && line && me);
        QVERIFY(!SkinHost::instance().skinOf(route->lineMenu()));
        QCOMPARE(line->parentItem(), group);
        QCOMPARE(me->parentItem(), group);
        const QList<QQuickItem *> order = group->childItems();
        QVERIFY(order.indexOf(line) < order.indexOf(harness.find(QStringLiteral("mapControll"))));
        QCOMPARE(order.last(), me);

        // The visitor comes in at the main entrance on floor 1, in the
        // corridor: the app turns to the in-house server and follows the
        // visitor to floor 1.
        DatagramSender visitor(harness.positioningPort());
        const auto sendAt = [&](QPointF at, const QString &areaId) {
            return visitor.sendPosition(at.x() * 3.125, at.y() * 3.125, 1, areaId, 1,
                                        QStringLiteral("02:00:5e:10:00:01"), QStringLiteral("127.0.0.1"));
        };
        QVERIFY(sendAt({2048, 3666}, QStringLiteral("A100")));
        ZV_TRY_VERIFY(harness, IM::self()->isIn());
        QCOMPARE(IM::self()->APP_SERVER_URL(), IM::inHouseServerUrl());
        ZV_TRY_VERIFY(harness, IM::self()->curShowFloorCode() == 1);
        // The next datagram, a step further in, finds its floor shown: the
        // marker shows and moves there.
        QVERIFY(sendAt({2048, 3556}, QStringLiteral("A100")));
        ZV_TRY_VERIFY(harness, positioning->marker()->shown() && !positioning->marker()->isMoving());
        QCOMPARE(IM::self()->mySelfPosObject()->AreaMapId(), 1);
        QVERIFY(IM::self()->mySelfPosObject()->AreaId().startsWith(QStringLiteral("A1")));
        map->viewport()->focusMap(positioning->marker()->position());
        harness.runAnimations(1200);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("position_entrance")).isEmpty());

        // The visitor enters the entrance hall, which has a message: the area
        // reminder shows it.
        QVERIFY(sendAt({2048, 1280}, QStringLiteral("A101")));
        ZV_TRY_VERIFY(harness, IM::self()->curAreaTipNum() == 1);
        ZV_TRY_VERIFY(harness, !positioning->marker()->isMoving());
        // The marker in the upper half, clear of the pop-up.
        map->viewport()->focusMap(positioning->marker()->position() + QPointF(52, 52 + 330));
        harness.runAnimations(900);
        AlertRecorder alerts;
        QVERIFY(harness.tap(QStringLiteral("areaTip_btn")));
        ZV_TRY_VERIFY(harness, alerts.count() == 1);
        QVERIFY(alerts.last().contains(IM::self()->curAreaTipObject()->contents()));
        harness.runAnimations(600);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("position_area_tip")).isEmpty());
        alerts.shown().first().alert->confirm();
        harness.runAnimations(300);

        // A route's drawing: 400 ms after the floor change the line goes out
        // step by step, one step a frame, and ends with its stop list.
        const auto drawRoute = [&] {
            if (!harness.waitFor([&] { return route->drawPending(); }, 8000))
                return false;
            if (clock->lastDelayMs != MapRouteLayer::DRAW_DELAY_MS)
                return false;
            clock->elapse();
            if (!route->isAnimating())
                return false;
            clock->runOut();
            return !route->isAnimating() && route->lineMenu()->shown();
        };

        // The most praised route starts in the entrance hall of floor 1.
        const QJsonArray rooms{QJsonObject{{"id", 1001}, {"name", "地球的诞生"}, {"type", 1}},
                               QJsonObject{{"id", 1007}, {"name", "窃蛋龙（骨骼模型）"}, {"type", 1}},
                               QJsonObject{{"id", 1020}, {"name", "精品典藏：古鱼类"}, {"type", 8}},
                               QJsonObject{{"id", 2001}, {"name", "东北虎"}, {"type", 1}},
                               QJsonObject{{"id", 2141}, {"name", "蓝鲸（雄性）"}, {"type", 1}},
                               QJsonObject{{"id", 2283}, {"name", "精品典藏：孔雀"}, {"type", 8}}};
        positioning->setAutoFollow(false);
        ShowPathEvent ask(-1, rooms);
        ask.dispatch();
        QVERIFY(harness.waitFor([&] { return route->lineMenu()->rows().size() == 6; }, 8000));
        QVERIFY(IM::self()->curPathBeginPoint());
        QCOMPARE(IM::self()->curPathBeginPoint()->fCode(), 1);
        QCOMPARE(IM::self()->curPathEndPoint()->fCode(), 2);
        QCOMPARE(IM::self()->curShowFloorCode(), 1);
        QVERIFY(drawRoute());
        QQuickItem *menu = SkinHost::instance().skinOf(route->lineMenu());
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(menu->parentItem(), SkinHost::instance().skinOf(map));
        QCOMPARE(menu->parentItem()->childItems().last(), menu);
        QCOMPARE(IM::self()->curMenuLev(), -1);
        QVERIFY(route->beginPinShown());
        QVERIFY(!route->endPinShown());
        harness.runAnimations(1000);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("route_praise_floor1")).isEmpty());

        // Floor 2 draws its own part of the same route, with the end pin.
        map->changeFloor(2, false, false, false);
        ZV_TRY_VERIFY(harness, route->drawPending());
        clock->elapse();
        QVERIFY(!route->isAnimating());
        QVERIFY(!route->linePoints().isEmpty());
        QVERIFY(!route->beginPinShown());
        QVERIFY(route->endPinShown());
        harness.runAnimations(1000);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("route_praise_floor2")).isEmpty());

        // A recommended route on the shown floor at 0.75: its line from the
        // begin pin, its markers and its line menu; then its end pin.
        QJsonArray birds;
        for (int id : {2002, 2003, 2283, 2285, 2392, 2395}) {
            const auto point = IM::self()->mapPointDic().value(id);
            QVERIFY(point);
            birds.append(QJsonObject{{"id", id}, {"name", point->title()}, {"type", point->type()}});
        }
        ShowPathEvent recommended(2, birds);
        recommended.dispatch();
        QVERIFY(drawRoute());
        QVERIFY(route->beginPinShown() && route->endPinShown());
        QCOMPARE(IM::self()->curShowFloorCode(), 2);
        MapZoomEvent zoom(0.75);
        zoom.dispatch();
        QVERIFY(harness.waitFor([&] { return map->groupScaleX() == 0.75 && map->pointsVisible(); }));
        const QPointF begin(route->beginPinX() + 30, route->beginPinY() + 76);
        const QPointF end(route->endPinX() + 30, route->endPinY() + 72);
        const auto show = [&](const QPointF &at, const QString &name) {
            map->viewport()->focusMap(at);
            return harness.waitFor([&] {
                return map->viewport()->compassNum() == 0 && map->viewport()->groupTween()->state() != QAbstractAnimation::Running;
            }, 3000) && (harness.runAnimations(1000), !harness.saveScreenshot(name).isEmpty());
        };
        // Right of the line menu, which stands on the left.
        QVERIFY(show(begin - QPointF(280 / 0.75, 0), QStringLiteral("route_recommend_begin")));
        QVERIFY(show(end - QPointF(120 / 0.75, 0), QStringLiteral("route_recommend_end")));

        // The route button hides the route and shows it again with its stop
        // list, as the scene over the map: from the plain map by a tap, and
        // from the menu list, whose card lies over the map buttons, by the
        // button's accessible press.
        QQuickItem *lineMenu = harness.find(QStringLiteral("lineMenu_gp"));
        QQuickItem *lineItem = harness.find(QStringLiteral("line_gp"));
        QQuickItem *stopList = harness.find(QStringLiteral("addGroup"));
        QQuickItem *mapButtons = harness.find(QStringLiteral("mapButtons_gp"));
        QQuickItem *rightBar = harness.find(QStringLiteral("rightBar_gp"));
        QVERIFY(lineMenu && lineItem && stopList && mapButtons && rightBar);
        const auto pressRouteButton = [&] {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(harness.find(QStringLiteral("luXian_btn")));
            if (!face || !face->actionInterface())
                return false;
            face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return true;
        };
        const auto hideRouteOnThePlainMap = [&] {
            QVERIFY(harness.tap(QStringLiteral("hideMenu_btn")));
            QCOMPARE(IM::self()->curMenuLev(), 0);
            ZV_TRY_VERIFY(harness, mapButtons->opacity() == 1);
            QVERIFY(!lineMenu->isVisible());
            QVERIFY(harness.tap(QStringLiteral("luXian_btn")));
            QVERIFY(!lineItem->isVisible());
        };
        const auto routeShownAsTheScene = [&] {
            QCOMPARE(IM::self()->curMenuLev(), -1);
            QVERIFY(lineItem->isVisible());
            QVERIFY(lineMenu->isVisible());
            QCOMPARE(stopList->property("count").toInt(), 6);
            QVERIFY(harness.find(QStringLiteral("hideMenu_btn"))->isVisible());
            ZV_TRY_VERIFY(harness, qFuzzyCompare(rightBar->x(), 1080.0 - 200));
        };
        hideRouteOnThePlainMap();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(harness.tap(QStringLiteral("luXian_btn")));
        routeShownAsTheScene();
        QVERIFY(!QTest::currentTestFailed());
        harness.runAnimations(600);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("route_shown_again")).isEmpty());

        hideRouteOnThePlainMap();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(harness.tap(QStringLiteral("showMenu_btn")));
        ZV_TRY_VERIFY(harness, qFuzzyCompare(rightBar->x(), 1080.0 - 658));
        QVERIFY(pressRouteButton());
        routeShownAsTheScene();
        QVERIFY(!QTest::currentTestFailed());
        harness.runAnimations(600);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("route_shown_again_from_list")).isEmpty());

        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->report()));
    }
};

QTEST_MAIN(RouteScreensTest)
#include "tst_routescreens.moc"
