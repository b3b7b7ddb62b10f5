#include "ZodavIzarevOdu.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "tools/InstanceManager.h"
#include "view/MapLineMenu.h"
#include "view/MapPositioning.h"
#include "view/MapRouteLayer.h"
#include "view/MapView.h"
#include "controll/event/MapZoomEvent.h"
#include "vo/PointVO.h"

#include <QAbstractAnimation>
#include "tools/AlertQueue.h"
#include "view/SkinHost.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "vo/AreaTipVO.h"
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
// from the main entrance, shows the area reminder, and shows the most praised
// route on the map through the map view's own route layer and positioning.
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
        MapPositioning *positioning = map->positioning();
        MapRouteLayer *route = map->route();
        // The map's skin holds the line under the markers, the visitor's
        // marker over them and the line menu outside the map group.
        QQuickItem *group = harness.find(QStringLiteral("map_gp"));
        QQuickItem *line = SkinHost::instance().skinOf(route);
        QQuickItem *me = SkinHost::instance().skinOf(positioning->marker());
        QQuickItem *menu = SkinHost::instance().skinOf(route->lineMenu());
        QVERIFY(group && line && me && menu);
        QCOMPARE(line->parentItem(), group);
        QCOMPARE(me->parentItem(), group);
        QCOMPARE(menu->parentItem(), SkinHost::instance().skinOf(map));
        const QList<QQuickItem *> order = group->childItems();
        QVERIFY(order.indexOf(line) < order.indexOf(harness.find(QStringLiteral("mapControll"))));
        QCOMPARE(order.last(), me);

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

            // Half a minute in, the visitor enters the entrance hall, which has
            // a message: the area reminder shows it.
            QVERIFY(harness.waitFor([] { return IM::self()->curAreaTipNum() == 1; }, 60000));
            // The marker in the upper half, clear of the pop-up.
            map->focusMap(positioning->marker()->position() + QPointF(52, 52 + 330));
            harness.settle(900);
            AlertRecorder alerts;
            QVERIFY(harness.tap(QStringLiteral("areaTip_btn")));
            QVERIFY(harness.waitFor([&] { return alerts.count() == 1; }));
            QVERIFY(alerts.last().contains(IM::self()->curAreaTipObject()->contents()));
            harness.settle(600);
            QVERIFY(!harness.saveScreenshot(QStringLiteral("position_area_tip")).isEmpty());
            alerts.shown().first().alert->confirm();
            harness.settle(300);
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
        map->changeFloor(2, false, false, false);
        QVERIFY(harness.waitFor([&] { return !route->drawPending() && !route->linePoints().isEmpty(); }, 5000));
        QVERIFY(!route->beginPinShown());
        QVERIFY(route->endPinShown());
        harness.settle(1000);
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
        QVERIFY(harness.waitFor([&] { return route->isAnimating(); }, 8000));
        QVERIFY(harness.waitFor([&] { return !route->isAnimating() && route->lineMenu()->shown(); }, 30000));
        QVERIFY(route->beginPinShown() && route->endPinShown());
        QCOMPARE(IM::self()->curShowFloorCode(), 2);
        MapZoomEvent zoom(0.75);
        zoom.dispatch();
        QVERIFY(harness.waitFor([&] { return map->groupScaleX() == 0.75 && map->pointsVisible(); }));
        const QPointF begin(route->beginPinX() + 30, route->beginPinY() + 76);
        const QPointF end(route->endPinX() + 30, route->endPinY() + 72);
        const auto show = [&](const QPointF &at, const QString &name) {
            map->focusMap(at);
            return harness.waitFor([&] {
                return map->compassNum() == 0 && map->groupTween()->state() != QAbstractAnimation::Running;
            }, 3000) && (harness.settle(1000), !harness.saveScreenshot(name).isEmpty());
        };
        // Right of the line menu, which stands on the left.
        QVERIFY(show(begin - QPointF(280 / 0.75, 0), QStringLiteral("route_recommend_begin")));
        QVERIFY(show(end - QPointF(120 / 0.75, 0), QStringLiteral("route_recommend_end")));

        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
    }
};

QTEST_MAIN(RouteScreensTest)
#include "tst_routescreens.moc"
