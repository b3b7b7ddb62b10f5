/*
 * Exercises map points from marker to opened detail, with a real MapView and bus events and, where
 * requests matter, the command table against a fake HTTP server. A pressed bubble leads to a
 * detail request, the reply is read into a PointDetail, and the map passes that to a recording
 * host, the browser double or its own hunt panel. Tests that need no request dispatch the finished
 * event themselves. State is shared through the IM singleton, so init resets it before each test,
 * and cleanup waits for running commands before it deletes the controller.
 */
#include "commands/Command.h"
#include "commands/GetPointInfosCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/CloseCurSenceEvent.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/GetPointInfosEvent.h"
#include "controll/event/MapGpuViewEvent.h"
#include "controll/event/PraiseEvent.h"
#include "controll/event/ShowTipSceEvent.h"
#include "controll/event/xtgl/UserTourManagerEvent.h"
#include "platform/Platform.h"
#include "support/AlertRecorder.h"
#include "support/Doubles.h"
#include "support/FakeAppServer.h"
#include "support/ReplyFixture.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/DetailViewHost.h"
#include "view/MapLineMenu.h"
#include "view/MapRouteLayer.h"
#include "view/MapView.h"
#include "view/itemRender/MapPointItemRender.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"
#include "vo/PointDetail.h"
#include "vo/PointVO.h"
#include "vo/UserVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPropertyAnimation>
#include <QTest>

namespace {

// Records what the map hands to the exhibit views.
class RecordingHost : public DetailViewHost
{
public:
    void showKanXue(const KanXueDetail &detail) override { kanXue.append(detail); }
    // Besides logging the call, this makes the double answer hasJinPin and jinPinOnSingleExhibit
    // as a real open view would, so later map decisions see a consistent state.
    void showJinPin(bool singleExhibit) override
    {
        jinPin.append(singleExhibit);
        jinPinOpen = true;
        single = singleExhibit;
    }
    bool hasJinPin() const override { return jinPinOpen; }
    bool jinPinOnSingleExhibit() const override { return single; }
    void jinPinCloseWebPage() override { ++webPagesClosed; }
    void removeKanXue() override { ++kanXueRemoved; }
    // Clears the open flag but leaves single as it was; single has meaning only while jinPinOpen
    // is true.
    void removeJinPin() override
    {
        ++jinPinRemoved;
        jinPinOpen = false;
    }

    // The lists and counters record calls, while jinPinOpen and single are state the map reads
    // back. closeScene sets those two directly, to start with a view already open and no
    // showJinPin call on record.
    QList<KanXueDetail> kanXue;
    QList<bool> jinPin;
    bool jinPinOpen = false;
    bool single = false;
    int webPagesClosed = 0;
    int kanXueRemoved = 0;
    int jinPinRemoved = 0;
};

// Title and icon are derived from the id, so a check can tell whose data it sees: id 41 gives
// "点位41" and "media/points/p41.png". The relation id matters for hunt targets and featured groups,
// whose requests use it in place of the point id.
std::shared_ptr<PointVO> point(int id, int type, int relation = 0, double x = 100, double y = 100)
{
    auto p = zv::makeRecord<PointVO>();
    p->setId(id);
    p->setType(type);
    p->setRelationshipId(relation);
    p->setPointX(x);
    p->setPointY(y);
    p->setFloorCode(2);
    p->setTitle(QStringLiteral("点位%1").arg(id));
    p->setIcon(QStringLiteral("media/points/p%1.png").arg(id));
    return p;
}

// Stands in for the floor command's finished answer, sent under the floor code that is on show. A
// second call replaces the markers of the first, which the pool case of the effect test relies on.
void placePoints(const QList<std::shared_ptr<PointVO>> &points)
{
    GetFloorInfoEvent over(GetFloorInfoEvent::GET_FLOOR_INFO_OVER, IM::self()->curShowFloorCode(), points);
    over.dispatch();
}

// Being logged in decides whether opening a bubble sends a visit record and whether the hunt
// confirm control works.
void logIn(int uid = 7)
{
    auto user = zv::makeRecord<UserVO>();
    user->setUid(uid);
    IM::self()->setUserVO(user);
}

// A text that fails to parse yields an empty object without an error, so a typo in a row shows up
// as missing fields in the checks.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// The detail command's answer for a point: its reply's result, read.
void answer(const std::shared_ptr<PointVO> &point, const QJsonValue &result)
{
    // PointDetail::fromReply does the reading here just as for a server reply, so tests that call
    // this helper cover the reading and the map's reaction without any network.
    GetPointInfosEvent done(GetPointInfosEvent::GET_POINT_INFOS_COMPLETE, point,
                            PointDetail::fromReply(point, result, IM::self()->resourceBaseUrl()));
    done.dispatch();
}

QString app(const QString &path)
{
    return ServiceCommand::DEFAULT_PREFIX + path;
}

} // namespace

// The slots fall into groups: the detail, visit records, praise, the bubble effect, icon filters,
// the hunt panel and closing the scene. Those that never call startCommands have no command table,
// so what they dispatch is answered by the map and the test's own listeners alone.
class PointsTest : public QObject
{
    Q_OBJECT
private:
    // The server lives for the whole run. The controller and the device belong to one test: a null
    // m_controller means that the test started no commands, and cleanup relies on that.
    FakeAppServer m_server;
    GlobalController *m_controller = nullptr;
    TestPlatform *m_device = nullptr;

