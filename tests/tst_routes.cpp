/*
 * Checks map routes from request to drawing. The request tests dispatch events on the bus, and the
 * controller's commands turn them into HTTP calls that a fake server on this machine records and
 * answers. The reply tests feed vertices into the route cache held by the shared instance manager.
 * The drawing tests skip the network: they fill that cache first, then call a layer or dispatch a
 * finished answer, and move time by hand through a manual clock. Because the manager and the bus
 * are shared, they rely on the reset before each test and on cached data being in place before the
 * answer goes out.
 */
#include "commands/Command.h"
#include "commands/ShowPathCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/SaveRouteEvent.h"
#include "controll/event/ShowMapPathPointEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "support/AlertRecorder.h"
#include "support/FakeAppServer.h"
#include "support/RouteFixtures.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/FrameClock.h"
#include "view/MapLineMenu.h"
#include "view/MapRouteLayer.h"
#include "view/itemRender/MapPathPointItemRender.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PathPointVO.h"
#include "vo/RoutsItemVO.h"
#include "vo/RoutsVO.h"
#include "vo/SearchItemVO.h"
#include "vo/UserVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QLineF>
#include <QTest>
#include <cmath>

namespace {

// Used both to register the server's answers and to compare the paths it received, so the two
// sides can't drift apart. The argument comes without a leading slash, since the prefix ends in
// one.
QString routePath(const QString &path)
{
    return QStringLiteral("/museum/app/museum/") + path;
}

QJsonObject room(int id, const QString &name, int type)
{
    return {{"id", id}, {"name", name}, {"type", type}, {"icon", "pic.png"}, {"praiseNum", 3}};
}

// The arguments run id, then type, while the route text puts the type first: built(12, 1, "a")
// becomes "1,12;". The fields not set here keep their defaults, which recordsStartEmpty relies on.
std::shared_ptr<SearchItemVO> built(int id, int type, const QString &title)
{
    auto item = zv::makeRecord<SearchItemVO>();
    item->setPointId(id);
    item->setPointType(type);
    item->setPointTitle(title);
    return item;
}

std::shared_ptr<RoutsItemVO> saved(int id, int type, const QString &name)
{
    auto item = zv::makeRecord<RoutsItemVO>();
    item->setEntityId(id);
    item->setEntityType(type);
    item->setName(name);
    return item;
}

// Takes JSON values rather than numbers so that a test can also send text, null or absurd sizes
// for a coordinate or a floor.
QJsonObject vertex(const QJsonValue &x, const QJsonValue &y, const QJsonValue &floor)
{
    return {{"x", x}, {"y", y}, {"fCode", floor}};
}

// Plays the end of a successful request without a server. The event carries just the stops; the
// vertices are read from the route cache, so a test must fill or empty that cache before it calls
// this.
void answerRoute(const PathPointList &stops)
{
    BusEvent answer(ShowPathEvent::SHOW_PATH_OK, QVariant::fromValue(stops));
    answer.dispatch();
}

// The ids count up from 10 with type 1, and the names count from 1. stops(3) therefore gives ids
// 10, 11 and 12, and its second stop is the one behind the path "informationPoints/1/11/position"
// in the row test.
PathPointList stops(int count)
{
    PathPointList list;
    for (int i = 0; i < count; ++i) {
        auto stop = zv::makeRecord<PathPointVO>();
        stop->setPointId(10 + i);
        stop->setPointType(1);
        stop->setPointName(QStringLiteral("站点%1").arg(i + 1));
        list.append(stop);
    }
    return list;
}

// Turns map units into the pixels the layer draws in. The tests pass 2, so the vertex (400, 300)
// is expected at (800, 600).
QList<QPointF> scaled(const QList<QPointF> &points, double by)
{
    QList<QPointF> out;
    for (const QPointF &p : points)
        out.append(p * by);
    return out;
}

// Order counts, and lists of different lengths are unequal. The small tolerance is for steps along
// a diagonal, whose coordinates come from divisions and need not be exact.
bool samePoints(const QList<QPointF> &a, const QList<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x() - b[i].x()) > 1e-9 || std::abs(a[i].y() - b[i].y()) > 1e-9)
            return false;
    return true;
}

// Makes the failure message show the points actually drawn, as samePoints by itself says no more
// than true or false.
QString describe(const QList<QPointF> &points)
{
    QStringList parts;
    for (const QPointF &p : points)
        parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

// The recorded requests of one layer.
struct LayerSignals
{
    // A spy counts from the moment it is attached. Build this right after the layer and before the
    // first draw or answer, or the counts in the test start too late.
    explicit LayerSignals(MapRouteLayer *layer)
        : focus(layer, &MapRouteLayer::focusRequested), floorInfo(layer, &MapRouteLayer::floorInfoRequested),
          hidePoints(layer, &MapRouteLayer::pointsLayerHideRequested),
          showPoints(layer, &MapRouteLayer::pointsLayerShowRequested),
          floorChange(layer, &MapRouteLayer::floorChangeRequested),
          pointFocus(layer, &MapRouteLayer::pointFocusRequested)
    {
    }
    QSignalSpy focus;
    QSignalSpy floorInfo;
    QSignalSpy hidePoints;
    QSignalSpy showPoints;
    QSignalSpy floorChange;
    QSignalSpy pointFocus;
};

} // namespace

// Test columns and QFETCH keep their values in the meta-type system, which must know this type
// first. The macro specialises a Qt template, so it has to stand outside the anonymous namespace
// and before the first use.
Q_DECLARE_METATYPE(ShowPathEvent::Stops)

class RoutesTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_public;
    GlobalController *m_controller = nullptr;

    // A layer on a clock of the test's own.
    struct Layer
    {
        // Members are initialised in the order of their declaration, and the layer's constructor
        // takes this pointer. The clock must therefore stay above the layer.
        ManualClock *clock = new ManualClock;
        MapRouteLayer layer{clock};
    };

