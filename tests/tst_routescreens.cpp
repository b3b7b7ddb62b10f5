#include "ZodavIzarevOdu.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "support/AppHarness.h"
#include "tools/InstanceManager.h"
#include "view/MapLineMenu.h"
#include "view/MapPositioning.h"
#include "view/MapRouteLayer.h"
#include "view/MapView.h"
#include "view/SkinHost.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PathPointVO.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

namespace {

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// Warnings that name the route's or the marker's skins.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        for (const char *part : {"MapRouteLayerSkin", "MapLineMenuSkin", "MapPathPointItemRenderSkin",
                                 "MySelfEffectItemRenderSkin", "RoutePin"}) {
            if (text.contains(QLatin1String(part)))
                g_warnings << text;
        }
    }
    if (g_previous)
        g_previous(type, context, text);
}

} // namespace

// Boots the app against the sample server, which plays a visitor walking in
// from the main entrance, and shows the most praised route on the map. The
// route layer and the position marker are wired to the map view here as the
// map view wires them.
class RouteScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { g_previous = qInstallMessageHandler(recordWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(g_previous); }

    void walkAndRoute()
    {
        AppHarness harness;
        QVERIFY(harness.start({QStringLiteral("--walk")}));
        MapView *map = harness.app()->mapView();
        QVERIFY(map);
        QQuickItem *group = harness.find(QStringLiteral("map_gp"));
        QQuickItem *mapSkin = SkinHost::instance().skinOf(map);
        QVERIFY(group && mapSkin);

        auto *positioning = new MapPositioning(MapPositioning::DEFAULT_PORT, map);
        auto *route = new MapRouteLayer(nullptr, map);
        QVERIFY(SkinHost::instance().present(route, group));
        QVERIFY(SkinHost::instance().present(positioning->marker(), group));
        QVERIFY(SkinHost::instance().present(route->lineMenu(), mapSkin));
        auto changeFloor = [map, route, positioning](int floor, bool focus, bool animate, bool autoFollow) {
            map->changeFloor(floor, focus, animate, autoFollow);
            positioning->setAutoFollow(autoFollow);
            if (positioning->showMarkerForFloor(floor) && focus)
                map->focusMap(positioning->marker()->position());
            route->drawFloor(floor, animate);
        };
        connect(positioning, &MapPositioning::floorRequested, map,
                [changeFloor](int floor) { changeFloor(floor, true, false, true); });
        connect(route, &MapRouteLayer::floorChangeRequested, map, changeFloor);
        connect(route, &MapRouteLayer::focusRequested, map, [map](const QPointF &at) { map->focusMap(at); });
        connect(route, &MapRouteLayer::pointsLayerHideRequested, map, [map] { map->setPointsVisible(false); });
        connect(route, &MapRouteLayer::pointsLayerShowRequested, map, [map] { map->setPointsVisible(true); });
        connect(route, &MapRouteLayer::floorInfoRequested, map, [] {
            GetFloorInfoEvent ask(GetFloorInfoEvent::GET_FLOOR_INFO, IM::self()->curShowFloorCode());
            ask.dispatch();
        });

        // The visitor comes in at the main entrance on floor 1: the app turns
        // to the in-house server and follows the visitor to floor 1.
        if (positioning->isBound()) {
            QVERIFY(harness.waitFor([] { return IM::self()->isIn(); }, 8000));
            QCOMPARE(IM::self()->APP_SERVER_URL(), IM::inHouseServerUrl());
            QVERIFY(harness.waitFor([] { return IM::self()->curShowFloorCode() == 1; }, 8000));
            QVERIFY(harness.waitFor([&] { return positioning->marker()->shown(); }, 8000));
            QCOMPARE(IM::self()->mySelfPosObject()->AreaMapId(), 1);
            QVERIFY(IM::self()->mySelfPosObject()->AreaId().startsWith(QStringLiteral("A1")));
            map->focusMap(positioning->marker()->position());
            harness.settle(1200);
            QVERIFY(!harness.saveScreenshot(QStringLiteral("position_entrance")).isEmpty());
        } else {
            qWarning("the positioning port is taken: the walk is not checked");
        }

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
        QVERIFY(harness.waitFor([&] { return IM::self()->curShowFloorCode() == 1 && route->isAnimating(); }, 8000));
        QVERIFY(harness.waitFor([&] { return !route->isAnimating() && route->lineMenu()->shown(); }, 30000));
        QCOMPARE(IM::self()->curMenuLev(), -1);
        QVERIFY(route->beginPinShown());
        QVERIFY(!route->endPinShown());
        harness.settle(1000);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("route_praise_floor1")).isEmpty());

        // Floor 2 draws its own part of the same route, with the end pin.
        changeFloor(2, false, false, false);
        QVERIFY(harness.waitFor([&] { return !route->drawPending() && !route->linePoints().isEmpty(); }, 5000));
        QVERIFY(!route->beginPinShown());
        QVERIFY(route->endPinShown());
        harness.settle(1000);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("route_praise_floor2")).isEmpty());

        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
    }
};

QTEST_MAIN(RouteScreensTest)
#include "tst_routescreens.moc"