    // The command table, from here on (a map made before it asks for no
    // floor's points).
    void startCommands() { m_controller = new GlobalController(this); }
    // Commands hang below the controller as children while they run, so an empty child list means
    // the replies have been handled. Without a controller there is nothing to wait for. It gives
    // up after 5 seconds, and it does not prove that a request was sent, which is why callers use
    // waitForRequests first.
    bool commandsDone()
    {
        return !m_controller
               || QTest::qWaitFor([this] { return m_controller->findChildren<Command *>().isEmpty(); }, 5000);
    }

private slots:
    void initTestCase() { QVERIFY(m_server.listen(zvtest::publicAddress())); }

    void init()
    {
        // The reset goes first so that the scale values set after it hold. With both scales at 1,
        // marker positions equal the points' own coordinates.
        zvtest::resetApp();
        IM::self()->setAppScaleX(1);
        IM::self()->setAppScaleY(1);
        // Tests look at requests().first() and at request counts, so requests of an earlier test
        // must not linger here.
        m_server.clear();
        m_device = new TestPlatform;
        // Platform gets a plain pointer while m_device keeps ownership, so the device has to
        // outlive its time as the current platform.
        Platform::setCurrent(m_device->platform.get());
    }

    void cleanup()
    {
        // Commands must finish before the controller goes, as they are its children and would be
        // deleted with it in the middle of a request. After that the platform is unset before the
        // device that owns it is deleted.
        QVERIFY(commandsDone());
        delete m_controller;
        m_controller = nullptr;
        Platform::setCurrent(nullptr);
        delete m_device;
        m_device = nullptr;
    }

    // --- The detail, from the bubble to what the map opens

    void detailByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("opens");