private slots:
    void initTestCase() { QVERIFY(m_public.listen(zvtest::publicAddress())); }
    void init()
    {
        // Shared state is reset before the controller exists, so that a new controller starts from
        // a clean instance manager. Clearing the server drops what the last test left there, which
        // matters because many tests look at the first recorded request.
        zvtest::resetApp();
        m_public.clear();
        m_controller = new GlobalController(this);
    }
    void cleanup()
    {
        // Running commands are children of the controller. Waiting until none is left lets pending
        // replies finish first; deleting the controller earlier would take its commands along in
        // the middle of a request, and a late reply could run into the next test.
        QTRY_VERIFY(m_controller->findChildren<Command *>().isEmpty());
        delete m_controller;
        m_controller = nullptr;
    }

    // --- Records

    void recordsStartEmpty()
    {
        // A suggestion or facility: no Latin name, icon or praise.
        auto hit = built(3, 5, QStringLiteral("卫生间"));
        QVERIFY(hit->latinName().isNull());
        QVERIFY(hit->icon().isNull());
        QCOMPARE(hit->praise(), 0);
        QCOMPARE(hit->sid(), 0);
        QCOMPARE(hit->relation(), 0);
        QCOMPARE(hit->haveStory(), 0);
        // A new route carries -2, the same number that requestOfEveryKind uses for a custom route.
        // Its list exists from the start and is empty, so callers can append without creating one.
        auto route = zv::makeRecord<RoutsVO>();
        QCOMPARE(route->id(), -2);
        QVERIFY(route->list());
        QCOMPARE(route->list()->count(), 0);
    }

    // --- Requests

    void routeText_data()
    {
        QTest::addColumn<ShowPathEvent::Stops>("stops");
        QTest::addColumn<QString>("text");
        // Three sources of stops, records from a search, records of a saved route and raw room
        // objects, must end in the same text. Each stop is written as type, comma, id, semicolon:
        // id 12 of type 1 gives "1,12;", and id 5 of type 0 gives "0,5;".
        QTest::newRow("built stops")
            << ShowPathEvent::Stops(ShowPathEvent::SearchStops{built(12, 1, "a"), built(5, 0, "b")}) << "1,12;0,5;";
        QTest::newRow("saved stops")
            << ShowPathEvent::Stops(ShowPathEvent::SavedStops{saved(12, 1, "a"), saved(5, 0, "b")}) << "1,12;0,5;";
        QTest::newRow("room objects")
            << ShowPathEvent::Stops(QJsonArray{room(12, "a", 1), room(5, "b", 0)}) << "1,12;0,5;";
        QTest::newRow("numeric text in rooms")
            << ShowPathEvent::Stops(QJsonArray{QJsonObject{{"id", "12"}, {"name", "a"}, {"type", "1"}}}) << "1,12;";
        QTest::newRow("saved route without stops") << ShowPathEvent::Stops(ShowPathEvent::SavedStops{}) << "";
    }
    void routeText()
    {
        QFETCH(ShowPathEvent::Stops, stops);
        QFETCH(QString, text);
        // The text is made in two moves: stopsOf brings any of the three kinds to one list of path
        // points, and routeText joins that list. Checking the first point as well shows that the
        // name survives, which the text alone can't tell.
        const PathPointList list = ShowPathCommand::stopsOf(stops);
        QCOMPARE(ShowPathCommand::routeText(list), text);
        if (!list.isEmpty()) {
            QCOMPARE(list.first()->pointId(), 12);
            QCOMPARE(list.first()->pointType(), 1);
            QCOMPARE(list.first()->pointName(), QString("a"));
        }
    }

    void requestOfEveryKind_data()
    {
        // The kind picks the address: -1 asks for the most praised route, a positive number is the
        // id of a recommended one, -2 is a custom route and -3 leads to a single facility. The
        // first two send no variables at all.
        QTest::addColumn<int>("kind");
        QTest::addColumn<ShowPathEvent::Stops>("stops");
        QTest::addColumn<bool>("positioned");
        QTest::addColumn<bool>("user");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("variables"); // name=value, in order

        const ShowPathEvent::Stops rooms = QJsonArray{room(12, "恐龙", 1), room(5, "鸟", 0)};
        const ShowPathEvent::Stops savedStops = ShowPathEvent::SearchStops{};
        const ShowPathEvent::Stops facility = ShowPathEvent::SearchStops{built(31, 6, "卫生间")};
        QTest::newRow("most praised") << -1 << rooms << true << false << "routes/praise/guide" << QStringList{};
        QTest::newRow("recommended") << 7 << rooms << true << false << "routes/recommend/7" << QStringList{};
        QTest::newRow("saved route")
            << -2 << ShowPathEvent::Stops(ShowPathEvent::SavedStops{saved(12, 1, "a"), saved(5, 0, "b")}) << true
            << true << "routes/customroute"
            << QStringList{"x=320", "y=640", "fCode=3", "routs=1,12;0,5;", "isIn=1"};
        // Without a known position a custom route still sends all its position variables, with the
        // defaults x=0, y=0, fCode=2 and isIn=0. Compare pathfinding in the same state below,
        // which leaves them out and sends just the type and id of its target.
        QTest::newRow("saved route before any datagram")
            << -2 << ShowPathEvent::Stops(ShowPathEvent::SavedStops{saved(12, 1, "a")}) << false << false
            << "routes/customroute" << QStringList{"x=0", "y=0", "fCode=2", "routs=1,12;", "isIn=0"};
        // Search stops go out as a route request here because nobody is logged in. With a user the
        // same stops take the saving path instead, as builtRouteOfAUserIsSaved shows. Saved stops
        // are requested directly even with a user, as in the first custom row.
        QTest::newRow("built route without a user")
            << -2 << ShowPathEvent::Stops(ShowPathEvent::SearchStops{built(12, 1, "a"), built(5, 0, "b")}) << true
            << false << "routes/customroute"
            << QStringList{"x=320", "y=640", "fCode=3", "routs=1,12;0,5;", "isIn=1"};
        QTest::newRow("pathfinding before any datagram")
            << -3 << facility << false << false << "routes/pathfinding" << QStringList{"type=6", "cid=31"};
        QTest::newRow("pathfinding inside")
            << -3 << facility << true << false << "routes/pathfinding"
            << QStringList{"x=320", "y=640", "fCode=3", "isIn=1", "type=6", "cid=31"};
    }
    void requestOfEveryKind()
    {
        QFETCH(int, kind);
        QFETCH(ShowPathEvent::Stops, stops);
        QFETCH(bool, positioned);
        QFETCH(bool, user);
        QFETCH(QString, path);
        QFETCH(QStringList, variables);
        IM *im = IM::self();
        // These four values are what the positioned rows expect back as x=320, y=640, fCode=3 and
        // isIn=1. When the flag is off, the state left by the reset stands for a visitor whose
        // position isn't known yet.
        if (positioned) {
            MyselfMapPointVO *me = im->mySelfPosObject();
            me->setLocationX(320);
            me->setLocationY(640);
            me->setAreaMapId(3);
            me->setIsln(1);
        }
        if (user) {
            auto who = zv::makeRecord<UserVO>();
            who->setUid(9);
            im->setUserVO(who);
        }
        // An empty list is a valid route reply, so the command can finish and cleanup needn't wait
        // on a failed request.
        m_public.on("GET", routePath(path), FakeAppServer::ok(QJsonArray{}));
        ShowPathEvent ask(kind, stops);
        ask.dispatch();
        QVERIFY(m_public.waitForRequests(1));
        const FakeAppServer::Request request = m_public.requests().first();
        QCOMPARE(request.method, QString("GET"));
        QCOMPARE(request.path, routePath(path));
        // The pairs are joined in the order in which they arrived, so the comparison also fixes
        // the order of the variables. An empty list demands a request without any query.
        QStringList sent;
        for (const auto &pair : request.query)
            sent << pair.first + QLatin1Char('=') + pair.second;
        QCOMPARE(sent, variables);
    }

    void builtRouteOfAUserIsSaved()
    {
        auto who = zv::makeRecord<UserVO>();
        who->setUid(9);
        IM::self()->setUserVO(who);
        QString routs;
        int handlerRuns = 0;
        Handler<> saveHandler;
        // Stands in for whatever saves the route. The text and the handler are copied out so that
        // the test can look at them and run the handler after the dispatch has returned. The cast
        // holds because this event name is dispatched with a SaveRouteEvent.
        EventBus::instance().listen(SaveRouteEvent::SAVE_ROUTE_EVENT, this, [&](BusEvent &e) {
            auto &save = static_cast<SaveRouteEvent &>(e);
            routs = save.routs;
            saveHandler = save.handlerFun;
        });
        int answers = 0;
        EventBus::instance().listen(ShowPathEvent::SHOW_PATH_OK, this, [&](BusEvent &) { ++answers; });

        ShowPathEvent ask(-2, ShowPathEvent::SearchStops{built(12, 1, "a"), built(5, 0, "b")},
                          Handler<>(this, [&] { ++handlerRuns; }));
        ask.dispatch();
        // No waiting is needed here: the bus calls its listeners before dispatch returns. Running
        // the handed-over handler must then reach the one given to the original request, exactly
        // once.
        QCOMPARE(routs, QString("1,12;0,5;"));
        QVERIFY(saveHandler);
        saveHandler();
        QCOMPARE(handlerRuns, 1);

        // No route request went out (the save posts): the next route request
        // is the first to arrive.
        m_public.on("GET", routePath("routes/praise/guide"), FakeAppServer::ok(QJsonArray{}));
        ShowPathEvent next(-1, QJsonArray{});
        next.dispatch();
        QTRY_COMPARE(answers, 1);
        // The save may have left a POST among the recorded requests, so just the GETs are counted.
        // By now the later request has been answered, and an earlier stray GET would show up as a
        // second entry.
        QList<FakeAppServer::Request> routeRequests;
        for (const FakeAppServer::Request &request : m_public.requests()) {
            if (request.method == QLatin1String("GET"))
                routeRequests.append(request);
        }
        QCOMPARE(routeRequests.size(), 1);
        QCOMPARE(routeRequests.first().path, routePath("routes/praise/guide"));
    }

    // --- The reply and the route cache

    void replyFillsTheCache_data()
    {
        // The floors are listed in ascending order, and lists[i] holds the vertices expected on
        // floors[i]. Begin and end are the first and last vertex that was kept, not the first and
        // last that was sent.
        QTest::addColumn<QJsonValue>("reply");
        QTest::addColumn<QList<int>>("floors");
        QTest::addColumn<QList<QList<QPointF>>>("lists");
        QTest::addColumn<QList<double>>("begin"); // x, y, floor; empty = none
        QTest::addColumn<QList<double>>("end");

        using P = QList<QPointF>;
        QTest::newRow("two floors")
            << QJsonValue(QJsonArray{vertex(100, 200, 2), vertex(300, 200, 2), vertex(2048, 1664, 3),
                                     vertex(2500, 1700, 3)})
            << QList<int>{2, 3} << QList<P>{{{100, 200}, {300, 200}}, {{2048, 1664}, {2500, 1700}}}
            << QList<double>{100, 200, 2} << QList<double>{2500, 1700, 3};
        // Text is read as a number, with blanks around it ignored: " 3 " becomes floor 3 and "5.5"
        // becomes 5.5. Both vertices therefore land in the same floor's list.
        QTest::newRow("floor as numeric text")
            << QJsonValue(QJsonArray{vertex(1, 2, "3"), vertex("4", "5.5", " 3 ")}) << QList<int>{3}
            << QList<P>{{{1, 2}, {4, 5.5}}} << QList<double>{1, 2, 3} << QList<double>{4, 5.5, 3};
        // Out of seven vertices two remain. Floors 0 and 6 are out of range, "x" and null are no
        // numbers, and 2.5 is skipped rather than rounded to a floor. The first vertex sent is
        // dropped, so the begin point moves on to (1, 1).
        QTest::newRow("floors outside 1 to 5 are skipped")
            << QJsonValue(QJsonArray{vertex(9, 9, 0), vertex(1, 1, 2), vertex(8, 8, 6), vertex(7, 7, "x"),
                                     vertex(6, 6, 2.5), vertex(2, 2, 2), vertex(5, 5, QJsonValue())})
            << QList<int>{2} << QList<P>{{{1, 1}, {2, 2}}} << QList<double>{1, 1, 2} << QList<double>{2, 2, 2};
        QTest::newRow("coordinates that are not numbers are skipped")
            << QJsonValue(QJsonArray{vertex("abc", 1, 2), vertex(3, 4, 2), QJsonObject{{"fCode", 2}}, QJsonValue(5)})
            << QList<int>{2} << QList<P>{{{3, 4}}} << QList<double>{3, 4, 2} << QList<double>{3, 4, 2};
        // Both edges belong to the map: 0 and 4096 are kept, while -1 and 4096.5 are not. Floor 3
        // has nothing but skipped vertices and so must not appear as a key, not even with an empty
        // list.
        QTest::newRow("vertices off the map are skipped")
            << QJsonValue(QJsonArray{vertex(1e10, 5, 2), vertex(0, 0, 2), vertex(-1, 5, 2), vertex(5, 4096.5, 2),
                                     vertex(4096, 4096, 2), vertex(-1e308, -1e308, 3), vertex(5, 1e10, 3)})
            << QList<int>{2} << QList<P>{{{0, 0}, {4096, 4096}}} << QList<double>{0, 0, 2}
            << QList<double>{4096, 4096, 2};
        QTest::newRow("one vertex") << QJsonValue(QJsonArray{vertex(3, 4, 5)}) << QList<int>{5}
                                    << QList<P>{{{3, 4}}} << QList<double>{3, 4, 5} << QList<double>{3, 4, 5};
        QTest::newRow("no vertices") << QJsonValue(QJsonArray{}) << QList<int>{} << QList<P>{} << QList<double>{}
                                     << QList<double>{};
        QTest::newRow("not a list") << QJsonValue(QJsonObject{{"x", 1}}) << QList<int>{} << QList<P>{}
                                    << QList<double>{} << QList<double>{};
    }
    void replyFillsTheCache()
    {
        QFETCH(QJsonValue, reply);
        QFETCH(QList<int>, floors);
        QFETCH(QList<QList<QPointF>>, lists);
        QFETCH(QList<double>, begin);
        QFETCH(QList<double>, end);
        // The previous route is replaced whole.
        zvtest::cacheRoute({{1, {{5, 5}}}, {4, {{6, 6}}}}, 1, {5, 5}, 4, {6, 6});

        ShowPathCommand::fillCache(reply);
        IM *im = IM::self();
        const PathCache cache = im->curPathCache();
        QList<int> keys = cache.keys();
        // Sorted so that the comparison doesn't depend on the order in which the cache hands out
        // its keys.
        std::sort(keys.begin(), keys.end());
        QCOMPARE(keys, floors);
        for (int i = 0; i < floors.size(); ++i)
            QVERIFY2(samePoints(cache.value(floors[i]), lists[i]), qPrintable(describe(cache.value(floors[i]))));
        // Runs the same checks on both ends of the route. An empty expected list means that the
        // record must be null; otherwise it holds x, y and floor in that order.
        for (const auto &[record, expected] :
             {std::pair{im->curPathBeginPoint(), begin}, std::pair{im->curPathEndPoint(), end}}) {
            QCOMPARE(record != nullptr, !expected.isEmpty());
            if (record) {
                QCOMPARE(record->x(), expected[0]);
                QCOMPARE(record->y(), expected[1]);
                QCOMPARE(record->fCode(), int(expected[2]));
            }
        }
    }

    // A hostile route stays small enough to animate: its vertices stop at the
    // bound (skipped ones do not count), and so do the animation's steps.
    void longRoutesAreCut_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("kept");
        // The counts are taken from the constant, so the rows stay on both sides of the limit if
        // it changes. The last row sends forty times as many usable vertices and must keep no more
        // than the row at the limit.
        const int bound = ShowPathCommand::MAX_VERTICES;
        QTest::newRow("at the bound") << bound << bound;
        QTest::newRow("one past") << bound + 1 << bound;
        QTest::newRow("far past") << 40 * bound << bound;
    }
    void longRoutesAreCut()
    {
        QFETCH(int, sent);
        QFETCH(int, kept);
        // From corner to corner of the map, each vertex after one off it.
        const double side = MyselfMapPointVO::MAP_UNITS;
        QJsonArray reply;
        // Twice as many entries are sent as usable ones. At the bound, a count that included the
        // skipped entries would keep just half of the expected vertices.
        for (int i = 0; i < sent; ++i) {
            reply.append(vertex(1e10, 0, 2));
            reply.append(i % 2 ? vertex(side, side, 2) : vertex(0, 0, 2));
        }
        ShowPathCommand::fillCache(reply);
        const QList<QPointF> vertices = IM::self()->curPathCache().value(2);
        QCOMPARE(vertices.size(), kept);
        // Usable vertices alternate, (0, 0) at even indexes and the far corner at odd ones. With
        // an even number kept, the last index is odd and the route ends at the far corner; with an
        // odd number it ends at zero. This proves that the tail is cut and not the start.
        QCOMPARE(IM::self()->curPathEndPoint()->x(), kept % 2 ? 0.0 : side);
        // The animation keeps to its bound and still walks the whole route.
        const QList<QPointF> steps = MapRouteLayer::animationSteps(vertices, 2);
        QVERIFY(steps.size() <= MapRouteLayer::MAX_STEPS);
        // Each segment has a length here and contributes at least its own first vertex, so there
        // can't be fewer steps than segments, which are one fewer than the vertices.
        QVERIFY(steps.size() >= kept - 1);
        QCOMPARE(steps.first(), vertices.first() * 2);
        const double lastStep = QLineF(steps.last(), vertices.last() * 2).length();
        const double diagonalPx = std::hypot(side, side) * 2;
        const int segments = kept - 1;
        // A segment of length L gives at most L / step + 1 points. Over all segments that is the
        // total length / step + segments. Dividing the total length by MAX_STEPS - segments
        // therefore keeps the sum within MAX_STEPS. Short routes keep the usual step, which is why
        // the larger of the two counts.
        const double step = std::max(MapRouteLayer::STEP_PX, segments * diagonalPx / (MapRouteLayer::MAX_STEPS - segments));
        // The last step may stop short of the final vertex, but by less than one step. A larger
        // gap would mean that the end of the route was lost to the limit.
        QVERIFY(lastStep < step);
    }

    void answerCarriesTheStops()
    {
        m_public.on("GET", routePath("routes/recommend/4"),
                    FakeAppServer::ok(QJsonArray{vertex(10, 20, 1), vertex(30, 20, 1)}));
        PathPointList answered;
        bool cacheFilledFirst = false;
        // Whether the cache is already filled has to be read inside the listener. After the wait
        // it would be filled in either order, and a layer that draws on this answer needs the
        // vertices at that very moment.
        EventBus::instance().listen(ShowPathEvent::SHOW_PATH_OK, this, [&](BusEvent &e) {
            answered = e.data.value<PathPointList>();
            cacheFilledFirst = IM::self()->curPathCache().contains(1);
        });
        ShowPathEvent ask(4, QJsonArray{room(12, "恐龙化石", 1), room(5, "鸟类", 0), room(8, "海洋", 8)});
        ask.dispatch();
        // The reply holds two vertices and the request three rooms. Three stops in the answer show
        // that they come from the request and not from the server.
        QTRY_COMPARE(answered.size(), 3);
        QVERIFY(cacheFilledFirst);
        QCOMPARE(answered[1]->pointId(), 5);
        QCOMPARE(answered[1]->pointType(), 0);
        QCOMPARE(answered[1]->pointName(), QString("鸟类"));
    }

    void failedRouteKeepsThePreviousOne()
    {
        AlertRecorder alerts;
        zvtest::cacheRoute({{2, {{5, 5}, {9, 9}}}}, 2, {5, 5}, 2, {9, 9});
        const auto begin = IM::self()->curPathBeginPoint();
        int answers = 0;
        EventBus::instance().listen(ShowPathEvent::SHOW_PATH_OK, this, [&](BusEvent &) { ++answers; });
        m_public.on("GET", routePath("routes/praise/guide"), FakeAppServer::fail("暂无路线"));
        ShowPathEvent ask(-1, QJsonArray{});
        ask.dispatch();
        // The alert is awaited first because it marks the end of the failed request. Checking for
        // zero answers before that would pass simply because nothing had happened yet.
        QTRY_COMPARE(alerts.last(), QString("暂无路线"));
        QCOMPARE(answers, 0);
        QCOMPARE(IM::self()->curPathBeginPoint(), begin);
        QCOMPARE(IM::self()->curPathCache().value(2).size(), 2);
    }

    void stopPositionRequest()
    {
        // The path is built from the type and then the id, the same order in which the event takes
        // them. The floor is sent as text to show that it is converted to a number.
        m_public.on("GET", routePath("informationPoints/1/12/position"),
                    FakeAppServer::ok(QJsonObject{{"id", 77}, {"floorCode", "3"}}));
        int pointId = 0, floor = 0, cType = 0, cId = 0;
        EventBus::instance().listen(ShowMapPathPointEvent::SHOW_MAP_PATH_POINT_OK, this, [&](BusEvent &e) {
            auto &answer = static_cast<ShowMapPathPointEvent &>(e);
            pointId = answer.pointId;
            floor = answer.floorCode;
            cType = answer.cType;
            cId = answer.cId;
        });
        ShowMapPathPointEvent ask(ShowMapPathPointEvent::SHOW_MAP_PATH_POINT, 1, 12);
        ask.dispatch();
        QTRY_COMPARE(pointId, 77);
        QCOMPARE(floor, 3);
        // The answer repeats the type and id of the request next to the server's id 77, so a
        // listener can tell which stop it belongs to.
        QCOMPARE(cType, 1);
        QCOMPARE(cId, 12);
        QVERIFY(m_public.requests().first().query.isEmpty());
    }

    // --- The drawing

    void animationSteps_data()
    {
        QTest::addColumn<QList<QPointF>>("vertices"); // map units
        QTest::addColumn<QList<QPointF>>("steps");    // map-group pixels

        using P = QList<QPointF>;
        // Map units are doubled before steps of 30 px are laid: 32.5 units make 65 px, which gives
        // 0, 30 and 60. The remaining 5 px get no step of their own.
        QTest::newRow("65 px: 0, 30, 60") << P{{0, 0}, {32.5, 0}} << P{{0, 0}, {30, 0}, {60, 0}};
        QTest::newRow("a multiple of 30 ends on the vertex")
            << P{{0, 0}, {0, 45}} << P{{0, 0}, {0, 30}, {0, 60}, {0, 90}};
        // The segment runs from 20 to 120 px. Steps fall at 20, 50, 80 and 110, and the next one
        // at 140 would overshoot, so the last 10 px stay without a step.
        QTest::newRow("the last step falls short of the last vertex")
            << P{{10, 10}, {60, 10}} << P{{20, 20}, {50, 20}, {80, 20}, {110, 20}};
        // The count starts afresh at each corner. The first segment is 60 px long and ends on (60,
        // 0), the second begins there again, so the corner appears twice; of its 40 px, one more
        // step fits.
        QTest::newRow("each segment starts at its own first vertex")
            << P{{0, 0}, {30, 0}, {30, 20}} << P{{0, 0}, {30, 0}, {60, 0}, {60, 0}, {60, 30}};
        QTest::newRow("zero-length segments are skipped")
            << P{{0, 0}, {0, 0}, {15, 0}, {15, 0}} << P{{0, 0}, {30, 0}};
        // The step is measured along the line. From (0, 0) to (90, 120) px is 150 px, so a step of
        // 30 moves by (18, 24), and five of them reach the vertex exactly.
        QTest::newRow("diagonal") << P{{0, 0}, {45, 60}}
                                  << P{{0, 0}, {18, 24}, {36, 48}, {54, 72}, {72, 96}, {90, 120}};
        QTest::newRow("shorter than a step") << P{{0, 0}, {5, 0}} << P{{0, 0}};
        QTest::newRow("one vertex") << P{{7, 7}} << P{};
        QTest::newRow("no vertices") << P{} << P{};
    }
    void animationSteps()
    {
        QFETCH(QList<QPointF>, vertices);
        QFETCH(QList<QPointF>, steps);
        const QList<QPointF> got = MapRouteLayer::animationSteps(vertices, 2);
        QVERIFY2(samePoints(got, steps), qPrintable(describe(got)));
    }

    void pinPositions()
    {
        // The pin's offset is in pixels and is taken off after scaling: (100, 200) becomes (200,
        // 400), less 30.5 and 76. The end pin has its own offset, 30 and 72, so (300, 50) becomes
        // (600, 100) and then (570, 28).
        QCOMPARE(MapRouteLayer::beginPinPosition({100, 200}, 2), QPointF(169.5, 324));
        QCOMPARE(MapRouteLayer::endPinPosition({300, 50}, 2), QPointF(570, 28));

        Layer l;
        zvtest::cacheRoute({{2, {{100, 200}, {300, 50}}}}, 2, {100, 200}, 2, {300, 50});
        l.layer.drawFloor(2, false);
        QVERIFY(!l.layer.beginPinShown());
        l.clock->elapse();
        QVERIFY(l.layer.beginPinShown());
        QVERIFY(l.layer.endPinShown());
        QCOMPARE(QPointF(l.layer.beginPinX(), l.layer.beginPinY()), QPointF(169.5, 324));
        QCOMPARE(QPointF(l.layer.endPinX(), l.layer.endPinY()), QPointF(570, 28));
    }

    void routeCacheAcrossFloorChanges()
    {
        Layer l;
        LayerSignals s(&l.layer);
        const QList<QPointF> floor2 = {{100, 100}, {400, 100}, {400, 300}};
        const QList<QPointF> floor3 = {{2048, 1664}, {2500, 1664}};
        zvtest::cacheRoute({{2, floor2}, {3, floor3}}, 2, {100, 100}, 3, {2500, 1664});

        // Floor 2: its part of the line and the begin pin.
        l.layer.drawFloor(2, false);
        // Drawing comes in two parts. The view is moved to the floor's first vertex at once, here
        // (100, 100) doubled, while the line, the pins and the request for floor information wait
        // until the clock's delay has run out.
        QCOMPARE(s.focus.count(), 1);
        QCOMPARE(s.focus.last().first().toPointF(), QPointF(200, 200));
        QCOMPARE(l.clock->lastDelayMs, 400);
        QVERIFY(l.layer.linePoints().isEmpty());
        QCOMPARE(s.floorInfo.count(), 0);
        l.clock->elapse();
        QVERIFY(samePoints(l.layer.linePoints(), scaled(floor2, 2)));
        QVERIFY(l.layer.beginPinShown());
        QVERIFY(!l.layer.endPinShown());
        QCOMPARE(s.floorInfo.count(), 1);

        // Floor 3: its own part and the end pin.
        l.layer.drawFloor(3, false);
        QVERIFY(l.layer.linePoints().isEmpty());
        QVERIFY(!l.layer.beginPinShown());
        l.clock->elapse();
        QVERIFY(samePoints(l.layer.linePoints(), scaled(floor3, 2)));
        QVERIFY(!l.layer.beginPinShown());
        QVERIFY(l.layer.endPinShown());

        // Floor 4 has no part: nothing drawn, points asked for at once.
        const int focused = s.focus.count();
        // The count goes from 2 to 3 without the clock moving, since there is nothing to wait for.
        // The view is left where it was, because this floor has no vertex to move to.
        l.layer.drawFloor(4);
        QVERIFY(l.layer.linePoints().isEmpty());
        QVERIFY(!l.layer.drawPending());
        QCOMPARE(s.floorInfo.count(), 3);
        QCOMPARE(s.focus.count(), focused);
        QVERIFY(!l.layer.beginPinShown() && !l.layer.endPinShown());

        // Back on floor 2: the same route, from the same cache.
        l.layer.drawFloor(2, false);
        l.clock->elapse();
        QVERIFY(samePoints(l.layer.linePoints(), scaled(floor2, 2)));
        QCOMPARE(IM::self()->curPathCache().value(3), floor3);
    }

    void animatedDrawing()
    {
        Layer l;
        LayerSignals s(&l.layer);
        const QList<QPointF> vertices = {{0, 0}, {45, 0}, {45, 30}};
        zvtest::cacheRoute({{2, vertices}}, 2, {0, 0}, 2, {45, 30});
        // Both flags are set opposite to what the animation should leave behind. Without this, the
        // checks that it hides the menu and later clears the flag could pass with no change at
        // all.
        l.layer.lineMenu()->setShown(true);
        IM::self()->setLineMenuIsClose(true);

        l.layer.drawFloor(2);
        QVERIFY(l.layer.drawPending());
        QVERIFY(!l.layer.isAnimating());
        l.clock->elapse();
        QVERIFY(l.layer.isAnimating());
        QVERIFY(!l.layer.lineMenu()->shown());
        QCOMPARE(s.hidePoints.count(), 1);
        QCOMPARE(l.layer.linePoints(), QPolygonF({QPointF(0, 0)}));
        const QList<QPointF> steps = MapRouteLayer::animationSteps(vertices, 2);
        QCOMPARE(steps.size(), 7); // 0, 30, 60, 90 along the first; 0, 30, 60 along the second

        // One step per frame, and the view follows it.
        const int focusBefore = s.focus.count();
        // The line already holds its start, and the first frame adds step 0, which is that same
        // point. From here on the line has one point more than the steps shown, so it is compared
        // from index 1.
        l.clock->tick();
        QCOMPARE(l.layer.linePoints().size(), 2);
        QCOMPARE(s.focus.count(), focusBefore + 1);
        QCOMPARE(s.focus.last().first().toPointF(), steps[0]);
        // Seven frames have now added all seven steps, yet the animation still counts as running.
        // Clean-up takes a frame of its own, so the floor information isn't asked for before that.
        l.clock->tick(6);
        const QPolygonF line = l.layer.linePoints();
        QVERIFY(samePoints(line.mid(1), steps));
        QCOMPARE(s.floorInfo.count(), 0);
        QVERIFY(l.layer.isAnimating());

        // The frame after the last step ends it.
        l.clock->tick();
        QVERIFY(!l.layer.isAnimating());
        QVERIFY(!l.clock->framesRunning());
        QVERIFY(l.layer.lineMenu()->shown());
        QVERIFY(!IM::self()->lineMenuIsClose());
        QCOMPARE(IM::self()->curMenuLev(), -1);
        QCOMPARE(s.showPoints.count(), 1);
        QCOMPARE(s.floorInfo.count(), 1);
        // The last segment is 60 px, a multiple of 30: the line ends on the last vertex.
        QCOMPARE(l.layer.linePoints().last(), QPointF(90, 60));
    }

    void animationEndsEarly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pointsShown");
        // The rows change the way of stopping and the scale together. The last column says whether
        // the hidden points are asked for again, which is expected at 1.0 and 0.75 but not at 0.5.
        QTest::newRow("scene closed") << "close" << 1.0 << 1;
        QTest::newRow("line hidden by a pan") << "pan" << 0.75 << 1;
        QTest::newRow("line switched off at 0.5") << "off" << 0.5 << 0;
    }
    void animationEndsEarly()
    {
        QFETCH(QString, how);
        QFETCH(double, scale);
        QFETCH(int, pointsShown);
        Layer l;
        LayerSignals s(&l.layer);
        IM::self()->setPreScale(scale);
        const QList<QPointF> vertices = {{0, 0}, {300, 0}};
        zvtest::cacheRoute({{2, vertices}}, 2, {0, 0}, 2, {300, 0});
        l.layer.drawFloor(2);
        l.clock->elapse();
        l.clock->tick(3);
        QCOMPARE(l.layer.linePoints().size(), 4);
        if (how == "close")
            l.layer.closeScene();
        else if (how == "pan")
            l.layer.panStarted();
        else
            IM::self()->setShowMapLine(false);
        // Each of the three ways just marks the animation as done for. The rest of the line and
        // the final requests come with the next frame, so nothing may have been asked for yet.
        QCOMPARE(s.floorInfo.count(), 0);
        // The next frame draws the rest at once.
        l.clock->tick();
        QVERIFY(!l.layer.isAnimating());
        // 300 units are 600 px, which makes 21 steps and, with the start point, 22 points. Unlike
        // a normal ending, the menu stays hidden and the menu level is 0 instead of -1.
        const QList<QPointF> steps = MapRouteLayer::animationSteps(vertices, 2);
        QCOMPARE(l.layer.linePoints().size(), steps.size() + 1);
        QCOMPARE(l.layer.linePoints().last(), steps.last());
        QVERIFY(!l.layer.lineMenu()->shown());
        QCOMPARE(IM::self()->curMenuLev(), 0);
        QCOMPARE(IM::self()->lineMenuIsClose(), how == "close");
        QCOMPARE(s.showPoints.count(), pointsShown);
        QCOMPARE(s.floorInfo.count(), 1);
    }

    void lineSwitchedOffDrawsAtOnce()
    {
        Layer l;
        LayerSignals s(&l.layer);
        IM::self()->setShowMapLine(false);
        QVERIFY(!l.layer.lineVisible());
        zvtest::cacheRoute({{2, {{0, 0}, {300, 0}, {300, 300}}}}, 2, {0, 0}, 2, {300, 300});
        // Animation is asked for, but with the line switched off the whole route is put down when
        // the delay ends. The line then holds the 3 vertices themselves instead of steps, and the
        // points were not hidden.
        l.layer.drawFloor(2, true);
        l.clock->elapse();
        QVERIFY(!l.layer.isAnimating());
        QCOMPARE(l.layer.linePoints().size(), 3);
        QCOMPARE(s.hidePoints.count(), 0);
        QCOMPARE(s.floorInfo.count(), 1);
        IM::self()->setShowMapLine(true);
        QVERIFY(l.layer.lineVisible());
    }

    void floorChangeCancelsThePendingDraw()
    {
        Layer l;
        LayerSignals s(&l.layer);
        zvtest::cacheRoute({{2, {{0, 0}, {300, 0}}}, {3, {{50, 50}, {50, 80}}}}, 2, {0, 0}, 3, {50, 80});
        l.layer.drawFloor(2);
        QVERIFY(l.layer.drawPending());
        // The new floor replaces the waiting draw. A single request for floor information and no
        // hiding of points show that the animated draw of floor 2 did not run later as well.
        l.layer.drawFloor(3, false);
        l.clock->elapse();
        QVERIFY(samePoints(l.layer.linePoints(), {{100, 100}, {100, 160}}));
        QVERIFY(!l.layer.isAnimating());
        QCOMPARE(s.hidePoints.count(), 0);
        QCOMPARE(s.floorInfo.count(), 1);
    }

    void floorChangeStopsARunningAnimation()
    {
        Layer l;
        LayerSignals s(&l.layer);
        zvtest::cacheRoute({{2, {{0, 0}, {300, 0}}}, {3, {{50, 50}, {50, 80}}}}, 2, {0, 0}, 3, {50, 80});
        l.layer.drawFloor(2);
        l.clock->elapse();
        l.clock->tick(2);
        QVERIFY(l.layer.isAnimating());
        l.layer.drawFloor(3, false);
        QVERIFY(!l.layer.isAnimating());
        QVERIFY(!l.clock->framesRunning());
        // The points the animation hid come back.
        QCOMPARE(s.showPoints.count(), 1);
        QVERIFY(l.layer.linePoints().isEmpty());
        // Frames must not bring the stopped animation back. The new floor's draw waits for the
        // delay, not for frames, so the line stays empty until the delay is let run out.
        l.clock->tick(5);
        QVERIFY(l.layer.linePoints().isEmpty());
        l.clock->elapse();
        QVERIFY(samePoints(l.layer.linePoints(), {{100, 100}, {100, 160}}));
        QVERIFY(!l.layer.beginPinShown());
        QVERIFY(l.layer.endPinShown());
    }

    // --- The route answer on the map

    void routeAnswerOnTheShownFloor()
    {
        Layer l;
        LayerSignals s(&l.layer);
        // The route begins on floor 2, and the test counts on that being the floor shown after the
        // reset. The layer can then start its draw itself instead of asking for a floor change.
        zvtest::cacheRoute({{2, {{0, 0}, {60, 0}}}}, 2, {0, 0}, 2, {60, 0});
        answerRoute(stops(3));
        const auto rows = l.layer.lineMenu()->rows();
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0]->isFirst() && !rows[0]->isEnd());
        QVERIFY(!rows[1]->isFirst() && !rows[1]->isEnd());
        QVERIFY(!rows[2]->isFirst() && rows[2]->isEnd());
        QCOMPARE(rows[1]->point()->pointName(), QString("站点2"));
        QCOMPARE(s.floorChange.count(), 0);
        QVERIFY(l.layer.drawPending());
        l.clock->elapse();
        QVERIFY(l.layer.isAnimating());
        l.clock->runOut();
        QVERIFY(l.layer.lineMenu()->shown());
        QCOMPARE(IM::self()->curMenuLev(), -1);

        // One stop: first, not last.
        answerRoute(stops(1));
        QCOMPARE(l.layer.lineMenu()->rows().size(), 1);
        QVERIFY(l.layer.lineMenu()->rows()[0]->isFirst());
        QVERIFY(!l.layer.lineMenu()->rows()[0]->isEnd());
    }

    void routeAnswerStartingOnAnotherFloor()
    {
        Layer l;
        LayerSignals s(&l.layer);
        IM::self()->setCurShowFloorCode(1);
        zvtest::cacheRoute({{3, {{0, 0}, {60, 0}}}}, 3, {0, 0}, 3, {60, 0});
        answerRoute(stops(2));
        // The answer leads to a request for the begin point's floor and leaves the drawing to
        // whoever carries out that change, so nothing may be pending here. The third argument is
        // true for a route and false when a stop row asks for its floor.
        QCOMPARE(s.floorChange.count(), 1);
        const QVariantList args = s.floorChange.first();
        QCOMPARE(args[0].toInt(), 3);
        QCOMPARE(args[1].toBool(), true);
        QCOMPARE(args[2].toBool(), true);
        QCOMPARE(args[3].toBool(), true);
        QVERIFY(!l.layer.drawPending());
    }

    void newRouteStopsTheRunningOne()
    {
        Layer l;
        LayerSignals s(&l.layer);
        zvtest::cacheRoute({{2, {{0, 0}, {300, 0}}}}, 2, {0, 0}, 2, {300, 0});
        answerRoute(stops(2));
        l.clock->elapse();
        l.clock->tick(4);
        // Four frames put four steps after the start point, so the first route is clearly under
        // way when the second answer arrives.
        QCOMPARE(l.layer.linePoints().size(), 5);

        zvtest::cacheRoute({{2, {{500, 500}, {500, 560}}}}, 2, {500, 500}, 2, {500, 560});
        answerRoute(stops(2));
        QVERIFY(!l.layer.isAnimating());
        QVERIFY(l.layer.linePoints().isEmpty());
        // The interrupted animation gives back the points it had hid before the new one hides them
        // again. Leaving that out would unbalance the two requests.
        QCOMPARE(s.showPoints.count(), 1);
        QCOMPARE(s.focus.last().first().toPointF(), QPointF(1000, 1000));
        l.clock->elapse();
        l.clock->runOut();
        QCOMPARE(l.layer.linePoints().first(), QPointF(1000, 1000));
        // The new segment is 60 units, or 120 px, a multiple of 30. That is why the animated line
        // may be expected to end exactly on the last vertex.
        QCOMPARE(l.layer.linePoints().last(), QPointF(1000, 1120));
    }

    void routeWithoutVerticesListsTheStops()
    {
        Layer l;
        LayerSignals s(&l.layer);
        zvtest::cacheRoute({{2, {{0, 0}, {300, 0}}}}, 2, {0, 0}, 2, {300, 0});
        l.layer.drawFloor(2, false);
        l.clock->elapse();
        QVERIFY(!l.layer.linePoints().isEmpty());

        // An old line is on the map at this point, so the following checks show that it is removed
        // and not just that nothing was drawn. Emptying the cache comes before the answer, which
        // reads it.
        ShowPathCommand::fillCache(QJsonArray{});
        answerRoute(stops(2));
        QCOMPARE(l.layer.lineMenu()->rows().size(), 2);
        QVERIFY(l.layer.linePoints().isEmpty());
        QVERIFY(!l.layer.beginPinShown() && !l.layer.endPinShown());
        QVERIFY(!l.layer.drawPending());
        QCOMPARE(s.floorChange.count(), 0);
        // With nothing to animate, the stops are listed as soon as the answer arrives and no clock
        // has to move. On a route with vertices the menu waits for the end of the animation.
        QVERIFY(l.layer.lineMenu()->shown());
        // The stops stay after a pan.
        l.layer.panStarted();
        QVERIFY(!l.layer.lineMenu()->shown());
        l.layer.panEnded();
        QVERIFY(l.layer.lineMenu()->shown());
    }

    void panHidesAndRestoresTheLine()
    {
        Layer l;
        zvtest::cacheRoute({{2, {{0, 0}, {30, 0}}}}, 2, {0, 0}, 2, {30, 0});
        answerRoute(stops(2));
        l.clock->elapse();
        l.clock->runOut();
        // The pan can restore just what was open before it, so the menu has to be shown first.
        // Closing the scene further down changes that memory, and the same pan then leaves the
        // menu hidden.
        QVERIFY(l.layer.lineMenu()->shown());
        l.layer.panStarted();
        QVERIFY(!l.layer.lineVisible());
        QVERIFY(!l.layer.lineMenu()->shown());
        l.layer.panEnded();
        QVERIFY(l.layer.lineVisible());
        QVERIFY(l.layer.lineMenu()->shown());
        // Once the scene over the map was closed, a pan does not bring it back.
        l.layer.closeScene();
        l.layer.panStarted();
        l.layer.panEnded();
        QVERIFY(!l.layer.lineMenu()->shown());
    }

    // --- Stop rows

    void stopRowShowsItsPoint_data()
    {
        // A zero in the last three columns means that nothing of the kind is expected. The point
        // on the shown floor is focused directly; one on floor 4 needs a floor change first and
        // gets no focus request here; floor 9 is refused and leaves no trace.
        QTest::addColumn<int>("floor");
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("focused");
        QTest::addColumn<int>("changedTo");
        QTest::newRow("same floor") << 2 << 77 << 77 << 0;
        QTest::newRow("another floor") << 4 << 77 << 0 << 4;
        QTest::newRow("no such floor") << 9 << 0 << 0 << 0;
    }
    void stopRowShowsItsPoint()
    {
        QFETCH(int, floor);
        QFETCH(int, tip);
        QFETCH(int, focused);
        QFETCH(int, changedTo);
        Layer l;
        LayerSignals s(&l.layer);
        m_public.on("GET", routePath("informationPoints/1/11/position"),
                    FakeAppServer::ok(QJsonObject{{"id", 77}, {"floorCode", floor}}));
        // With no vertices, the answer fills the rows without starting a draw or asking for a
        // floor. A floor change counted later can then come from the click alone.
        ShowPathCommand::fillCache(QJsonArray{});
        answerRoute(stops(3));
        l.layer.lineMenu()->rows()[1]->clickHandler();
        QVERIFY(m_public.waitForRequests(1));
        QCOMPARE(m_public.requests().first().path, routePath("informationPoints/1/11/position"));
        // A valid floor sets the tip, which serves as the signal that the reply was handled. The
        // refused floor changes nothing that could be waited for, so the end of the command is
        // awaited instead; otherwise the zero counts below might be read too early.
        if (tip)
            QTRY_COMPARE(IM::self()->curShowTip(), tip);
        else
            QTRY_VERIFY(m_controller->findChildren<Command *>().isEmpty());
        QCOMPARE(s.pointFocus.count(), focused ? 1 : 0);
        if (focused)
            QCOMPARE(s.pointFocus.first().first().toInt(), focused);
        QCOMPARE(s.floorChange.count(), changedTo ? 1 : 0);
        if (changedTo) {
            const QVariantList args = s.floorChange.first();
            QCOMPARE(args[0].toInt(), changedTo);
            QCOMPARE(args[1].toBool(), true);
            QCOMPARE(args[2].toBool(), false);
            QCOMPARE(args[3].toBool(), true);
        }
    }
};

// Supplies main with an application object, whose event loop the network tests need. The generated
// include after it is required because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(RoutesTest)
#include "tst_routes.moc"
