/*
 * Checks that the two halves of the map, the view with its markers and route and the image layer
 * with the floor picture, stay in step while they speak through events on the bus. A test plays
 * one side by dispatching an event or calling a handler, and reads the other side's answer from a
 * recorder of that bus. The state both share sits in the instance manager and is reset before each
 * test. Tweens are jumped to their end or to a chosen time instead of being waited for; waiting is
 * left to the tests with a server or a socket.
 */
#include "commands/Command.h"
#include "commands/GetFloorInfoCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/MapControllEvent.h"
#include "controll/event/MapGpuViewEvent.h"
#include "controll/event/MapZoomEvent.h"
#include "controll/event/ShowMapPathPointEvent.h"
#include "support/AlertRecorder.h"
#include "support/DatagramSender.h"
#include "support/FakeAppServer.h"
#include "support/RouteFixtures.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/FrameClock.h"
#include "view/MapGpuView.h"
#include "view/MapLineMenu.h"
#include "view/MapPositioning.h"
#include "view/MapRouteLayer.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "view/MapView.h"
#include "view/itemRender/MapPointItemRender.h"
#include "view/itemRender/yycx/YycxMapItemRender.h"
#include "view/MapPointsLayer.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PathPointVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/YycxVO.h"

#include <QAbstractAnimation>
#include <QJsonArray>
#include <QJsonObject>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

// What the map view and the image layer said to each other on the bus.
struct LayerTalk : QObject
{
    // A copy of the event's values, since the event itself lives on the sender's stack. The fields
    // are filled by position in the constructor's append, so a field added or moved here has to be
    // added or moved there too.
    struct Said
    {
        QString type;
        int floorID;
        double scale;
        double x;
        double y;
        bool isAutoScale;
        bool showMoveEff;
        bool isMove;
    };
    QList<Said> said;
    // Counts from the moment the recorder is made. A recorder made before the map also sees the
    // request the map sends on its start; one made after it begins at 0.
    int floorRequests = 0;
    int lastFloorRequested = 0;
    // An empty entry is a request without a target, which is not the same as a request for the
    // point (0, 0).
    QList<std::optional<QPointF>> focusRequests;

    LayerTalk()
    {
        // The four types share one handler, so their events land in one list in the order they
        // were sent; of() can then pick one type without losing that order.
        for (const QString &type : {MapGpuViewEvent::CHANGE_FLOOR_EVENT, MapGpuViewEvent::ZOOM_MAP_EVENT,
                                    MapGpuViewEvent::MOVE_MAP_EVENT, MapGpuViewEvent::MOVE_GROUP_EVENT}) {
            EventBus::instance().listen(type, this, [this](BusEvent &e) {
                const auto &g = static_cast<MapGpuViewEvent &>(e);
                said.append({g.type, g.floorID, g.scale, g.x, g.y, g.isAutoScale, g.showMoveEff, g.isMove});
            });
        }
        EventBus::instance().listen(GetFloorInfoEvent::GET_FLOOR_INFO, this, [this](BusEvent &e) {
            ++floorRequests;
            lastFloorRequested = static_cast<GetFloorInfoEvent &>(e).floorCode;
        });
        EventBus::instance().listen(MapControllEvent::MAP_CONTROLL, this, [this](BusEvent &e) {
            focusRequests.append(static_cast<MapControllEvent &>(e).targetObj);
        });
    }
    QList<Said> of(const QString &type) const
    {
        QList<Said> out;
        for (const Said &s : said)
            if (s.type == type)
                out.append(s);
        return out;
    }
};

// The default floor is the one the map starts on. Coordinates are in the record's units, half of
// the map's: a marker for pointX 100 stands at 200.
std::shared_ptr<PointVO> point(int id, int type, double x, double y, int floor = 2)
{
    auto p = zv::makeRecord<PointVO>();
    p->setId(id);
    p->setType(type);
    p->setPointX(x);
    p->setPointY(y);
    p->setFloorCode(floor);
    p->setTitle(QStringLiteral("点%1").arg(id));
    return p;
}

// Puts points on the map without a request or a server, by sending the event that ends a floor
// load. The bus delivers it before dispatch() returns, so callers look at the markers right after.
void placePoints(int floor, const QList<std::shared_ptr<PointVO>> &points)
{
    GetFloorInfoEvent over(GetFloorInfoEvent::GET_FLOOR_INFO_OVER, floor, points);
    over.dispatch();
}

void finish(QAbstractAnimation *tween)
{
    // A tween that was not started fails here instead of being driven to its end anyway, which
    // could make the later checks pass for the wrong reason. A failure leaves this helper, not the
    // test that called it.
    QVERIFY(tween->state() == QAbstractAnimation::Running);
    // Reaching the total duration stops the animation and emits finished() within this call, so
    // the code hung on the end has run when it returns. That code may start the same tween again,
    // as the focus does.
    tween->setCurrentTime(tween->totalDuration());
}

// Runs from the bottom of the layer to the top. The cast holds while the layer has nothing but
// point markers; a marker without a point gives -1, so it still shows up in a comparison.
QList<int> layerIds(const MapView &map)
{
    QList<int> ids;
    for (MapLayerItem *item : map.points()->layerItems()) {
        auto *marker = static_cast<MapPointItemRender *>(item);
        ids.append(marker->pointInfo() ? marker->pointInfo()->id() : -1);
    }
    return ids;
}

// For the maps that get no datagrams from a socket. The two tests that do send some give map and
// sender the same ownPort().
constexpr quint16 TEST_PORT = 0;

// A datagram port of this test program's own: 47000 + the third octet of its
// loopback address, so that test programs never share one.
quint16 ownPort()
{
    const QStringList parts = zvtest::publicAddress().split(QLatin1Char('.'));
    // Octets are spread 4 ports apart: 9 gives 47036 and the highest, 255, gives 48020, which
    // still fits 16 bits. An address that does not split into four parts is treated as octet 9.
    const int net = parts.size() == 4 ? parts.at(2).toInt() : 9;
    return static_cast<quint16>(47000 + net * 4);
}

} // namespace

class MapTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        zvtest::resetApp();
        IM::self()->setAppScaleX(1);
        IM::self()->setAppScaleY(1);
    }

    // --- Floors

    void startAndFloorChange()
    {
        // Made before the map, because the map asks for its first floor while it is being
        // constructed.
        LayerTalk talk;
        MapView map(TEST_PORT);
        QCOMPARE(map.positionPort(), TEST_PORT);
        // Start: floor 2, centred, points asked for.
        QCOMPARE(talk.floorRequests, 1);
        QCOMPARE(talk.lastFloorRequested, 2);
        // Centring puts half of the difference between screen and picture on each side: -3556
        // across and -3136 down, the numbers the zoom table further down starts from.
        QCOMPARE(map.groupX(), (1080 - 8192) / 2.0);
        QCOMPARE(map.groupY(), (1920 - 8192) / 2.0);
        QVERIFY(map.positioning()->isAutoFocus());

        placePoints(2, {point(1, 1, 100, 100), point(2, 8, 200, 200)});
        QCOMPARE(map.points()->layerItems().size(), size_t(2));

        // The floor bar at another scale: centred at that scale, layer empty,
        // the image layer told, auto-follow off.
        map.pinchStep(0.5);
        // The pinch has reported itself as a zoom, which is not wanted among the messages of the
        // floor change. The scale it left, 0.5, makes the new corner -1508 and -1088 instead of
        // -3556 and -3136.
        talk.said.clear();
        map.floorButtonHandler(4);
        QCOMPARE(IM::self()->curShowFloorCode(), 4);
        QCOMPARE(map.groupX(), (1080 - 8192 * 0.5) / 2);
        QCOMPARE(map.groupY(), (1920 - 8192 * 0.5) / 2);
        QVERIFY(map.points()->layerItems().empty());
        // The markers are not destroyed with the floor: they wait in the pool for the next set of
        // points.
        QCOMPARE(map.points()->pointPool().size(), size_t(2));
        QVERIFY(!map.positioning()->isAutoFocus());
        const auto swaps = talk.of(MapGpuViewEvent::CHANGE_FLOOR_EVENT);
        QCOMPARE(swaps.size(), 1);
        QCOMPARE(swaps[0].floorID, 4);
        QCOMPARE(swaps[0].x, map.groupX());
        QCOMPARE(swaps[0].y, map.groupY());
        QCOMPARE(talk.lastFloorRequested, 4);

        // The same floor again asks again; a located exhibit turns auto-follow on.
        map.floorButtonHandler(4);
        QCOMPARE(talk.floorRequests, 3);
        GetFloorInfoEvent located(GetFloorInfoEvent::CHANGE_FLOOR, 5);
        located.dispatch();
        QCOMPARE(IM::self()->curShowFloorCode(), 5);
        QVERIFY(map.positioning()->isAutoFocus());
    }

    void floorBarToggles()
    {
        MapView map(TEST_PORT);
        const bool open = map.floorBarOpen();
        map.floorBarToggle();
        QCOMPARE(map.floorBarOpen(), !open);
        map.floorBarToggle();
        QCOMPARE(map.floorBarOpen(), open);
    }

    void staleRepliesAreDropped()
    {
        FakeAppServer server;
        QVERIFY(server.listen(zvtest::publicAddress()));
        // The ids carry the floor in the hundreds, so a point that slipped in from a stale reply
        // names its origin. Types alternate 1, 0, 1 and the y is the same for all, so the depth
        // order of a floor is its second point, then its first and its third.
        for (int floor = 1; floor <= 3; ++floor) {
            server.on(QStringLiteral("GET"), ServiceCommand::DEFAULT_PREFIX + QStringLiteral("floors/%1/pointinfos").arg(floor),
                      [floor](const FakeAppServer::Request &) {
                          QJsonArray points;
                          for (int i = 1; i <= 3; ++i)
                              points.append(QJsonObject{{QStringLiteral("id"), floor * 100 + i},
                                                        {QStringLiteral("type"), i % 2},
                                                        {QStringLiteral("pointX"), 500 + i},
                                                        {QStringLiteral("pointY"), 600},
                                                        {QStringLiteral("floorCode"), floor}});
                          return FakeAppServer::ok(points);
                      });
        }
        // Has to exist before the map, or nothing would answer the request the map sends from its
        // constructor.
        GlobalController controller;
        MapView map(TEST_PORT);           // asks for floor 2
        map.floorButtonHandler(1);        // then 1, then 3 before any answer
        map.floorButtonHandler(3);
        QVERIFY(server.waitForRequests(3));
        // The commands are the controller's children until they are done, so no child left means
        // that the three answers have been dealt with. Checking sooner could pass while a stale
        // reply is still on its way.
        QVERIFY(QTest::qWaitFor([&] { return controller.findChildren<Command *>().isEmpty(); }, 5000));

        // Floor 3's points only, sorted by depth: the look-and-learn point under the specimens.
        QCOMPARE(layerIds(map), (QList<int>{302, 301, 303}));
        const PointDic dic = IM::self()->mapPointDic();
        QCOMPARE(dic.size(), 3);
        QVERIFY(!dic.contains(101) && !dic.contains(201));
        // Specimens take marker variant 1.
        QCOMPARE(dic.value(301)->positionType(), 1);
        QCOMPARE(dic.value(302)->positionType(), 0);
        QCOMPARE(map.points()->mapItemDic().value(302)->pointInfo(), dic.value(302));
    }

    void floorRequestVariables_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("guest") << false;
        QTest::newRow("user") << true;
    }

    void floorRequestVariables()
    {
        QFETCH(bool, loggedIn);
        FakeAppServer server;
        QVERIFY(server.listen(zvtest::publicAddress()));
        server.on(QStringLiteral("GET"), ServiceCommand::DEFAULT_PREFIX + QStringLiteral("floors/4/pointinfos"),
                  FakeAppServer::fail(QStringLiteral("楼层数据维护中")));
        IM::self()->setHost_mac(QStringLiteral("00:1A:2B:3C:4D:5E"));
        if (loggedIn) {
            auto user = zv::makeRecord<UserVO>();
            user->setUid(77);
            IM::self()->setUserVO(user);
        }
        AlertRecorder alerts;
        GlobalController controller;
        IM::self()->setCurShowFloorCode(4);
        GetFloorInfoEvent request(GetFloorInfoEvent::GET_FLOOR_INFO, 4);
        request.dispatch();
        QVERIFY(server.waitForRequests(1));
        const auto sent = server.requests().first();
        QCOMPARE(sent.path, ServiceCommand::DEFAULT_PREFIX + QStringLiteral("floors/4/pointinfos"));
        QCOMPARE(sent.var(QStringLiteral("mac")), QStringLiteral("00:1A:2B:3C:4D:5E"));
        QCOMPARE(sent.has(QStringLiteral("userId")), loggedIn);
        if (loggedIn)
            QCOMPARE(sent.var(QStringLiteral("userId")), QStringLiteral("77"));
        // A failure shows the server's message and places nothing.
        QVERIFY(QTest::qWaitFor([&] { return alerts.count() == 1; }));
        QCOMPARE(alerts.last(), QStringLiteral("楼层数据维护中"));
        QVERIFY(IM::self()->mapPointDic().isEmpty());
    }

    // A floor's point list is cut at its bound, the first points kept.
    void pointListsAreCut_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("kept");
        // The bound is read from the command, so the rows move with it. The row one past it is the
        // one that tells a bound of n from one of n + 1.
        const int bound = int(GetFloorInfoCommand::MAX_POINTS);
        QTest::newRow("at the bound") << bound << bound;
        QTest::newRow("one past") << bound + 1 << bound;
        QTest::newRow("far past") << 4 * bound << bound;
    }
    void pointListsAreCut()
    {
        QFETCH(int, sent);
        QFETCH(int, kept);
        FakeAppServer server;
        QVERIFY(server.listen(zvtest::publicAddress()));
        // Ids run from 1 upwards in the order sent, so the first and last id tell which end was
        // cut: for one too many the last id must be the bound and not the bound plus one. The
        // remainder keeps pointX at 4095 or less, 8190 on the map, inside the 8192 of the picture.
        QJsonArray points;
        for (int id = 1; id <= sent; ++id)
            points.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("type"), 3},
                                      {QStringLiteral("pointX"), id % 4096}, {QStringLiteral("floorCode"), 4}});
        server.on(QStringLiteral("GET"), ServiceCommand::DEFAULT_PREFIX + QStringLiteral("floors/4/pointinfos"),
                  FakeAppServer::ok(points));
        QList<int> placed;
        QObject listener;
        EventBus::instance().listen(GetFloorInfoEvent::GET_FLOOR_INFO_OVER, &listener, [&](BusEvent &e) {
            if (const auto *over = dynamic_cast<GetFloorInfoEvent *>(&e))
                for (const auto &p : over->floorInfoArr)
                    placed.append(p->id());
        });
        GlobalController controller;
        // Points of a floor that is not the one shown are dropped, as staleRepliesAreDropped
        // checks, so the shown floor has to be the one asked for.
        IM::self()->setCurShowFloorCode(4);
        GetFloorInfoEvent request(GetFloorInfoEvent::GET_FLOOR_INFO, 4);
        request.dispatch();
        QVERIFY(QTest::qWaitFor([&] { return !placed.isEmpty(); }, 10000));
        QCOMPARE(placed.size(), kept);
        QCOMPARE(placed.first(), 1);
        QCOMPARE(placed.last(), kept);
        QCOMPARE(IM::self()->mapPointDic().size(), kept);
    }

    // --- Pool and depth

    void poolIsLastInFirstOut()
    {
        MapView map(TEST_PORT);
        placePoints(2, {point(1, 1, 0, 10), point(2, 1, 0, 20), point(3, 1, 0, 30)});
        // Pointers that turn null when their marker is destroyed, so the loop at the end can tell
        // reused markers from deleted ones.
        QList<QPointer<MapPointItemRender>> made;
        for (MapLayerItem *item : map.points()->layerItems())
            made.append(static_cast<MapPointItemRender *>(item));
        QVERIFY(map.points()->pointPool().empty());

        // Emptied from first to last: the last one on the layer is taken first.
        map.floorButtonHandler(2);
        QCOMPARE(map.points()->pointPool().size(), size_t(3));
        for (MapLayerItem *item : map.points()->layerItems())
            QVERIFY(!item->onLayer());
        placePoints(2, {point(4, 1, 0, 10), point(5, 1, 0, 20)});
        QCOMPARE(map.points()->mapItemDic().value(4), made[2].data());
        QCOMPARE(map.points()->mapItemDic().value(5), made[1].data());
        QCOMPARE(map.points()->pointPool().size(), size_t(1));
        QVERIFY(made[2]->onLayer());
        QVERIFY(!made[0]->onLayer());

        // The same floor's points again: one marker each, reused, and a fourth
        // only when the pool runs dry.
        placePoints(2, {point(6, 1, 0, 10), point(7, 1, 0, 20), point(8, 1, 0, 30), point(9, 1, 0, 40)});
        // The two markers on the layer go back first, from bottom to top, behind the one still
        // waiting: the pool is then made[0], made[2], made[1]. Taking from the back gives made[1]
        // to point 6, made[2] to 7 and made[0] to 8, and point 9 gets a new one.
        QCOMPARE(map.points()->layerItems().size(), size_t(4));
        QCOMPARE(map.points()->mapItemDic().value(6), made[1].data());
        QCOMPARE(map.points()->mapItemDic().value(7), made[2].data());
        QCOMPARE(map.points()->mapItemDic().value(8), made[0].data());
        QVERIFY(map.points()->pointPool().empty());
        QCOMPARE(map.findChildren<MapPointItemRender *>().size(), 4);
        for (const auto &marker : made)
            QVERIFY(marker);
    }

    void markerLook_data()
    {
        // In these rows type 0 alone has looks for the variant and the visit, and the visit wins:
        // variant 1 visited gives point_0_vis, not point_0_1. The specimen row sets both and still
        // gets point_1, which is also the picture for a type without one of its own, such as 5.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("positionType");
        QTest::addColumn<int>("visit");
        QTest::addColumn<QString>("picture");
        QTest::newRow("look-and-learn") << 0 << 0 << 0 << "point_0_0";
        QTest::newRow("look-and-learn variant") << 0 << 1 << 0 << "point_0_1";
        QTest::newRow("look-and-learn visited") << 0 << 1 << 1 << "point_0_vis";
        QTest::newRow("specimen") << 1 << 1 << 1 << "point_1";
        QTest::newRow("web link") << 2 << 0 << 0 << "point_2";
        QTest::newRow("hunt target") << 3 << 0 << 0 << "point_3";
        QTest::newRow("featured group") << 8 << 0 << 0 << "point_8";
        QTest::newRow("other") << 5 << 0 << 0 << "point_1";
    }

    void markerLook()
    {
        QFETCH(int, type);
        QFETCH(int, positionType);
        QFETCH(int, visit);
        QFETCH(QString, picture);
        QCOMPARE(MapPointItemRender::pictureName(type, positionType, visit), picture);
    }

    void markerFollowsItsPoint()
    {
        MapPointItemRender marker;
        auto p = point(5, 0, 120.5, 300);
        marker.setPointInfo(p);
        // Twice the record's coordinates: 120.5 becomes 241 and 300 becomes 600.
        QCOMPARE(marker.markerX(), 241.0);
        QCOMPARE(marker.markerY(), 600.0);
        QCOMPARE(marker.picture(), IM::picture(QStringLiteral("point_0_0")));
        p->setVisit(1);
        QCOMPARE(marker.picture(), IM::picture(QStringLiteral("point_0_vis")));
        // A marker given another point no longer follows the first.
        marker.setPointInfo(point(6, 8, 0, 0));
        p->setVisit(0);
        QCOMPARE(marker.picture(), IM::picture(QStringLiteral("point_8")));
    }

    void markerPress_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("opensBubble");
        QTest::newRow("specimen") << 1 << true;
        QTest::newRow("hunt target") << 3 << false;
    }

    void markerPress()
    {
        QFETCH(int, type);
        QFETCH(bool, opensBubble);
        MapView map(TEST_PORT);
        // The specimen starts below point 2, both being type 1 with y 10 against 20, so the press
        // has to lift it. The hunt target starts on top already, since type 3 sorts above type 1.
        placePoints(2, {point(1, type, 0, 10), point(2, 1, 0, 20)});
        map.points()->mapItemDic().value(1)->pressHandler();
        QCOMPARE(IM::self()->curShowTip(), opensBubble ? 1 : 0);
        QCOMPARE(IM::self()->qiPaoEffStart(), opensBubble);
        // Raised above the others.
        QCOMPARE(layerIds(map), (QList<int>{2, 1}));
        QCOMPARE(map.points()->mapItemDic().value(1)->layerZ(), 1);
        // The tap that opened the bubble does not close it; a later one does.
        map.mapClickHandler();
        // The flag set by the press makes the map ignore this tap. Clearing it below is what lets
        // the next tap close the bubble; for the hunt target there is no bubble and the tip stays
        // 0 throughout.
        QCOMPARE(IM::self()->curShowTip(), opensBubble ? 1 : 0);
        IM::self()->setQiPaoEffStart(false);
        map.mapClickHandler();
        QCOMPARE(IM::self()->curShowTip(), 0);
    }

    void depthOrder()
    {
        MapView map(TEST_PORT);
        // Types and heights mixed; the floor load sorts by type, then y,
        // bottom first, and sorting again changes nothing.
        placePoints(2, {point(1, 8, 0, 50), point(2, 1, 0, 90), point(3, 0, 0, 70), point(4, 3, 0, 10),
                        point(5, 2, 0, 20), point(6, 1, 0, 30), point(7, 0, 0, 60)});
        // Type decides before height: 7 and 3 of type 0 with y 60 and 70, 6 and 2 of type 1 with
        // 30 and 90, then 5, 4 and 1 of types 2, 3 and 8. Point 1 ends on top although its y of 50
        // is smaller than three others.
        QCOMPARE(layerIds(map), (QList<int>{7, 3, 6, 2, 5, 4, 1}));
        map.points()->depthMap();
        QCOMPARE(layerIds(map), (QList<int>{7, 3, 6, 2, 5, 4, 1}));
        for (size_t i = 0; i < map.points()->layerItems().size(); ++i)
            QCOMPARE(map.points()->layerItems()[i]->layerZ(), int(i));

        // A pressed marker stays on top until a pan closes its bubble, which sorts again.
        map.points()->mapItemDic().value(3)->pressHandler();
        QCOMPARE(layerIds(map).last(), 3);
        QCOMPARE(IM::self()->curShowTip(), 3);
        MapGpuViewEvent pan(MapGpuViewEvent::MOVE_GROUP_EVENT, 1, 1, false, 10, 20, false, true);
        pan.dispatch();
        QCOMPARE(IM::self()->curShowTip(), 0);
        QCOMPARE(layerIds(map), (QList<int>{7, 3, 6, 2, 5, 4, 1}));
    }

    void huntTargets()
    {
        MapView map(TEST_PORT);
        placePoints(2, {point(1, 8, 0, 10), point(2, 1, 0, 20)});
        // A game runs: its targets on the shown floor join the layer and sort.
        IM::self()->setCurXbyxBeginId(9);
        // Of the three targets one lies on floor 3, so two join the layer while floor 2 is shown.
        // They sort in by type and y: 33 with y 1, then 31 with y 5, between the points of type 1
        // and type 8.
        IM::self()->setCurXbyxMapPointVec(RecordList::of(std::vector<std::shared_ptr<PointVO>>{
            point(31, 3, 0, 5), point(32, 3, 0, 15, 3), point(33, 3, 0, 1)}));
        BusEvent shown(GlobalController::SHOW_XBYX_MAP_ICON_Ok);
        shown.dispatch();
        QCOMPARE(map.points()->xbyxItems().size(), 2);
        QCOMPARE(map.points()->xbyxItems()[0]->pointInfo()->id(), 31);
        QCOMPARE(layerIds(map), (QList<int>{2, 33, 31, 1}));

        // The game ends: a floor load returns the targets and places none;
        // the list of targets keeps its last content.
        IM::self()->setCurXbyxBeginId(0);
        // With the game's id at 0 the load takes the target markers off like the others and adds
        // none.
        placePoints(2, {point(1, 8, 0, 10)});
        QCOMPARE(layerIds(map), (QList<int>{1}));
        // Entries in this list do not mean markers on the layer: two remain while the layer holds
        // point 1 alone.
        QCOMPARE(map.points()->xbyxItems().size(), 2);
    }

    // --- Zoom

    void zoomFormula_data()
    {
        // A row holds a start place, the scale before and after, and the place expected. Out to
        // 0.5 at window scale 2/3: half of -3556 is -1778, plus half of 270 is -1643. Going in,
        // the factor s/p is 2 and 1 - s/p is -1, so -1778 becomes -3556 - 270 = -3826.
        QTest::addColumn<double>("windowScale");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("pre");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("newX");
        QTest::addColumn<double>("newY");
        // At window scale 1 the formula is (x s / p, y s / p).
        QTest::newRow("1: out to 0.5") << 1.0 << -3556.0 << -3136.0 << 1.0 << 0.5 << -1778.0 << -1568.0;
        QTest::newRow("1: in to 1") << 1.0 << -1778.0 << -1568.0 << 0.5 << 1.0 << -3556.0 << -3136.0;
        // At 2/3 the conversions to and from the screen add
        // (1 - s/p) (W/2k - W/2, H/2k - H/2) = (1 - s/p) (270, 480).
        QTest::newRow("2/3: out to 0.5") << 2.0 / 3 << -3556.0 << -3136.0 << 1.0 << 0.5 << -1643.0 << -1328.0;
        QTest::newRow("2/3: in to 1") << 2.0 / 3 << -1778.0 << -1568.0 << 0.5 << 1.0 << -3826.0 << -3616.0;
        // A window without a size converts nothing rather than dividing by 0.
        QTest::newRow("no size") << 0.0 << -3556.0 << -3136.0 << 1.0 << 0.5 << -1778.0 << -1568.0;
    }

    void zoomFormula()
    {
        QFETCH(double, windowScale);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, pre);
        QFETCH(double, scale);
        QFETCH(double, newX);
        QFETCH(double, newY);
        IM::self()->setStageScale(windowScale);
        // The window's own factors play no part: here those of a window
        // taller than 9:16, whose height factor differs from the stage's.
        IM::self()->setAppScaleX(windowScale);
        IM::self()->setAppScaleY(windowScale * 1.22);
        MapView map(TEST_PORT);
        // Puts the map into the state that an earlier zoom to this scale would leave. The group's
        // own scale and preScale have to agree before the next zoom starts.
        map.setGroupScaleX(pre);
        map.setGroupScaleY(pre);
        IM::self()->setPreScale(pre);
        map.setGroupX(x);
        map.setGroupY(y);
        const QPointF at = map.viewport()->zoomPosition(scale);
        QCOMPARE(at.x(), newX);
        QCOMPARE(at.y(), newY);

        // zoomMap tweens the group there, and the picture alongside.
        LayerTalk talk;
        map.viewport()->zoomMap(scale);
        const auto zooms = talk.of(MapGpuViewEvent::ZOOM_MAP_EVENT);
        // The message leaves at the start of the zoom and carries the place where it ends, so the
        // image layer can run a tween of its own next to the group's.
        QCOMPARE(zooms.size(), 1);
        QCOMPARE(zooms[0].scale, scale);
        QVERIFY(!zooms[0].isAutoScale);
        QCOMPARE(zooms[0].x, newX);
        QCOMPARE(zooms[0].y, newY);
        finish(map.viewport()->groupTween());
        QCOMPARE(map.groupX(), newX);
        QCOMPARE(map.groupY(), newY);
        QCOMPARE(map.groupScaleX(), scale);
        QCOMPARE(map.groupScaleY(), scale);
    }

    void zoomLevels_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("pointsShow");
        QTest::newRow("0.25") << 0.25 << false;
        QTest::newRow("0.5") << 0.5 << false;
        QTest::newRow("0.75") << 0.75 << true;
        QTest::newRow("1 from 0.5") << 1.0 << true;
    }

    void zoomLevels()
    {
        QFETCH(double, scale);
        QFETCH(bool, pointsShow);
        MapView map(TEST_PORT);
        // The map starts at scale 1, where a zoom to 1 would change nothing, so this row goes out
        // to 0.5 first.
        if (scale == 1.0) {
            map.viewport()->zoomMap(0.5);
            finish(map.viewport()->groupTween());
        }
        MapZoomEvent zoom(scale);
        zoom.dispatch();
        // While the tween runs: points hidden, pinch not heard.
        QVERIFY(!map.pointsVisible());
        QVERIFY(!map.viewport()->pinchListening());
        // Must be ignored: the scale in force is already set to the target, and a step taken now
        // would double it while the tween still runs.
        map.pinchStep(2);
        QCOMPARE(IM::self()->preScale(), scale);
        QCOMPARE(IM::self()->zoomScale(), scale);
        // The inverse keeps the marker the same size on the screen: at 0.25 it is drawn 4 times as
        // large within the group.
        QCOMPARE(map.positioning()->marker()->markerScale(), 1 / scale);
        finish(map.viewport()->groupTween());
        QCOMPARE(map.groupScaleX(), scale);
        QCOMPARE(map.pointsVisible(), pointsShow);
        QVERIFY(map.viewport()->pinchListening());

        // The same scale again: nothing moves.
        LayerTalk talk;
        MapZoomEvent again(scale);
        again.dispatch();
        QVERIFY(map.viewport()->groupTween()->state() != QAbstractAnimation::Running);
        QVERIFY(talk.said.isEmpty());
        QCOMPARE(map.pointsVisible(), pointsShow);
    }

    // --- Pinch and snap

    void snapTable_data()
    {
        // Levels 0 to 3 stand for the scales 0.25, 0.5, 0.75 and 1. A pinch that made the map
        // smaller goes on down to the next level: from 1, 0.9 ends at 0.75 and 0.74 at 0.5. Beyond
        // the ends the nearest level takes it, 1.6 to 1 and 0.2 to 0.25.
        QTest::addColumn<QList<double>>("steps");
        QTest::addColumn<double>("buttonZoom");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("zoomRuns");
        QTest::newRow("0.9 to 0.75") << QList<double>{0.9} << 0.0 << 2 << 0.75 << true;
        QTest::newRow("0.74 to 0.5") << QList<double>{0.74} << 0.0 << 1 << 0.5 << true;
        QTest::newRow("1.6 to 1") << QList<double>{1.6} << 0.0 << 3 << 1.0 << true;
        QTest::newRow("0.2 to 0.25") << QList<double>{0.2} << 0.0 << 0 << 0.25 << true;
        QTest::newRow("unchanged at 1") << QList<double>{1.0} << 0.0 << 3 << 1.0 << false;
        // These four steps land on 0.9999999999999998, not on 1.
        QTest::newRow("out and back to 1") << QList<double>{1.3, 0.7, 1 / 1.3, 1 / 0.7} << 0.0 << 3 << 1.0 << false;
        // Already on a level: the level number is set, and no tween runs as there is no distance
        // to cover.
        QTest::newRow("exactly 0.5") << QList<double>{0.5} << 0.0 << 1 << 0.5 << false;
        // A button zoom to 0.5 after the pinch: the scale in force (0.9) is
        // above preScale, so the upward table applies.
        QTest::newRow("button between") << QList<double>{0.9} << 0.5 << 3 << 1.0 << true;
    }

    void snapTable()
    {
        QFETCH(QList<double>, steps);
        QFETCH(double, buttonZoom);
        QFETCH(int, level);
        QFETCH(double, scale);
        QFETCH(bool, zoomRuns);
        MapView map(TEST_PORT);
        for (double f : steps)
            map.pinchStep(f);
        QVERIFY(!map.pointsVisible());
        QVERIFY(map.viewport()->snapPending());
        // The button's tween has just started when the snap comes: preScale is 0.5 while the group
        // still stands at 0.9. Up from 0.5 the next level above 0.9 is 1, whereas the same 0.9
        // reached by a pinch down from 1 goes to 0.75.
        if (buttonZoom > 0)
            map.viewport()->zoomMap(buttonZoom);
        map.viewport()->gestureZoomOver();
        QCOMPARE(IM::self()->zoomLev(), level);
        QCOMPARE(map.viewport()->groupTween()->state() == QAbstractAnimation::Running, zoomRuns);
        if (zoomRuns)
            finish(map.viewport()->groupTween());
        // Exactly the level's scale, with the points as that scale says.
        QCOMPARE(map.groupScaleX(), scale);
        QCOMPARE(map.groupScaleY(), scale);
        QCOMPARE(IM::self()->preScale(), scale);
        QCOMPARE(map.pointsVisible(), scale >= 0.75);
        QVERIFY(map.viewport()->pinchListening());
    }

    // A snap that lands on a level without a zoom tween is still the last
    // zoom: zoomScale and the visitor's marker (1 / that scale) follow it.
    void snapOntoALevelIsTheLastZoom_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<QList<double>>("wheel");
        QTest::addColumn<double>("pinch");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("scale");
        // 0.5 x (2^(1/8))^8 lands on 1 within rounding.
        QTest::newRow("eight wheel notches from 0.5") << 0.5 << QList<double>(8, 120) << 1.0 << 3 << 1.0;
        QTest::newRow("eight wheel notches back from 1")
            << 1.0 << QList<double>(8, -120) << 1.0 << 1 << 0.5;
        QTest::newRow("a pinch exactly onto 0.5") << 1.0 << QList<double>{} << 0.5 << 1 << 0.5;
        QTest::newRow("a pinch between levels") << 1.0 << QList<double>{} << 0.9 << 2 << 0.75;
    }

    void snapOntoALevelIsTheLastZoom()
    {
        QFETCH(double, from);
        QFETCH(QList<double>, wheel);
        QFETCH(double, pinch);
        QFETCH(int, level);
        QFETCH(double, scale);
        MapView map(TEST_PORT);
        MySelfEffectItemRender *marker = map.positioning()->marker();
        if (from != 1.0) {
            map.viewport()->zoomMap(from);
            finish(map.viewport()->groupTween());
        }
        QCOMPARE(marker->markerScale(), 1 / from);
        // Up and down notches are each other's inverse, 2^(1/8) and 2^(-1/8), so eight of them
        // double or halve the scale.
        for (double notch : wheel)
            map.wheelPinch(notch);
        if (pinch != 1.0)
            map.pinchStep(pinch);
        // Pinch steps leave the marker alone.
        QCOMPARE(marker->markerScale(), 1 / from);
        map.viewport()->gestureZoomOver();
        // Runs for the last row, 0.9 to 0.75; the others have no distance left to cover.
        if (map.viewport()->groupTween()->state() == QAbstractAnimation::Running)
            finish(map.viewport()->groupTween());
        QCOMPARE(IM::self()->zoomLev(), level);
        QCOMPARE(map.groupScaleX(), scale);
        QCOMPARE(IM::self()->preScale(), scale);
        QCOMPARE(IM::self()->zoomScale(), scale);
        QCOMPARE(marker->markerScale(), 1 / scale);
    }

    void pinchStepFollowsFormula()
    {
        IM::self()->setStageScale(2.0 / 3);
        IM::self()->setAppScaleX(2.0 / 3);
        IM::self()->setAppScaleY(2.0 / 3);
        MapView map(TEST_PORT);
        LayerTalk talk;
        // A drag is under way when the pinch comes, and the step has to end it, or a pan could
        // move the map at the same time.
        IM::self()->setMapDrag(true);
        const QPointF expected = map.viewport()->zoomPosition(0.8);
        map.pinchStep(0.8);
        QVERIFY(!IM::self()->mapDrag());
        QCOMPARE(map.groupScaleX(), 0.8);
        QCOMPARE(map.groupX(), expected.x());
        QCOMPARE(map.groupY(), expected.y());
        QCOMPARE(IM::self()->preScale(), 0.8);
        // The two scales part here: preScale goes along with a pinch step, while zoomScale and the
        // marker's size wait for a zoom or a snap.
        QCOMPARE(IM::self()->zoomScale(), 1.0);
        QCOMPARE(map.positioning()->marker()->markerScale(), 1.0);
        const auto zooms = talk.of(MapGpuViewEvent::ZOOM_MAP_EVENT);
        QCOMPARE(zooms.size(), 1);
        // True makes the image layer take the scale at once. A tween for each step of a pinch
        // would lag behind the fingers.
        QVERIFY(zooms[0].isAutoScale);
        QCOMPARE(zooms[0].scale, 0.8);
        QCOMPARE(zooms[0].x, expected.x());
    }

    void pinchIgnoresBadFactors_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1.5;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("overflowing") << 1e308;
    }

    void pinchIgnoresBadFactors()
    {
        QFETCH(double, factor);
        MapView map(TEST_PORT);
        // Brings the scale to 10 first, so that the last factor overflows: 10 times 1e308 is above
        // the largest double, about 1.8e308. From scale 1 the product would still be finite. A
        // step to 10 is accepted as it is; bringing the scale back to a level is the work of the
        // snap.
        map.pinchStep(10);
        LayerTalk talk;
        map.pinchStep(factor);
        // The bad factor is dropped as a whole: no new scale, no place that is not a number, and
        // no message to the image layer.
        QCOMPARE(map.groupScaleX(), 10.0);
        QVERIFY(std::isfinite(map.groupX()) && std::isfinite(map.groupY()));
        QVERIFY(talk.said.isEmpty());
    }

    void snapWaitsForTheLastStep()
    {
        // The clock is the test's own and is read by reference, so it is declared before the map
        // that uses it and moves when the variable is set.
        qint64 clock = 0;
        MapView map(TEST_PORT);
        map.viewport()->setClock([&clock] { return clock; });
        map.pinchStep(0.9);
        clock = 150;
        map.pinchStep(0.9);
        // 200 ms after the first step is not 200 ms after the last.
        clock = 200;
        // Called by hand in the timer's place. 50 ms have passed since the step at 150, so the
        // snap has to stay pending at 0.9 x 0.9 = 0.81.
        map.viewport()->snapTimerElapsed();
        QVERIFY(map.viewport()->snapPending());
        QCOMPARE(map.groupScaleX(), 0.81);
        // 350 - 150 is the full 200 ms, and 0.81 on the way down goes to 0.75, level 2.
        clock = 350;
        map.viewport()->snapTimerElapsed();
        QVERIFY(!map.viewport()->snapPending());
        QCOMPARE(IM::self()->zoomLev(), 2);
        finish(map.viewport()->groupTween());
        QCOMPARE(map.groupScaleX(), 0.75);
        // Only the last step's delay fires.
        map.viewport()->snapTimerElapsed();
        QVERIFY(map.viewport()->groupTween()->state() != QAbstractAnimation::Running);
    }

    void wheelZoomIsAPinch()
    {
        MapView map(TEST_PORT);
        map.wheelPinch(120);
        QVERIFY(map.groupScaleX() > 1);
        QVERIFY(map.viewport()->snapPending());
        map.wheelPinch(-120);
        // QCOMPARE allows doubles a small relative error, which the product of a factor and its
        // inverse may need.
        QCOMPARE(map.groupScaleX(), 1.0);
    }

    // --- Focus

    void focusRunsTwice_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("at 1") << 1.0;
        QTest::newRow("at 0.75") << 0.75;
    }

    void focusRunsTwice()
    {
        QFETCH(double, scale);
        MapView map(TEST_PORT);
        if (scale != 1.0) {
            map.viewport()->zoomMap(scale);
            finish(map.viewport()->groupTween());
        }
        LayerTalk talk;
        const QPointF target(1000, 3000);
        // The first argument selects the action: 0 focuses the target given, 1 is the compass.
        MapControllEvent focus(0, target);
        focus.dispatch();
        // The target is in map units and is brought to the middle of the 1080 x 1920 screen. At
        // 0.75 it lies at (750, 2250) in the group's scale, so the group goes to -210 and -1290.
        const double x = 540 - 1000 * scale;
        const double y = 960 - 3000 * scale;
        auto moves = talk.of(MapGpuViewEvent::MOVE_MAP_EVENT);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0].x, x);
        QCOMPARE(moves[0].y, y);
        QVERIFY(moves[0].showMoveEff);
        // Ending the first run sends the focus event again and starts the second run inside this
        // call, so the tween is running once more when it returns.
        finish(map.viewport()->groupTween());
        QCOMPARE(map.groupX(), x);
        QCOMPARE(map.groupY(), y);
        QCOMPARE(map.groupScaleX(), scale);
        // The repeat: the same target once more.
        QCOMPARE(map.viewport()->compassNum(), 1);
        QCOMPARE(talk.focusRequests.size(), 2);
        QCOMPARE(talk.focusRequests[1], std::optional<QPointF>(target));
        finish(map.viewport()->groupTween());
        // No third.
        QCOMPARE(map.viewport()->compassNum(), 0);
        QVERIFY(map.viewport()->groupTween()->state() != QAbstractAnimation::Running);
        QCOMPARE(talk.of(MapGpuViewEvent::MOVE_MAP_EVENT).size(), 2);
    }

    void focusReplacedDoesNotRepeat()
    {
        MapView map(TEST_PORT);
        LayerTalk talk;
        // Called directly and not through the bus, so the recorder sees nothing but the repeats.
        map.viewport()->focusMap(QPointF(100, 100));
        map.viewport()->groupTween()->setCurrentTime(200);
        map.viewport()->focusMap(QPointF(2000, 2000));
        finish(map.viewport()->groupTween());
        QCOMPARE(talk.focusRequests.size(), 1);
        QCOMPARE(talk.focusRequests[0], std::optional<QPointF>(QPointF(2000, 2000)));
        // An absent target does nothing.
        talk.said.clear();
        map.viewport()->focusMap(std::nullopt);
        // The repeat started above is still running, and finish() would fail if the absent target
        // had stopped it. Its end must not ask for a third run.
        finish(map.viewport()->groupTween());
        QVERIFY(talk.of(MapGpuViewEvent::MOVE_MAP_EVENT).isEmpty());
        QCOMPARE(talk.focusRequests.size(), 1);
    }

    void focusDuringZoomKeepsPinch()
    {
        MapView map(TEST_PORT);
        LayerTalk talk;
        map.viewport()->zoomMap(0.75);
        map.viewport()->groupTween()->setCurrentTime(100);
        map.viewport()->focusMap(QPointF(1000, 1000));
        // The zoom has landed: its scale, its end step, and the picture with it.
        QCOMPARE(map.groupScaleX(), 0.75);
        // The zoom's end step is what turns the pinch and the points on again. If a focus just cut
        // the zoom off, the map would stay deaf to pinches and stuck between two scales.
        QVERIFY(map.viewport()->pinchListening());
        QVERIFY(map.pointsVisible());
        const auto zooms = talk.of(MapGpuViewEvent::ZOOM_MAP_EVENT);
        QCOMPARE(zooms.size(), 2);
        QVERIFY(zooms[1].isAutoScale);
        QCOMPARE(zooms[1].scale, 0.75);
        const auto moves = talk.of(MapGpuViewEvent::MOVE_MAP_EVENT);
        QCOMPARE(moves.last().x, 540 - 750.0);
        // Proves that the pinch is heard and starts from the landed scale: 0.75 x 1.2 = 0.9.
        map.pinchStep(1.2);
        QCOMPARE(map.groupScaleX(), 0.9);
    }

    void zoomStopsFocusWhereItStands()
    {
        MapView map(TEST_PORT);
        LayerTalk talk;
        map.viewport()->focusMap(QPointF(0, 0));
        map.viewport()->groupTween()->setCurrentTime(200);
        const double x = map.groupX();
        // Makes sure the focus is really between its start and its end; otherwise the check of the
        // halved x would prove little.
        QVERIFY(x != (1080 - 8192) / 2.0 && x != 540);
        map.viewport()->zoomMap(0.5);
        finish(map.viewport()->groupTween());
        // Unlike a zoom, a focus is cut where it stands: the new zoom halves the x reached so far
        // and not the x the focus was heading for.
        QCOMPARE(map.groupX(), x * 0.5);
        QCOMPARE(talk.focusRequests.size(), 0);
    }

    void locateMe()
    {
        MapView map(TEST_PORT);
        map.floorButtonHandler(3);
        QVERIFY(!map.positioning()->isAutoFocus());
        // Before any datagram the compass centres on the marker's place.
        LayerTalk talk;
        MapControllEvent compass(1);
        compass.dispatch();
        QVERIFY(map.positioning()->isAutoFocus());
        // No position has come in, so there is no visitor's floor to go to and the shown floor
        // stays.
        QCOMPARE(IM::self()->curShowFloorCode(), 3);
        const auto moves = talk.of(MapGpuViewEvent::MOVE_MAP_EVENT);
        QCOMPARE(moves.size(), 1);
        // The marker's place is still (0, 0), which leaves just the middle of the screen.
        QCOMPARE(moves[0].x, 540.0);
        QCOMPARE(moves[0].y, 960.0);
        // Focus without a target: the position marker.
        finish(map.viewport()->groupTween());
        finish(map.viewport()->groupTween());
        MapControllEvent focus(0);
        focus.dispatch();
        QCOMPARE(talk.of(MapGpuViewEvent::MOVE_MAP_EVENT).last().x, 540.0);
    }

    void floorLoadFocusesOpenTip()
    {
        MapView map(TEST_PORT);
        // The number of the point whose bubble is open. The first load lacks point 7 and must move
        // nothing; the second has it.
        IM::self()->setCurShowTip(7);
        placePoints(2, {point(6, 1, 10, 10)});
        QVERIFY(map.viewport()->groupTween()->state() != QAbstractAnimation::Running);
        LayerTalk talk;
        placePoints(2, {point(6, 1, 10, 10), point(7, 1, 100, 200)});
        const auto moves = talk.of(MapGpuViewEvent::MOVE_MAP_EVENT);
        QCOMPARE(moves.size(), 1);
        // The point (100, 200) lies at (200, 400) on the map, so the group goes to 340 and 560.
        QCOMPARE(moves[0].x, 540.0 - 200);
        QCOMPARE(moves[0].y, 960.0 - 400);
    }

    // --- The visitor and the route, as the map wires them

    void datagramsMoveTheMarkerAndFollowFloors()
    {
        MapView map(ownPort());
        MapPositioning *positioning = map.positioning();
        QVERIFY(positioning->isBound());
        MySelfEffectItemRender *marker = positioning->marker();
        QSignalSpy handled(positioning, &MapPositioning::datagramHandled);
        DatagramSender sender(ownPort());
        // Takes the position in the records' units and scales it by 3.125 to the datagram's: 1000
        // is sent as 3125 and ends up at 2000 on the map.
        auto send = [&](int mapX, int mapY, int floor) {
            // Counted before sending, so the wait ends with this datagram and not with an earlier
            // one.
            const int before = handled.count();
            QVERIFY(sender.sendPosition(mapX * 3.125, mapY * 3.125, floor, QStringLiteral("A")));
            QVERIFY(QTest::qWaitFor([&] { return handled.count() > before; }, 5000));
        };

        // On the shown floor the marker shows and moves to the position.
        send(1000, 1200, 2);
        QCOMPARE(IM::self()->curShowFloorCode(), 2);
        QVERIFY(marker->shown());
        QVERIFY(marker->isMoving());
        marker->moveAnimation()->setCurrentTime(MySelfEffectItemRender::MOVE_MS);
        // The position is the marker's top left corner, 52 from its centre, and the centre is what
        // stands on the visitor's place.
        QCOMPARE(marker->position(), QPointF(2000 - 52, 2400 - 52));

        // Another floor: the map follows, shows the marker there and focuses it.
        LayerTalk talk;
        send(500, 600, 3);
        QCOMPARE(IM::self()->curShowFloorCode(), 3);
        QCOMPARE(talk.of(MapGpuViewEvent::CHANGE_FLOOR_EVENT).size(), 1);
        QVERIFY(marker->shown());
        // Read without jumping to the end of a move: on a new floor the marker is set down at its
        // place instead of gliding there from the old floor.
        QCOMPARE(marker->position(), QPointF(1000 - 52, 1200 - 52));
        const auto moves = talk.of(MapGpuViewEvent::MOVE_MAP_EVENT);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0].x, 540 - marker->x());
        QCOMPARE(moves[0].y, 960 - marker->y());

        // A floor chosen on the bar turns following off: the marker only hides.
        map.floorButtonHandler(1);
        QVERIFY(!marker->shown());
        send(500, 600, 3);
        // The datagram was handled, yet the map stays on floor 1: with following off the visitor's
        // floor is just remembered, and the compass below uses it.
        QCOMPARE(IM::self()->curShowFloorCode(), 1);
        QVERIFY(!marker->shown());
        // The compass turns it on and goes to the visitor's floor.
        MapControllEvent compass(1);
        compass.dispatch();
        QVERIFY(positioning->isAutoFocus());
        QCOMPARE(IM::self()->curShowFloorCode(), 3);
        QVERIFY(marker->shown());
    }

    void firstDatagramOnAnotherFloorShowsTheMarker()
    {
        MapView map(ownPort());
        MapPositioning *positioning = map.positioning();
        QVERIFY(positioning->isBound());
        MySelfEffectItemRender *marker = positioning->marker();
        QSignalSpy handled(positioning, &MapPositioning::datagramHandled);
        DatagramSender sender(ownPort());
        // Listening before the first datagram, as that single one has to change the floor, place
        // the marker and focus it.
        LayerTalk talk;

        // The app starts on floor 2; the very first datagram is from floor 3.
        QVERIFY(sender.sendPosition(500 * 3.125, 600 * 3.125, 3, QStringLiteral("C")));
        QVERIFY(QTest::qWaitFor([&] { return handled.count() == 1; }, 5000));
        QCOMPARE(IM::self()->curShowFloorCode(), 3);
        QVERIFY(marker->shown());
        QVERIFY(positioning->visitorOnShownFloor());
        QCOMPARE(marker->position(), QPointF(1000 - 52, 1200 - 52));
        // The floor change focuses it.
        const auto moves = talk.of(MapGpuViewEvent::MOVE_MAP_EVENT);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0].x, 540 - marker->x());
        QCOMPARE(moves[0].y, 960 - marker->y());
    }

    void markerOnScreen_data()
    {
        // The centre lies 52 from topLeft whatever the marker's scale. For -130 it is at -78, and
        // the halo's right edge is exactly 0, which counts as outside; from -129 one unit shows.
        // On the right 1106 + 52 - 78 = 1080 is outside in the same way.
        QTest::addColumn<QPointF>("topLeft");
        QTest::addColumn<double>("markerScale");
        QTest::addColumn<QPointF>("groupPos");
        QTest::addColumn<double>("groupScale");
        QTest::addColumn<double>("stageHeight");
        QTest::addColumn<bool>("onScreen");
        // The halo reaches 78 units (52 x 1.5) around the centre at marker
        // scale 1; the screen is 1080 x the stage's height.
        QTest::newRow("centre") << QPointF(488, 908) << 1.0 << QPointF() << 1.0 << 1920.0 << true;
        QTest::newRow("left, halo's edge on the screen's") << QPointF(-130, 908) << 1.0 << QPointF() << 1.0 << 1920.0 << false;
        QTest::newRow("left, one unit in") << QPointF(-129, 908) << 1.0 << QPointF() << 1.0 << 1920.0 << true;
        QTest::newRow("right, outside") << QPointF(1106, 908) << 1.0 << QPointF() << 1.0 << 1920.0 << false;
        QTest::newRow("right, one unit in") << QPointF(1105, 908) << 1.0 << QPointF() << 1.0 << 1920.0 << true;
        QTest::newRow("above") << QPointF(488, -130) << 1.0 << QPointF() << 1.0 << 1920.0 << false;
        QTest::newRow("below a 9:16 stage") << QPointF(488, 1946) << 1.0 << QPointF() << 1.0 << 1920.0 << false;
        QTest::newRow("inside a taller stage") << QPointF(488, 1946) << 1.0 << QPointF() << 1.0 << 2400.0 << true;
        QTest::newRow("group moved onto it") << QPointF(4048, 4048) << 1.0 << QPointF(-3560, -3140) << 1.0 << 1920.0 << true;
        QTest::newRow("group moved away") << QPointF(4048, 4048) << 1.0 << QPointF(-4200, -3140) << 1.0 << 1920.0 << false;
        // Zoomed out to 0.5 the marker keeps its size: scale 2 in the group.
        QTest::newRow("zoomed out, inside") << QPointF(4000, 4000) << 2.0 << QPointF(-1500, -1500) << 0.5 << 1920.0 << true;
        // -312 + 52 = -260, halved -130, moved by 52 to -78 on the screen. The halo, 156 units in
        // the group at scale 2, is 78 on the screen, so its edge is at 0.
        QTest::newRow("zoomed out, just outside") << QPointF(-312, 4000) << 2.0 << QPointF(52, -1500) << 0.5 << 1920.0 << false;
        QTest::newRow("no place") << QPointF(488, 908) << 1.0 << QPointF(qQNaN(), 0) << 1.0 << 1920.0 << false;
    }
    void markerOnScreen()
    {
        QFETCH(QPointF, topLeft);
        QFETCH(double, markerScale);
        QFETCH(QPointF, groupPos);
        QFETCH(double, groupScale);
        QFETCH(double, stageHeight);
        QFETCH(bool, onScreen);
        QCOMPARE(MySelfEffectItemRender::overlapsScreen(topLeft, markerScale, groupPos, groupScale,
                                                        QSizeF(1080, stageHeight)),
                 onScreen);
    }

    void haloRunsWhileTheMarkerIsSeen()
    {
        MapView map(TEST_PORT);
        MySelfEffectItemRender *marker = map.positioning()->marker();
        // Set by hand, as the halo needs three things at once: the app active, the marker shown on
        // this floor, and the marker within the screen. The steps below take them away one at a
        // time.
        marker->setAppActive(true);
        QVERIFY(!marker->haloRunning());
        // The visitor at the middle of the floor shown, the map centred.
        map.positioning()->onData(DatagramSender::position(2048 * 3.125, 2048 * 3.125, 2, QStringLiteral("A")));
        marker->endMove();
        QVERIFY(marker->onScreen() && marker->haloRunning());

        // A pan that takes the marker off the screen, and one that brings it back.
        auto panEnd = [](double x, double y) {
            MapGpuViewEvent end(MapGpuViewEvent::MOVE_GROUP_EVENT, 1, 1, false, x, y, false, false);
            end.dispatch();
        };
        // The marker's centre is at 4096 on the map. Moved by -4200 it is at -104, and with 78 of
        // halo still 26 short of the edge; moved by -3500 it is at 596.
        panEnd(-4200, map.groupY());
        QVERIFY(marker->shown());
        QVERIFY(!marker->onScreen() && !marker->haloRunning());
        panEnd(-3500, map.groupY());
        QVERIFY(marker->haloRunning());
        // Below the screen, until the stage grows taller.
        panEnd(map.groupX(), -2000);
        QVERIFY(!marker->haloRunning());
        // The taller stage also shifts the group down by half the growth, 240. The centre goes
        // from 2096 to 2336 and the halo's top to 2258, within the new 2400.
        IM::self()->setStageHeight(2400);
        QVERIFY(marker->haloRunning());

        // The background, and a floor without the visitor.
        marker->setAppActive(false);
        QVERIFY(!marker->haloRunning());
        marker->setAppActive(true);
        QVERIFY(marker->haloRunning());
        map.floorButtonHandler(4);
        QVERIFY(!marker->haloRunning());
    }

    // A session bubble's box: 300 wide, centred over its place, 150 tall
    // with its tip at the place (2x the record's coordinates on the map).
    void bookingBubbleFollowsTheScreen()
    {
        MapView map(TEST_PORT);
        auto session = zv::makeRecord<YycxVO>();
        session->setBeginTime(QStringLiteral("23:59"));
        session->setX(1000);
        session->setY(1000);
        map.points()->placeBookingBubbles({session});
        YycxMapItemRender *bubble = map.points()->bubbles().value(0);
        QVERIFY(bubble);
        // The place is (2000, 2000): 150 to either side gives 1850 to 2150, and 150 upwards gives
        // 1850 to 2000.
        QCOMPARE(bubble->box(), QRectF(1850, 1850, 300, 150));
        auto panEnd = [](double x, double y) {
            MapGpuViewEvent end(MapGpuViewEvent::MOVE_GROUP_EVENT, 1, 1, false, x, y, false, false);
            end.dispatch();
        };
        struct Case
        {
            const char *where;
            double groupX, groupY;
            bool onScreen;
        };
        // Edges that just touch count as outside. With the group at -2150 the right edge falls on
        // 0 and the bubble is off; at -2149 one unit shows. With 1080 - 1851 the left edge is at
        // 1079, one unit within the screen.
        const Case cases[] = {
            {"on the screen", -1500, -1000, true},
            {"its right edge one unit in", -2149, -1000, true},
            {"its right edge on the screen's left", -2150, -1000, false},
            {"its left edge one unit in", 1080 - 1851, -1000, true},
            {"its left edge on the screen's right", 1080 - 1850, -1000, false},
            {"its top on the screen's bottom", -1500, 1920 - 1850, false},
            {"its tip on the screen's top", -1500, -2000, false},
        };
        for (const Case &c : cases) {
            panEnd(c.groupX, c.groupY);
            QVERIFY2(bubble->onScreen() == c.onScreen, c.where);
        }
        // A taller stage shows what was just below.
        panEnd(-1500, 1920 - 1850);
        // The box starts at 1920, exactly below the screen. At 2400 the group moves down by 240,
        // so the box starts at 2160 and is in view.
        QVERIFY(!bubble->onScreen());
        IM::self()->setStageHeight(2400);
        QVERIFY(bubble->onScreen());
        IM::self()->setStageHeight(1920);
        // Zoomed out, the box shrinks with the group.
        panEnd(-1500, -1000);
        map.viewport()->zoomMap(0.5);
        finish(map.viewport()->groupTween());
        QVERIFY(map.viewport()->overlapsScreen(bubble->box(), QSizeF(1080, 1920)) == bubble->onScreen());
    }

    void zoomAndPanHideTheMarker()
    {
        MapView map(TEST_PORT);
        MySelfEffectItemRender *marker = map.positioning()->marker();
        // Handed over directly, without a socket: 3125 / 3.125 is 1000, so the marker heads for
        // 2000 and is still moving.
        map.positioning()->onData(DatagramSender::position(3125, 3125, 2, QStringLiteral("A")));
        QVERIFY(marker->shown() && marker->isMoving());

        // A zoom lands the marker's move, hides it, and shows it at the end.
        map.viewport()->zoomMap(0.5);
        QVERIFY(!marker->isMoving());
        // The zoom ends the move at its goal, so the marker comes back at the new position and not
        // somewhere on the way.
        QCOMPARE(marker->position(), QPointF(2000 - 52, 2000 - 52));
        QVERIFY(!marker->shown());
        QCOMPARE(marker->markerScale(), 2.0);
        finish(map.viewport()->groupTween());
        QVERIFY(marker->shown());

        // A pan step hides the marker and the line; its end shows them again.
        MapGpuViewEvent step(MapGpuViewEvent::MOVE_GROUP_EVENT, 1, 1, false, 10, 20, false, true);
        step.dispatch();
        QVERIFY(!marker->shown());
        QVERIFY(!map.route()->lineVisible());
        MapGpuViewEvent end(MapGpuViewEvent::MOVE_GROUP_EVENT, 1, 1, false, 10, 20, false, false);
        end.dispatch();
        QVERIFY(marker->shown());
        QVERIFY(map.route()->lineVisible());
        // On another floor the marker stays hidden after a pan.
        map.floorButtonHandler(4);
        end.dispatch();
        QVERIFY(!marker->shown());
    }

    void floorChangeDrawsTheCachedRouteFirst()
    {
        // Time for the route's drawing passes when the test says so, which makes each stage
        // visible in turn: pending, drawing, drawn.
        auto *clock = new ManualClock;
        MapView map(TEST_PORT, nullptr, clock);
        placePoints(2, {point(1, 1, 10, 10)});
        const QList<QPointF> floor3 = {{1000, 1000}, {1000, 1090}};
        zvtest::cacheRoute({{3, floor3}}, 3, floor3.first(), 3, floor3.last());
        LayerTalk talk;

        // The route's part of the floor first: focused, drawn, then the points.
        map.floorButtonHandler(3);
        // The request for the points is held back until the line is drawn; it is sent once, after
        // the drawing has run out.
        QCOMPARE(talk.floorRequests, 0);
        QVERIFY(map.route()->drawPending());
        const auto moves = talk.of(MapGpuViewEvent::MOVE_MAP_EVENT);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0].x, 540 - 2000.0);
        QCOMPARE(moves[0].y, 960 - 2000.0);
        clock->elapse();
        QVERIFY(map.route()->isAnimating());
        QVERIFY(!map.pointsVisible());
        clock->runOut();
        QCOMPARE(talk.floorRequests, 1);
        QCOMPARE(talk.lastFloorRequested, 3);
        QCOMPARE(map.route()->linePoints().size(), 8);
        QVERIFY(map.pointsVisible());
        QVERIFY(map.route()->lineMenu()->shown());
        QCOMPARE(IM::self()->curMenuLev(), -1);

        // A floor without a part of the route asks for its points at once.
        map.floorButtonHandler(4);
        QCOMPARE(talk.floorRequests, 2);
        QVERIFY(map.route()->linePoints().isEmpty());
        // A stop on the shown floor focuses its marker.
        placePoints(4, {point(9, 1, 300, 400, 4)});
        ShowMapPathPointEvent stop(ShowMapPathPointEvent::SHOW_MAP_PATH_POINT_OK, 1, 9, 9, 4);
        stop.dispatch();
        // The stop names point 9, whose marker stands at 600, twice its pointX, and opens its
        // bubble as well.
        QCOMPARE(talk.of(MapGpuViewEvent::MOVE_MAP_EVENT).last().x, 540 - 600.0);
        QCOMPARE(IM::self()->curShowTip(), 9);
    }

    // --- Pan

    // The window changes shape: the stage's new height moves the picture and
    // the map group alike by half the change, a zoom under way included.
    void stageHeightChangeKeepsLayersTogether()
    {
        MapView map(TEST_PORT);
        MapGpuView layer;
        layer.start();
        map.viewport()->centre();
        QCOMPARE(layer.picY(), (1920.0 - 8192) / 2);
        QCOMPARE(map.groupY(), layer.picY());

        IM::self()->setStageHeight(2340);
        // 2340 is 420 more than 1920, so both tops move down by 210, from -3136 to -2926.
        QCOMPARE(layer.picY(), (2340.0 - 8192) / 2);
        QCOMPARE(map.groupY(), layer.picY());
        QCOMPARE(map.groupX(), layer.picX());

        const double y0 = map.groupY();
        map.viewport()->zoomMap(0.5);
        map.viewport()->groupTween()->setCurrentTime(100);
        // The two tweens run on their own, so both are set to the same moment before their places
        // are compared.
        layer.pictureTween()->setCurrentTime(100);
        IM::self()->setStageHeight(1920);
        QCOMPARE(map.groupY(), layer.picY());
        finish(map.viewport()->groupTween());
        finish(layer.pictureTween());
        // The zoom's end was worked out for the tall stage: -2926 x 0.5 = -1463. The stage then
        // loses 420, and half of that, 210, moves the end of the running tween up to -1673.
        QCOMPARE(map.groupY(), y0 * 0.5 - 210);
        QCOMPARE(layer.picY(), map.groupY());
        QCOMPARE(layer.picScale(), 0.5);
    }

    void panRules_data()
    {
        // After a pan the points come back by scale and the line by its own setting,
        // independently: the 0.75 row has points without a line, the 0.5 row a line without
        // points.
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("showLine");
        QTest::addColumn<bool>("pointsAfter");
        QTest::newRow("1") << 1.0 << true << true;
        QTest::newRow("0.75, line off") << 0.75 << false << true;
        QTest::newRow("0.5") << 0.5 << true << false;
        QTest::newRow("0.25") << 0.25 << true << false;
    }

    void panRules()
    {
        QFETCH(double, scale);
        QFETCH(bool, showLine);
        QFETCH(bool, pointsAfter);
        // A device 720 pixels wide: 1.5 units per window pixel on both axes,
        // also on a window taller than 9:16 (720 x 1560).
        IM::self()->setStageScale(2.0 / 3);
        IM::self()->setStageHeight(2340);
        IM::self()->setAppScaleX(2.0 / 3);
        // 1560 / 1920 is 0.8125 and not 2/3. If the pan used this height factor, a vertical step
        // would come out shorter than a horizontal one.
        IM::self()->setAppScaleY(1560.0 / 1920);
        IM::self()->setShowMapLine(showLine);
        MapView map(TEST_PORT);
        MapGpuView layer;
        layer.start();
        if (scale != 1.0) {
            map.viewport()->zoomMap(scale);
            finish(map.viewport()->groupTween());
            finish(layer.pictureTween());
        }
        QCOMPARE(layer.picX(), map.groupX());
        IM::self()->setCurShowTip(4);

        LayerTalk talk;
        const double x0 = layer.picX();
        const double y0 = layer.picY();
        layer.touchPhase(MapGpuView::TouchPhase::Began, QPointF(300, 400));
        // Not pressed on the map group: the picture stays.
        layer.touchPhase(MapGpuView::TouchPhase::Moved, QPointF(310, 390));
        // Without a press on the map the move is not applied, but its position still becomes the
        // start of the next step.
        QCOMPARE(layer.picX(), x0);
        QVERIFY(talk.said.isEmpty());
        map.mapPressHandler();
        layer.touchPhase(MapGpuView::TouchPhase::Moved, QPointF(320, 394));
        // The step counts from the last touch, (310, 390), and not from where the finger went
        // down: 10 and 4 pixels times 1.5 are 15 and 6.
        QCOMPARE(layer.picX(), x0 + 15);
        QCOMPARE(layer.picY(), y0 + 6);
        QCOMPARE(talk.said.size(), 1);
        QVERIFY(talk.said[0].isMove);
        QVERIFY(!talk.said[0].showMoveEff);
        // The map group follows; the pan step hides and closes.
        QCOMPARE(map.groupX(), layer.picX());
        QCOMPARE(map.groupY(), layer.picY());
        QVERIFY(!map.pointsVisible());
        QVERIFY(!map.route()->lineVisible());
        QVERIFY(!map.route()->lineMenu()->shown());
        QCOMPARE(IM::self()->curShowTip(), 0);

        layer.touchPhase(MapGpuView::TouchPhase::Ended, QPointF(320, 394));
        map.mapReleaseHandler();
        QVERIFY(!IM::self()->mapDrag());
        QCOMPARE(talk.said.size(), 2);
        QVERIFY(!talk.said[1].isMove);
        QCOMPARE(map.pointsVisible(), pointsAfter);
        QCOMPARE(map.route()->lineVisible(), showLine);
        QVERIFY(!map.route()->lineMenu()->shown());
        // No position was received in this test, so the end of the pan has no marker to show.
        QVERIFY(!map.positioning()->marker()->shown());
        QCOMPARE(map.groupX(), layer.picX());
    }

    void touchEndWithoutMove()
    {
        MapGpuView layer;
        layer.start();
        LayerTalk talk;
        layer.touchPhase(MapGpuView::TouchPhase::Began, QPointF(10, 10));
        layer.touchPhase(MapGpuView::TouchPhase::Ended, QPointF(10, 10));
        // The end is reported although nothing moved, so what a pan hides gets its chance to come
        // back.
        QCOMPARE(talk.said.size(), 1);
        QCOMPARE(talk.said[0].type, MapGpuViewEvent::MOVE_GROUP_EVENT);
        QVERIFY(!talk.said[0].isMove);
        QCOMPARE(talk.said[0].x, layer.picX());
    }

    void panWithoutWindowSize()
    {
        // Minimised: no stage scale yet or a zero one; steps stay finite.
        for (double scale : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
            // A scale of 0 or not a number cannot be used as a divisor; the step then counts one
            // unit per pixel, so 4 pixels are 4 units.
            IM::self()->setStageScale(scale);
            IM::self()->setAppScaleX(scale);
            MapGpuView layer;
            layer.start();
            IM::self()->setMapDrag(true);
            const double x0 = layer.picX();
            layer.touchPhase(MapGpuView::TouchPhase::Began, QPointF(0, 0));
            layer.touchPhase(MapGpuView::TouchPhase::Moved, QPointF(4, 0));
            QCOMPARE(layer.picX(), x0 + 4);
            // init() runs once for the whole function, not per turn of this loop, so the state is
            // reset here.
            zvtest::resetApp();
        }
    }

    // --- The image layer

    void layerStartAndSwap()
    {
        MapGpuView layer;
        // Chosen before start(), which loads the first picture; the plain kind gives .png names
        // whatever graphics interface the machine has.
        layer.setTextureKind(MapGpuView::TextureKind::Plain);
        QVERIFY(layer.floorSource().isEmpty());
        layer.start();
        QCOMPARE(layer.floorCode(), 2);
        QCOMPARE(layer.floorSource(), QStringLiteral("qrc:/res/map/map_2.png"));
        QCOMPARE(layer.bgSource(), QStringLiteral("qrc:/res/map/map_bg.png"));
        QCOMPARE(layer.picX(), (1080 - 8192) / 2.0);
        QCOMPARE(layer.picY(), (1920 - 8192) / 2.0);
        QCOMPARE(layer.picScale(), 1.0);

        // A swap keeps the zoom and takes the event's place; the old texture
        // goes before the new one comes.
        MapGpuViewEvent zoom(MapGpuViewEvent::ZOOM_MAP_EVENT, 1, 0.5, true, -10, -20);
        zoom.dispatch();
        QStringList sources;
        connect(&layer, &MapGpuView::floorSourceChanged, this, [&] { sources << layer.floorSource(); });
        MapGpuViewEvent swap(MapGpuViewEvent::CHANGE_FLOOR_EVENT, 3, 1, false, 100, 200);
        swap.dispatch();
        QCOMPARE(sources, (QStringList{QString(), QStringLiteral("qrc:/res/map/map_3.png")}));
        // The event carries scale 1, which is not used: the picture keeps the 0.5 of the zoom
        // before.
        QCOMPARE(layer.picScale(), 0.5);
        QCOMPARE(layer.picX(), 100.0);
        QCOMPARE(layer.picY(), 200.0);
    }

    void textureKinds_data()
    {
        QTest::addColumn<int>("api");
        QTest::addColumn<bool>("compressed");
        QTest::newRow("software") << int(QSGRendererInterface::Software) << false;
        QTest::newRow("opengl") << int(QSGRendererInterface::OpenGL) << true;
        QTest::newRow("direct3d") << int(QSGRendererInterface::Direct3D11) << false;
    }

    void textureKinds()
    {
        QFETCH(int, api);
        QFETCH(bool, compressed);
        const auto kind = MapGpuView::textureKindFor(QSGRendererInterface::GraphicsApi(api));
        QCOMPARE(kind == MapGpuView::TextureKind::Compressed, compressed);
        QCOMPARE(MapGpuView::textureUrl(QStringLiteral("map_1"), kind),
                 compressed ? QStringLiteral("qrc:/res/map/map_1.astc") : QStringLiteral("qrc:/res/map/map_1.png"));
    }

    void layerZoomStopsRunningMove()
    {
        MapGpuView layer;
        layer.start();
        MapGpuViewEvent move(MapGpuViewEvent::MOVE_MAP_EVENT, 1, 1, false, 0, 0);
        move.dispatch();
        layer.pictureTween()->setCurrentTime(200);
        const double x = layer.picX();
        QVERIFY(x != 0 && x != (1080 - 8192) / 2.0);
        // A tweened zoom starts from where the picture stands.
        MapGpuViewEvent zoom(MapGpuViewEvent::ZOOM_MAP_EVENT, 1, 0.5, false, -100, -100);
        zoom.dispatch();
        QCOMPARE(layer.picX(), x);
        layer.pictureTween()->setCurrentTime(200);
        // 200 ms is half of the tween, so place and scale are both half way: the mean of x and
        // -100, and 0.75 between 1 and 0.5.
        QCOMPARE(layer.picX(), (x + -100) / 2);
        QCOMPARE(layer.picScale(), 0.75);
        finish(layer.pictureTween());
        QCOMPARE(layer.picX(), -100.0);
        QCOMPARE(layer.picScale(), 0.5);
        // An untweened move lands at once.
        MapGpuViewEvent jump(MapGpuViewEvent::MOVE_MAP_EVENT, 1, 1, false, 5, 6, false);
        jump.dispatch();
        // The last argument false puts the picture in its place at once; the scale of 1 in the
        // event is ignored and 0.5 stays.
        QCOMPARE(layer.picX(), 5.0);
        QCOMPARE(layer.picY(), 6.0);
        QCOMPARE(layer.picScale(), 0.5);
    }
};

// The class keeps no data members, so a function or a single row can be run alone by its name.
QTEST_MAIN(MapTest)
#include "tst_map.moc"