        // The last column names what must open. The path column shows how the request depends on
        // the type: for point 41 with relation 505, types 0, 1, 2 and 5 ask for
        // pointinfos/<type>/41, type 3 for exhibits/505 and type 8 for the exhibit group 505 under
        // another prefix.
        QTest::newRow("look-and-learn") << 0 << app("pointinfos/0/41")
                                        << json("{\"androidStudyPics\":[\"s1.png\",\"s2.png\",\"s3.png\"],\"lookVideo\":\"v/a.mp4\",\"specimenName\":\"东北虎\"}")
                                        << "kanXue";
        QTest::newRow("specimen") << 1 << app("pointinfos/1/41")
                                  << json("{\"id\":900,\"name\":\"蓝鲸\",\"summary\":\"最大的动物\",\"sid\":12,\"pics\":[\"a.png\",\"b.png\"],\"title\":\"蓝鲸\",\"introduce\":\"海洋\",\"pic\":\"c.png\"}")
                                  << "specimen";
        QTest::newRow("web link") << 2 << app("pointinfos/2/41") << json("{\"url\":\"https://museum.example/online\"}")
                                  << "browser";
        QTest::newRow("hunt target") << 3 << app("exhibits/505") << json("{\"id\":505,\"summary\":\"找到会变色的叶子\"}")
                                     << "huntPanel";
        QTest::newRow("featured group") << 8 << ServiceCommand::API_PREFIX + QStringLiteral("exhibits/exhibitGroup/505")
                                        << json("{\"id\":77,\"introduce\":\"古鱼类的演化\",\"pic\":\"g.png\",\"title\":\"古鱼类\"}")
                                        << "featured";
        // A type without a view of its own is still requested and answered, yet must open nothing.
        QTest::newRow("other type") << 5 << app("pointinfos/5/41") << json("{\"id\":1}") << "nothing";
    }

    void detailByType()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, opens);
        m_server.on(QStringLiteral("GET"), path, FakeAppServer::ok(reply));
        RecordingHost host;
        // The map is built before startCommands, so building it sends no floor request. One such
        // request would come first in the server's list and upset the checks on requests().first()
        // below.
        MapView map(0);
        map.detail()->setViewHost(&host);
        startCommands();
        const auto p = point(41, type, 505);
        placePoints({p});

        // The bubble: it closes, the scene opens, the detail is asked for.
        IM::self()->setCurShowTip(41);
        // Markers are looked up by point id. The press is expected to set curShowTip back to 0
        // before it returns, as the next line checks without running the event loop.
        map.points()->mapItemDic().value(41)->bubblePressHandler();
        QCOMPARE(IM::self()->curShowTip(), 0);
        // The floor's booking sessions were asked for when the points were placed.
        QVERIFY(m_server.waitForRequests(2));
        QVERIFY(commandsDone());
        QCOMPARE(m_server.requests().first().path, QStringLiteral("/museum/app/museum/book/2/mapDisplay"));
        QCOMPARE(m_server.requestsTo(path).size(), 1);
        const auto sent = m_server.requestsTo(path).first();
        QCOMPARE(sent.method, QStringLiteral("GET"));
        QCOMPARE(sent.path, path);
        // The type and id travel in the path alone, so the query has to stay empty.
        QVERIFY(sent.query.empty());

        // Gathers whatever opened into one list, so the comparison fails both when the expected
        // view is missing and when a second one opens beside it. For featured and specimen the
        // flag of showJinPin tells the two apart.
        const QStringList opened = [&] {
            QStringList out;
            if (!host.kanXue.isEmpty())
                out << QStringLiteral("kanXue");
            if (!host.jinPin.isEmpty())
                out << (host.jinPin.first() ? QStringLiteral("specimen") : QStringLiteral("featured"));
            if (!m_device->urls->opened.isEmpty())
                out << QStringLiteral("browser");
            if (map.xbyxPanelShown())
                out << QStringLiteral("huntPanel");
            return out;
        }();
        QCOMPARE(opened, opens == QLatin1String("nothing") ? QStringList() : QStringList{opens});

        IM *im = IM::self();
        if (opens == QLatin1String("kanXue")) {
            const KanXueDetail &d = host.kanXue.first();
            QCOMPARE(d.pointVO, p);
            QCOMPARE(d.xuePic_1, QStringLiteral("s1.png"));
            QCOMPARE(d.xuePic_3, QStringLiteral("s3.png"));
            // Three study pictures are enough for the question page. The video address below is
            // the base address plus the reply's path with .mp4 turned into .flv, so "v/a.mp4" ends
            // as "v/a.flv".
            QVERIFY(d.haveQuestion);
            QCOMPARE(d.videoSource, im->resourceBaseUrl() + QStringLiteral("v/a.flv"));
            QCOMPARE(d.videoTitle, QStringLiteral("东北虎"));
        } else if (opens == QLatin1String("specimen")) {
            // The reply feeds two records: the exhibit, whose name is the reply's "蓝鲸", and the
            // header in jpVO, whose name is the point's title, "点位41". Both carry the reply's id,
            // 900.
            const auto exhibit = im->curYhssThumVO();
            QVERIFY(exhibit);
            QCOMPARE(exhibit->eid(), 900);
            QCOMPARE(exhibit->name(), QStringLiteral("蓝鲸"));
            QCOMPARE(exhibit->sid(), 12);
            QCOMPARE(exhibit->picList(), (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")}));
            // Stage 2 is the exhibit page. A group opens at stage 0, its list, and closeScene
            // treats these stages differently.
            QCOMPARE(im->curJpSelIndex(), 2);
            QCOMPARE(im->jpVO()->name(), p->title());
            QCOMPARE(im->jpVO()->id(), 900);
            QCOMPARE(im->curMenuLev(), -1);
        } else if (opens == QLatin1String("featured")) {
            const auto header = im->jpVO();
            QVERIFY(header);
            QCOMPARE(header->id(), 77);
            QCOMPARE(header->introduce(), QStringLiteral("古鱼类的演化"));
            QCOMPARE(header->pic(), QStringLiteral("g.png"));
            QCOMPARE(header->title(), QStringLiteral("古鱼类"));
            QCOMPARE(header->name(), p->title());
            QCOMPARE(header->point(), p);
            // A group has no chosen exhibit yet, so this record must be null; a leftover one would
            // make the group look like a single exhibit.
            QVERIFY(!im->curYhssThumVO());
            QCOMPARE(im->curJpSelIndex(), 0);
            QCOMPARE(im->curMenuLev(), -1);
        } else if (opens == QLatin1String("browser")) {
            QCOMPARE(m_device->urls->opened, (QList<QUrl>{QUrl(QStringLiteral("https://museum.example/online"))}));
        } else if (opens == QLatin1String("huntPanel")) {
            QCOMPARE(map.xbyxTitle(), QStringLiteral("找到会变色的叶子"));
            // The panel remembers its point, since the reply itself supplies just the clue text
            // shown as the title.
            QCOMPARE(map.detail()->curXbyxVO(), p);
            QCOMPARE(im->curMenuLev(), 0);
        }
    }

    void searchRequests_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("pointType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("typeAfter");
        // The search's detail button: an exhibit, shown as a specimen.
        QTest::newRow("exhibit of the search") << GetPointInfosEvent::GET_POINT_INFOS_EVENT << -100
                                               << app("exhibits/505") << 1;
        // The search's story button: the specimen page, whatever the type.
        QTest::newRow("story of the search") << GetPointInfosEvent::GET_YHSS_SEARCH_BACK << 0 << app("specimens/41")
                                             << 0;
    }

    void searchRequests()
    {
        // The type text picks the way the request is started. The pointType column is the type
        // before the request and typeAfter the type after it: -100 becomes 1 for the exhibit
        // search, while the story search leaves 0 alone.
        QFETCH(QString, type);
        QFETCH(int, pointType);
        QFETCH(QString, path);
        QFETCH(int, typeAfter);
        m_server.on(QStringLiteral("GET"), path,
                    FakeAppServer::ok(json("{\"id\":3,\"androidStudyPics\":[\"s.png\"]}")));
        MapView map(0);
        startCommands();
        const auto p = point(41, pointType, 505);
        QList<std::shared_ptr<PointVO>> answered;
        PointDetail detail;
        EventBus::instance().listen(GetPointInfosEvent::GET_POINT_INFOS_COMPLETE, &map, [&](BusEvent &e) {
            auto &done = static_cast<GetPointInfosEvent &>(e);
            answered.append(done.pointVO);
            detail = done.detail;
        });
        // The story request is not dispatched by hand. It comes from ShowTipSceEvent with its
        // second argument true, and the path specimens/41 shows that the flag takes precedence
        // over the point's type, which would have given pointinfos/0/41.
        if (type == GetPointInfosEvent::GET_YHSS_SEARCH_BACK) {
            ShowTipSceEvent tip(p, true);
            tip.dispatch();
        } else {
            GetPointInfosEvent ask(type, p);
            ask.dispatch();
        }
        QVERIFY(m_server.waitForRequests(1));
        QVERIFY(commandsDone());
        QCOMPARE(m_server.requests().first().path, path);
        // The change is made on the shared point record itself, so whoever holds this point sees
        // the new type as well.
        QCOMPARE(p->type(), typeAfter);
        // The answer carries the same point and the reply's result, read for
        // the point's type as it is after the request.
        QCOMPARE(answered, (QList<std::shared_ptr<PointVO>>{p}));
        QCOMPARE(detail.pointType, typeAfter);
        // Which half of the detail is filled follows the type after the request. The same reply
        // holds an id and a study picture, so reading it for the wrong type would leave the
        // checked fields without their values.
        if (typeAfter == 1) {
            QCOMPARE(detail.exhibit->eid(), 3);
            QCOMPARE(detail.header->id(), 3);
            QCOMPARE(detail.header->point(), p);
        } else {
            QCOMPARE(detail.kanXue.pointVO, p);
            QCOMPARE(detail.kanXue.xuePic_1, QStringLiteral("s.png"));
        }
    }

    // Detail replies as the server sends them, through the command, read
    // into the records of the point's type.
    void detailReplyFiles_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"kanxue_question_ar", "kanxue_video", "kanxue_pictures", "kanxue_odd_values",
                                 "kanxue_no_object", "specimen", "specimen_text_numbers", "featured_group",
                                 "web_link", "hunt_target", "other_type"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void detailReplyFiles()
    {
        QFETCH(QString, name);
        const int type = zvtest::detailCaseType(name);
        // A negative type means the case name is unknown, and the row stops here before a request
        // is built from it.
        QVERIFY(type >= 0);
        // Media addresses in the records start with this base, so it is pinned before the command
        // reads the reply; otherwise the dump would vary with the default address.
        IM::self()->setResourceBaseUrl(QStringLiteral("http://media.example/museum/"));
        const zvtest::ReplyCase replyCase = zvtest::replyCase(QStringLiteral("GetPointInfosCommand"), name);
        const auto p = point(41, type, 505);
        // The address comes from the command's own function, so this test does not judge paths.
        // Those are spelled out in detailByType_data.
        const auto address = GetPointInfosCommand::addressFor(GetPointInfosEvent::GET_POINT_INFOS_EVENT, *p);
        m_server.on(QStringLiteral("GET"), address.prefix + address.path,
                    FakeAppServer::raw(zvtest::replyBytes(replyCase)));
        startCommands();
        // A bare listener takes the map's place, so the answer is looked at as the command
        // delivers it and no view opens.
        QObject listener;
        QList<PointDetail> answers;
        EventBus::instance().listen(GetPointInfosEvent::GET_POINT_INFOS_COMPLETE, &listener, [&](BusEvent &e) {
            answers.append(static_cast<GetPointInfosEvent &>(e).detail);
        });
        GetPointInfosEvent ask(GetPointInfosEvent::GET_POINT_INFOS_EVENT, p);
        ask.dispatch();
        QVERIFY(m_server.waitForRequests(1));
        QVERIFY(commandsDone());
        QCOMPARE(answers.size(), 1);
        // The same records as the reply's parse step makes (tst_replies).
        const QString diff = zvtest::compareWithExpected(replyCase, zvtest::detailDump(answers.first(), p.get()));
        QVERIFY2(diff.isEmpty(), qPrintable('\n' + diff));
    }

    void failedDetailOpensNothing()
    {
        m_server.on(QStringLiteral("GET"), app("pointinfos/0/41"), FakeAppServer::fail(QStringLiteral("暂无详情")));
        // The recorder has to exist before the request fails, as it must catch the server's own
        // message. The tip event is dispatched directly, so no marker or floor is needed and the
        // detail is the first request.
        AlertRecorder alerts;
        RecordingHost host;
        MapView map(0);
        map.detail()->setViewHost(&host);
        startCommands();
        ShowTipSceEvent tip(point(41, 0));
        tip.dispatch();
        QVERIFY(m_server.waitForRequests(1));
        QVERIFY(commandsDone());
        QCOMPARE(alerts.last(), QStringLiteral("暂无详情"));
        QVERIFY(host.kanXue.isEmpty());
    }

    // --- The look-and-learn detail

    void lookAndLearn_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QStringList>("study");   // xuePic_1..3
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("videoXue");
        QTest::addColumn<bool>("videoAr");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<QString>("video");
        QTest::addColumn<int>("pics");

        const QString none;
        QTest::newRow("two study pictures, look pictures")
            << json("{\"androidStudyPics\":[\"a\",\"b\"],\"androidLookPics\":[\"p1\",\"p2\"]}") << QStringList{"a", "b", ""}
            << false << false << false << none << none << 2;
        // Three pictures fill the three fields and also switch on the question page; the fourth,
        // "d", is dropped.
        QTest::newRow("three or more: a question page")
            << json("{\"androidStudyPics\":[\"a\",\"b\",\"c\",\"d\"]}") << QStringList{"a", "b", "c"} << true << false
            << false << none << none << 0;
        // Fewer pictures than pages: nothing is read past the end.
        QTest::newRow("one study picture") << json("{\"androidStudyPics\":[\"a\"]}") << QStringList{"a", "", ""}
                                           << false << false << false << none << none << 0;
        QTest::newRow("no lists at all") << QJsonObject() << QStringList{"", "", ""} << false << false << false << none
                                         << none << 0;
        // The order of precedence is AR, then video, then pictures. With AR present videoSource
        // stays empty, and in both this row and the next the picture "p" is not passed on, hence
        // the 0 at the end. An empty AR text counts as no AR, so the next row falls through to the
        // video.
        QTest::newRow("AR wins over the video")
            << json("{\"androidLookVideoAr\":\"ar/x.png\",\"lookVideo\":\"v/x.mp4\",\"androidLookPics\":[\"p\"]}")
            << QStringList{"", "", ""} << false << true << true << "ar/x.png" << none << 0;
        QTest::newRow("only the first .mp4 becomes .flv")
            << json("{\"androidLookVideoAr\":\"\",\"lookVideo\":\"v/a.mp4.mp4\",\"androidLookPics\":[\"p\"]}")
            << QStringList{"", "", ""} << false << true << false << none << "v/a.flv.mp4" << 0;
        QTest::newRow("empty video, empty pictures")
            << json("{\"lookVideo\":\"\",\"androidLookPics\":[]}") << QStringList{"", "", ""} << false << false << false
            << none << none << 0;
    }

    void lookAndLearn()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QStringList, study);
        QFETCH(bool, question);
        QFETCH(bool, videoXue);
        QFETCH(bool, videoAr);
        QFETCH(QString, ar);
        QFETCH(QString, video);
        QFETCH(int, pics);
        RecordingHost host;
        MapView map(0);
        map.detail()->setViewHost(&host);
        // The point must be of type 0, because the type decides how the reply is read.
        answer(point(5, 0), reply);
        QCOMPARE(host.kanXue.size(), 1);
        const KanXueDetail &d = host.kanXue.first();
        QCOMPARE((QStringList{d.xuePic_1, d.xuePic_2, d.xuePic_3}), study);
        QCOMPARE(d.haveQuestion, question);
        QCOMPARE(d.isVideoXue, videoXue);
        QCOMPARE(d.isVideoAr, videoAr);
        const QString base = IM::self()->resourceBaseUrl();
        // An empty path has to give an empty source. Base address plus nothing would look like a
        // valid address to whoever plays it.
        QCOMPARE(d.videoArSource, ar.isEmpty() ? QString() : base + ar);
        QCOMPARE(d.videoSource, video.isEmpty() ? QString() : base + video);
        QCOMPARE(d.picArr.size(), pics);
    }

    // --- Web links

    void webLinks_data()
    {
        QTest::addColumn<QJsonValue>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << QJsonValue("http://museum.example/a?b=1") << true;
        QTest::newRow("https") << QJsonValue("HTTPS://museum.example/") << true;
        QTest::newRow("javascript") << QJsonValue("javascript:alert(1)") << false;
        QTest::newRow("file") << QJsonValue("file:///etc/passwd") << false;
        QTest::newRow("another app") << QJsonValue("quenderscope://name=x") << false;
        QTest::newRow("relative") << QJsonValue("/museum/online") << false;
        QTest::newRow("no host") << QJsonValue("http:///path") << false;
        QTest::newRow("absent") << QJsonValue() << false;
    }

    void webLinks()
    {
        QFETCH(QJsonValue, url);
        QFETCH(bool, opens);
        MapView map(0);
        QJsonObject reply;
        if (!url.isUndefined())
            reply.insert(QStringLiteral("url"), url);
        answer(point(5, 2), reply);
        // The count comes from the platform's recording double, so no real browser starts. It can
        // be read at once, because answer() does its work before it returns.
        QCOMPARE(m_device->urls->opened.size(), opens ? 1 : 0);
    }

    // --- Visit records

    void visitRecord_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("marksVisited");
        // Login decides whether a visit is recorded at all, and the type decides whether its
        // success marks the point as visited: types 0 and 1 do, types 2, 3 and 8 are recorded
        // without a mark.
        QTest::newRow("guest") << 0 << false << false << false;
        QTest::newRow("look-and-learn") << 0 << true << true << true;
        QTest::newRow("specimen") << 1 << true << true << true;
        QTest::newRow("web link") << 2 << true << true << false;
        QTest::newRow("hunt target") << 3 << true << true << false;
        QTest::newRow("featured group") << 8 << true << true << false;
    }

    void visitRecord()
    {
        QFETCH(int, type);
        QFETCH(bool, loggedIn);
        QFETCH(bool, recorded);
        QFETCH(bool, marksVisited);
        if (loggedIn)
            logIn();
        MapView map(0);
        const auto p = point(41, type);
        placePoints({p});
        QList<int> tours;
        Handler<> handler;
        QStringList order;
        EventBus::instance().listen(UserTourManagerEvent::USER_TOUR_MANAGER, &map, [&](BusEvent &e) {
            auto &tour = static_cast<UserTourManagerEvent &>(e);
            tours.append(tour.infoId);
            // The handler is kept back and not run, which lets the test play the part of a
            // successful server answer later and see what it changes.
            handler = tour.handlerFun;
            order << e.type;
        });
        EventBus::instance().listen(ShowTipSceEvent::SHOW_TIP_SCE, &map, [&](BusEvent &e) { order << e.type; });

        map.points()->mapItemDic().value(41)->bubblePressHandler();
        QCOMPARE(tours, recorded ? QList<int>{41} : QList<int>{});
        // The scene has to open before the visit is reported. Using value(0) makes a missing event
        // a failed comparison and not an access past the end.
        QCOMPARE(order.value(0), ShowTipSceEvent::SHOW_TIP_SCE);
        QCOMPARE(static_cast<bool>(handler), marksVisited);
        // This also runs in rows where the handler is empty, so it requires that calling an empty
        // Handler does nothing and leaves visit at 0.
        handler();
        QCOMPARE(p->visit(), marksVisited ? 1 : 0);
    }

    // --- Praise

    void praise_data()
    {
        QTest::addColumn<int>("pointId");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("praiseAfter");
        QTest::newRow("a point of the shown floor") << 41 << true << 13;
        QTest::newRow("a point of another floor") << 42 << true << 13;
        // -1 marks that there is no record to look at. For id 99 dic.value returns a null pointer,
        // which the check further down must not follow.
        QTest::newRow("a point never loaded") << 99 << true << -1;
        QTest::newRow("refused") << 41 << false << 3;
    }

    void praise()
    {
        QFETCH(int, pointId);
        QFETCH(bool, succeeds);
        QFETCH(int, praiseAfter);
        const QString path = app(QStringLiteral("pointinfos/%1/praise").arg(pointId));
        // The server answers with the new total as text, "13", and that replaces the old count of
        // 3; it is not worked out as 3 + 1.
        m_server.on(QStringLiteral("POST"), path,
                    succeeds ? FakeAppServer::ok(QStringLiteral("13")) : FakeAppServer::fail(QStringLiteral("点赞太频繁")));
        PointDic dic;
        for (int id : {41, 42}) {
            auto p = point(id, 1);
            p->setPraise(3);
            dic.insert(id, p);
        }
        // The dictionary holds shared pointers, so a change made through IM's dictionary shows in
        // the local dic too.
        IM::self()->setMapPointDic(dic);
        AlertRecorder alerts;
        startCommands();
        PraiseEvent praise(pointId);
        praise.dispatch();
        QVERIFY(m_server.waitForRequests(1));
        QVERIFY(commandsDone());
        QCOMPARE(m_server.requests().first().method, QStringLiteral("POST"));
        QCOMPARE(m_server.requests().first().path, path);
        if (praiseAfter >= 0)
            QCOMPARE(dic.value(pointId)->praise(), praiseAfter);
        // Praise must touch one point alone. For 41 this looks at 42, and for 42 and 99 it looks
        // at 41, which has to keep its 3.
        QCOMPARE(dic.value(pointId == 41 ? 42 : 41)->praise(), 3);
        // A refusal leaves the count at 3 and raises exactly one alert; a success is silent.
        QCOMPARE(alerts.count(), succeeds ? 0 : 1);
    }

    // --- The bubble and its effect

    void bubbleOpensOnItsMarker()
    {
        MapView map(0);
        placePoints({point(1, 1), point(2, 8)});
        MapPointItemRender *one = map.points()->mapItemDic().value(1);
        MapPointItemRender *two = map.points()->mapItemDic().value(2);
        one->pressHandler();
        QVERIFY(one->tipShown());
        QVERIFY(!two->tipShown());
        QCOMPARE(one->bubblePicture(), IM::self()->resourceBaseUrl() + QStringLiteral("media/points/p1.png"));
        QCOMPARE(one->showEff()->state(), QAbstractAnimation::Running);
        QCOMPARE(one->showEff()->easingCurve().type(), QEasingCurve::OutElastic);
        // Opening the second bubble closes the first, as curShowTip holds a single id.
        two->pressHandler();
        QVERIFY(!one->tipShown());
        QVERIFY(two->tipShown());
        // The opened marker moves to the end of the layer's list, so that its bubble lies over its
        // neighbours.
        QCOMPARE(map.points()->layerItems().back(), two);
    }

    void effectFlagClearsWhateverStopsIt_data()
    {
        // While the effect runs, qiPaoEffStart is up and a map tap is ignored. If a way of
        // stopping the effect left the flag up, bubbles could no longer be closed by tapping the
        // map, so the rows go through the ways it can stop.
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("tipAfter");
        QTest::newRow("runs to its end") << "end" << 1;
        QTest::newRow("pan step") << "pan" << 0;
        // A floor change keeps curShowTip; the marker leaves the layer.
        QTest::newRow("floor change") << "floor" << 1;
        QTest::newRow("back to the pool") << "pool" << 1;
        QTest::newRow("bubble pressed") << "bubble" << 0;
        QTest::newRow("same marker again") << "again" << 1;
        QTest::newRow("another marker, made later") << "other" << 2;
        QTest::newRow("another marker, made earlier") << "earlier" << 1;
        QTest::newRow("route stop elsewhere") << "tip" << 77;
    }

    void effectFlagClearsWhateverStopsIt()
    {
        QFETCH(QString, stop);
        QFETCH(int, tipAfter);
        IM *im = IM::self();
        MapView map(0);
        placePoints({point(1, 1), point(2, 0)});
        // Markers hear curShowTip in the order they were made: the bubble that
        // opens may hear it before or after the one that closes.
        const bool earlier = stop == QLatin1String("earlier");
        // Marker 1 is made before marker 2. For "earlier" the roles swap: 2 opens first, then 1,
        // so the opening bubble hears the change before the closing one and the closing one must
        // not clear the flag just raised.
        MapPointItemRender *one = map.points()->mapItemDic().value(earlier ? 2 : 1);
        MapPointItemRender *two = map.points()->mapItemDic().value(earlier ? 1 : 2);
        one->pressHandler();
        QVERIFY(im->qiPaoEffStart());
        // The tap that opened the bubble does not close it.
        map.mapClickHandler();
        QCOMPARE(im->curShowTip(), one->pointInfo()->id());

        MapPointItemRender *running = nullptr;
        if (stop == QLatin1String("end")) {
            // Jumping to the full duration ends the animation at once, so the test need not wait
            // for it in real time.
            one->showEff()->setCurrentTime(MapPointItemRender::BUBBLE_EFFECT_MS);
        } else if (stop == QLatin1String("pan")) {
            MapGpuViewEvent pan(MapGpuViewEvent::MOVE_GROUP_EVENT, 1, 1, false, 10, 20, false, true);
            pan.dispatch();
        } else if (stop == QLatin1String("floor")) {
            map.floorButtonHandler(3);
        } else if (stop == QLatin1String("pool")) {
            // The old marker goes back to the pool but is still read afterwards through one, so
            // returning it must stop the effect without deleting the marker.
            placePoints({point(7, 1)});
        } else if (stop == QLatin1String("bubble")) {
            one->bubblePressHandler();
        } else if (stop == QLatin1String("again")) {
            // Moving to 300 ms first makes the restart visible: the later check for time 0 would
            // fail if the second press merely let the effect run on.
            one->showEff()->setCurrentTime(300);
            one->pressHandler();
            running = one;
        } else if (stop == QLatin1String("other") || earlier) {
            two->pressHandler();
            running = two;
        } else if (stop == QLatin1String("tip")) {
            // No marker has id 77, so this closes the open bubble without opening another, and no
            // new effect takes over the flag.
            im->setCurShowTip(77);
        }
        // With running left null the first effect must have stopped. In the "again" row the two
        // are the same marker, so it must be running.
        QCOMPARE(one->showEff()->state() == QAbstractAnimation::Running, running == one);
        if (running) {
            // The effect in its place holds the flag until it ends.
            QVERIFY(im->qiPaoEffStart());
            // No event loop runs between the press and this line, so a freshly started effect
            // still stands exactly at 0.
            QCOMPARE(running->showEff()->currentTime(), 0);
            running->showEff()->setCurrentTime(MapPointItemRender::BUBBLE_EFFECT_MS);
        }
        QVERIFY(!im->qiPaoEffStart());
        QCOMPARE(im->curShowTip(), tipAfter);
        QCOMPARE(two->tipShown(), running == two);
        // A tap on the map closes whatever is open.
        map.mapClickHandler();
        QCOMPARE(im->curShowTip(), 0);
        QVERIFY(!one->tipShown() && !two->tipShown());
    }

    void huntTargetBubbleOpensByRange()
    {
        IM *im = IM::self();
        MapView map(0);
        placePoints({point(3, 3)});
        MapPointItemRender *target = map.points()->mapItemDic().value(3);
        // A press on a type 3 marker must leave both the tip and the flag alone; its bubble opens
        // through curShowTip.
        target->pressHandler();
        QCOMPARE(im->curShowTip(), 0);
        QVERIFY(!im->qiPaoEffStart());
        // Opened by the visitor's nearness, it plays the same effect.
        im->setCurShowTip(3);
        QVERIFY(target->tipShown());
        QVERIFY(im->qiPaoEffStart());
        target->showEff()->setCurrentTime(MapPointItemRender::BUBBLE_EFFECT_MS);
        QVERIFY(!im->qiPaoEffStart());
    }

    // --- Icon filters

    void filters_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QList<int>>("hides");
        QTest::newRow("icon_bb") << "icon_bb" << QList<int>{1};
        QTest::newRow("icon_jp") << "icon_jp" << QList<int>{8};
        QTest::newRow("icon_sp") << "icon_sp" << QList<int>{0, 2};
        QTest::newRow("icon_xb while a game runs") << "icon_xb" << QList<int>{3};
    }

    void filters()
    {
        QFETCH(QString, icon);
        QFETCH(QList<int>, hides);
        IM *im = IM::self();
        // A running game has to be set up before the map is built, since without one iconXbHandler
        // takes another path and filters nothing, as huntIconWithoutAGame shows.
        im->setCurXbyxBeginId(4);
        im->setShowXbIcon(true);
        MapView map(0);
        // Type 5 belongs to none of the four icons, so it has to stay visible in each row. A
        // marker's id is 100 plus its type, which lets shownTypes find it again.
        const QList<int> types{0, 1, 2, 3, 5, 8};
        QList<std::shared_ptr<PointVO>> points;
        for (int type : types)
            points.append(point(100 + type, type));
        placePoints(points);
        auto press = [&] {
            if (icon == QLatin1String("icon_bb"))
                map.iconBbHandler();
            else if (icon == QLatin1String("icon_jp"))
                map.iconJpHandler();
            else if (icon == QLatin1String("icon_sp"))
                map.iconSpHandler();
            else
                map.iconXbHandler();
        };
        auto alpha = [&] {
            return icon == QLatin1String("icon_bb") ? map.iconBbAlpha()
                 : icon == QLatin1String("icon_jp") ? map.iconJpAlpha()
                 : icon == QLatin1String("icon_sp") ? map.iconSpAlpha()
                                                    : map.iconXbAlpha();
        };
        // Walks types in order, so its result can be compared directly with that list, or with
        // what is left after removals.
        auto shownTypes = [&] {
            QList<int> shown;
            for (int type : types)
                if (map.points()->mapItemDic().value(100 + type)->filterShown())
                    shown.append(type);
            return shown;
        };
        QCOMPARE(alpha(), 1.0);
        QCOMPARE(shownTypes(), types);

        press();
        QCOMPARE(alpha(), 0.4);
        QList<int> left = types;
        for (int type : hides)
            left.removeAll(type);
        QCOMPARE(shownTypes(), left);
        // Markers placed while off stay hidden too.
        placePoints(points);
        // The filter is read from lasting state when a marker is placed, and not applied once to
        // the markers present at the time of the press.
        QCOMPARE(shownTypes(), left);

        press();
        QCOMPARE(alpha(), 1.0);
        QCOMPARE(shownTypes(), types);
        // Checks the flags in IM as well as the pictures: a press of one icon must not have left
        // another icon's flag off.
        QVERIFY(im->showBbIcon() && im->showJpIcon() && im->showSpIcon() && im->showXbIcon());
    }

    void huntIconWithoutAGame_data()
    {
        QTest::addColumn<bool>("inHouse");
        QTest::newRow("outside the building") << false;
        QTest::newRow("inside") << true;
    }

    void huntIconWithoutAGame()
    {
        QFETCH(bool, inHouse);
        IM *im = IM::self();
        // The server in use decides the outcome. In house, the press opens the hunt menu at level
        // 2 without an alert; outside, it shows the Wi-Fi hint and leaves the menu as it was.
        if (inHouse)
            im->switchToInHouseServer();
        AlertRecorder alerts;
        MapView map(0);
        map.iconXbHandler();
        QCOMPARE(alerts.texts(), inHouse ? QStringList() : QStringList{MapView::HUNT_NEEDS_WIFI});
        QCOMPARE(im->curMenuName(), inHouse ? IM::Menu_xbyx : QString());
        QCOMPARE(im->curMenuLev(), inHouse ? 2 : 0);
        // Without a game the icon is no filter switch, so it must not dim to 0.4 on either path.
        QCOMPARE(map.iconXbAlpha(), 1.0);
        QVERIFY(!im->showXbIcon());
    }

    // --- The hunt check panel

    void huntCheckPanel()
    {
        IM *im = IM::self();
        AlertRecorder alerts;
        MapView map(0);
        const auto target = point(3, 3);
        const QJsonObject reply = json("{\"summary\":\"线索\"}");
        // A type 3 answer is what opens the panel, so the same call brings it back after the close
        // control below.
        answer(target, reply);
        QVERIFY(map.xbyxPanelShown());
        map.xbyxCloseHandler();
        QVERIFY(!map.xbyxPanelShown());

        // Without a login the confirm control asks for one and keeps the panel.
        answer(target, reply);
        map.xbyxConfirmHandler();
        QCOMPARE(alerts.texts(), QStringList{MapDetailDispatch::LOGIN_FIRST});
        QVERIFY(map.xbyxPanelShown());
        logIn();
        // The same control now closes the panel, and the alert count stays at 1 because the login
        // hint is not repeated.
        map.xbyxConfirmHandler();
        QVERIFY(!map.xbyxPanelShown());
        QCOMPARE(alerts.count(), 1);

        // Not found: the error picture until pressed.
        BusEvent(MapDetailDispatch::CHECK_GAME_OK, 2).dispatch();
        // The event carries the result of the check: 2 shows the error picture, 1 the success
        // picture. It is sent by hand here, as no commands run.
        QVERIFY(map.errShown());
        QVERIFY(!map.successShown());
        map.errImgHandler();
        QVERIFY(!map.errShown());

        // Found: the success picture; pressing it ends the game.
        im->setCurXbyxBeginId(9);
        im->setShowXbIcon(true);
        map.iconXbHandler(); // targets hidden: icon dimmed
        // Dimming the icon first gives the final alpha check its meaning: ending the game has to
        // bring 0.4 back to 1.0 although the targets were filtered out.
        QCOMPARE(map.iconXbAlpha(), 0.4);
        BusEvent(MapDetailDispatch::CHECK_GAME_OK, 1).dispatch();
        QVERIFY(map.successShown());
        map.successImgHandler();
        QVERIFY(!map.successShown());
        // Pressing the picture, and not the event, clears the game: id 9 becomes 0 and the hunt
        // icon's flag goes off with it.
        QCOMPARE(im->curXbyxBeginId(), 0);
        QVERIFY(!im->showXbIcon());
        QCOMPARE(map.iconXbAlpha(), 1.0);
    }

    // --- Closing the scene over the map

    void closeScene_data()
    {
        QTest::addColumn<bool>("featured");
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("stageAfter");
        QTest::addColumn<int>("levelAfter");
        // Closing steps back inside a featured group before it removes it: stages 3 and 4 return
        // to 2, stages 2 and 1 to 0, and from 0 the view goes. A single exhibit has no list to
        // return to, so it is removed straight from stage 3 and the stage keeps its value.
        QTest::newRow("no featured view") << false << false << 3 << false << 3 << 0;
        QTest::newRow("group list") << true << false << 0 << true << 0 << 0;
        QTest::newRow("group web page") << true << false << 3 << false << 2 << -1;
        QTest::newRow("group form") << true << false << 4 << false << 2 << -1;
        QTest::newRow("group exhibit page") << true << false << 2 << false << 0 << -1;
        QTest::newRow("group comments") << true << false << 1 << false << 0 << -1;
        QTest::newRow("single exhibit") << true << true << 3 << true << 3 << 0;
    }

    void closeScene()
    {
        QFETCH(bool, featured);
        QFETCH(bool, single);
        QFETCH(int, stage);
        QFETCH(bool, removed);
        QFETCH(int, stageAfter);
        QFETCH(int, levelAfter);
        IM *im = IM::self();
        RecordingHost host;
        host.jinPinOpen = featured;
        host.single = single;
        MapView map(0);
        map.detail()->setViewHost(&host);
        // Opens the hunt panel and, with the next line, the route menu, so that closing has
        // something to hide in each row.
        answer(point(3, 3), QJsonObject());
        map.route()->lineMenu()->setShown(true);
        // Stage and level are set last, because opening a detail can write both of them.
        im->setCurJpSelIndex(stage);
        im->setCurMenuLev(0);

        CloseCurSenceEvent close;
        close.dispatch();
        // The look-and-learn view is told to go in each row, whether or not one was opened.
        QCOMPARE(host.kanXueRemoved, 1);
        QVERIFY(!map.xbyxPanelShown());
        QVERIFY(!map.route()->lineMenu()->shown());
        QVERIFY(im->lineMenuIsClose());
        QCOMPARE(host.jinPinRemoved, removed ? 1 : 0);
        // The web page is closed just when a featured view stays open. Removing the whole view
        // needs no separate call, and without a view there is none to make.
        QCOMPARE(host.webPagesClosed, featured && !removed ? 1 : 0);
        QCOMPARE(im->curJpSelIndex(), stageAfter);
        // Level -1 goes with a featured view that remains on screen; once the scene is really gone
        // the level is 0.
        QCOMPARE(im->curMenuLev(), levelAfter);
    }
};

// The map and its markers are visual items, so this needs the full application object and not the
// guiless one that suffices for plain records.
QTEST_MAIN(PointsTest)
#include "tst_points.moc"
