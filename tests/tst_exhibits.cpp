/*
 * Drives the exhibit views' C++ classes directly, against a scripted local server and animations
 * advanced by hand. A typical test scripts replies, opens a view through a Map, calls the handlers
 * a button would call, waits in settled() until no request is open, and then compares the view,
 * the shared IM state and the requests the server logged. Stage, selection, menu level and user
 * sit in the IM singleton, so init resets them for each test. Removed views are freed later,
 * through freeDropped(), which lets tests read their final state.
 */
#include "commands/jp/GetBiaoBengXieZhengCommand.h"
#include "commands/jp/GetJPGroupListCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/GetBiaoBengXieZhengEvent.h"
#include "controll/event/PraiseEvent.h"
#include "controll/event/hdsq/GroupContentReplyEvent.h"
#include "platform/Platform.h"
#include "support/AlertRecorder.h"
#include "support/AnimationDriver.h"
#include "support/Doubles.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "tools/MediaAddress.h"
#include "tools/ResourceAddress.h"
#include "tools/UriCodec.h"
#include "view/ExhibitCommentForm.h"
#include "view/JinPinGuanCangView.h"
#include "view/KanXueViewPanel.h"
#include "view/MapDetailDispatch.h"
#include "view/MapExhibitHost.h"
#include "view/VideoPlayerView.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"
#include "vo/PointDetail.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGroupContentReplyVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

QString appPath(const QString &path)
{
    return QStringLiteral("/museum/app/museum/") + path;
}

// Malformed text or a top-level array gives an empty object and no error, so a slip in a test's
// reply shows up as missing fields.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

std::shared_ptr<PointVO> point(int id, int type, int relation, const QString &title = QStringLiteral("点位"))
{
    // The praise of 10 is the starting count that the praise tests build on: two presses counted
    // locally make 12.
    auto p = zv::makeRecord<PointVO>();
    p->setId(id);
    p->setType(type);
    p->setRelationshipId(relation);
    p->setTitle(title);
    p->setPraise(10);
    return p;
}

std::shared_ptr<JpListVO> exhibit(int eid, const QString &name = QStringLiteral("展品"))
{
    auto e = zv::makeRecord<JpListVO>();
    e->setEid(eid);
    e->setName(name);
    return e;
}

void logIn()
{
    // The uid is what a sent comment carries as userId; commentKinds expects "7" there.
    auto user = zv::makeRecord<UserVO>();
    user->setUid(7);
    IM::self()->setUserVO(user);
}

// The community's prefix, under which exhibit comments are listed and sent.
QString commentPath(int id)
{
    return QStringLiteral("/museum/app/sharing/exhibit/%1/comment").arg(id);
}

// A reply list's answer: n comments whose texts and nicknames come back
// URI-encoded, as they were sent.
FakeAppServer::Answer commentRows(int n)
{
    // Ids and texts count from 1, so three rows read 评论 1 & 好 to 评论 3 & 好. The nickname ends in a
    // percent sign that must come through decoding as it was, next to the & and the blanks in the
    // text.
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{{"id", i + 1},
                                {"replyContent", zv::UriCodec::encodeURI(QStringLiteral("评论 %1 & 好").arg(i + 1))},
                                {"userName", zv::UriCodec::encodeURI(QStringLiteral("游客 100%"))}});
    return FakeAppServer::ok(QJsonObject{{"data", rows}});
}

// The look-and-learn detail of a reply, as the map reads it.
KanXueDetail kanXueDetail(const QJsonObject &reply, int pointId = 40, int relation = 400)
{
    // The defaults give point 40 and relation 400. Tests expect the portraits request and the
    // station's comments to use 400, so the two numbers differ to show which one was taken.
    return PointDetail::fromReply(point(pointId, 0, relation, QStringLiteral("霸王龙")), reply,
                                  IM::self()->resourceBaseUrl())
        .kanXue;
}

} // namespace

// The exhibit views on their C++ classes: the stage machine and its back
// steps, the look-and-learn modes, pages and swipes, comments, praise,
// ask-an-expert and the two list requests against a scripted server.
class ExhibitsTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_server;
    // Made in init and deleted in cleanup. overtakenListAnswer deletes it early and sets it to
    // null, which the later delete accepts.
    GlobalController *m_controller = nullptr;
    TestPlatform *m_device = nullptr;
    // Slides advance by the milliseconds passed to run(), so a test decides when an animation has
    // ended.
    std::unique_ptr<ManualAnimationDriver> m_animations;

    bool settled() const { return zvtest::waitForRequestsIdle(m_controller); }
    // Counts by path whatever the method, so a path that takes both GET and POST has to be told
    // apart by the caller.
    int requests(const QString &path) const { return static_cast<int>(m_server.requestsTo(path).size()); }
    // deleteLater leaves an object alive until its DeferredDelete event is delivered. Delivering
    // those events here lets a test look at a removed view first and then check that it really
    // goes.
    static void freeDropped() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A dispatch with the map's host of the exhibit views (no skins).
    struct Map
    {
        MapDetailDispatch dispatch;
        MapExhibitHost host{nullptr};
        // Calls on the dispatch reach the views through the host beside it, so tests act on either
        // one and ask the host which view is open.
        Map() { dispatch.setViewHost(&host); }
    };

    // Opens a group (type 8) or a single exhibit (type 1) as the map does.
    static void openJinPin(Map &map, bool single)
    {
        // The header id 77 is the group id in the list request's path, while 90 is the map point's
        // id, used for praise.
        PointDetail detail;
        detail.pointType = single ? 1 : 8;
        auto p = point(90, detail.pointType, 77);
        detail.header = zv::makeRecord<JpVO>();
        detail.header->setId(77);
        detail.header->setPoint(p);
        // A single exhibit arrives with the detail and becomes the selected one. A group arrives
        // without any, so its view asks the server for the list, and tests that need a selection
        // set one themselves.
        if (single)
            detail.exhibit = exhibit(5001, QStringLiteral("单件"));
        map.dispatch.open(p, detail);
    }

    // A look-and-learn view over three picture pages, laid out.
    static void openPages(Map &map, int pages)
    {
        // Zero pages give an empty array and so a view with no page items, which the swipe and
        // page-turn tests use as their edge case.
        QJsonArray pics;
        for (int i = 0; i < pages; ++i)
            pics.append(QStringLiteral("p%1.png").arg(i));
        map.host.showKanXue(kanXueDetail(QJsonObject{{"androidLookPics", pics}}));
        // Swipes turn nothing until the view has a size, so the layout belongs to opening it.
        map.host.kanXuePanel()->setLayout(1080, PicItemRender::HEIGHT);
    }

    static void swipe(KanXueViewPanel *view, double dx, double dy)
    {
        // dx and dy are the whole travel, negative for left and up. The finger passes the halfway
        // point, reaches the end and is released there: -300, -300 goes from (600, 900) by (450,
        // 750) to (300, 600).
        const double x = 600, y = 900;
        view->touchPress(x, y);
        view->touchMove(x + dx / 2, y + dy / 2);
        view->touchMove(x + dx, y + dy);
        view->touchRelease(x + dx, y + dy);
    }

private slots:
    // One server listens for the whole run; init clears it so that requests of one test are not
    // counted in the next.
    void initTestCase() { QVERIFY(m_server.listen(zvtest::publicAddress())); }

    void init()
    {
        // The reset comes first, since it would undo the scales, the platform and the base address
        // set after it.
        zvtest::resetApp();
        IM::self()->setAppScaleX(1);
        IM::self()->setAppScaleY(1);
        m_server.clear();
        m_device = new TestPlatform;
        Platform::setCurrent(m_device->platform.get());
        m_controller = new GlobalController(this);
        m_animations = std::make_unique<ManualAnimationDriver>();
        // Videos go to a port where nothing listens: the media back-end opens
        // a source at once, on this thread, where the scripted server could
        // not answer it.
        IM::self()->setResourceBaseUrl(QStringLiteral("http://127.0.0.1:9/museum/"));
    }

    void cleanup()
    {
        // The order matters. Open requests end while the controller still exists, dropped views
        // are freed while controller and platform are there for their destructors, and the current
        // platform is unset before the object behind the raw pointer is deleted.
        QVERIFY(settled());
        freeDropped();
        m_animations.reset();
        delete m_controller;
        m_controller = nullptr;
        Platform::setCurrent(nullptr);
        delete m_device;
        m_device = nullptr;
    }

    // --- The two list requests -------------------------------------------

    void listRequests_data()
    {
        QTest::addColumn<bool>("portraits");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("firstPictures");
        // The bare 7 between the two objects is passed over, so three array elements give two
        // exhibits. For a group the pictures come from pics, and image is ignored.
        QTest::newRow("group exhibits, pictures from pics")
            << false
            << QByteArray(R"([{"eid":3,"name":"甲","pics":["a.png","b.png"],"image":["x.png"]},7,{"eid":4,"name":"乙"}])")
            << QStringList{"甲", "乙"} << QStringList{"a.png", "b.png"};
        // For portraits it is the other way round: both fields are present and image wins.
        QTest::newRow("portraits, pictures from image")
            << true << QByteArray(R"([{"eid":9,"name":"写真","pics":["a.png"],"image":["x.png"]}])")
            << QStringList{"写真"} << QStringList{"x.png"};
        QTest::newRow("empty group") << false << QByteArray("[]") << QStringList{} << QStringList{};
        // A result that is an object and not an array still gives a list, with no entries; a
        // refused request leaves no list at all.
        QTest::newRow("not a list") << true << QByteArray(R"({"eid":1})") << QStringList{} << QStringList{};
    }
    void listRequests()
    {
        QFETCH(bool, portraits);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, names);
        QFETCH(QStringList, firstPictures);
        IM *im = IM::self();
        auto header = zv::makeRecord<JpVO>();
        header->setId(77);
        im->setJpVO(header);
        // An existing list is set first, so that finding none after the dispatch proves that the
        // request itself cleared it.
        im->setCurJpList(RecordList::make());
        const QString path = portraits ? appPath("specimens/12/portraits") : appPath("exhibits/exhibitGroup/77/exhibitList");
        m_server.on("GET", path, FakeAppServer::raw("{\"code\":1,\"msg\":\"\",\"result\":" + reply + "}"));
        if (portraits) {
            // The specimen id travels in the event and ends up in the path. The group request
            // below carries no id and takes 77 from the header stored in IM.
            GetBiaoBengXieZhengEvent request(12);
            request.dispatch();
            QVERIFY(im->isShowBiaoBenXieZheng());
        } else {
            BusEvent request(GlobalController::GET_JP_GROUP_LIST);
            request.dispatch();
        }
        // None while the request is under way.
        QVERIFY(!im->curJpList());
        QVERIFY(settled());
        QCOMPARE(requests(path), 1);
        // Both requests put their id in the path, so no query may be sent with it.
        QVERIFY(m_server.requestsTo(path).first().query.empty());
        const auto list = im->curJpList();
        QVERIFY(list);
        QStringList got;
        for (int i = 0; i < list->count(); ++i)
            got << list->itemAt<JpListVO>(i)->name();
        QCOMPARE(got, names);
        if (!names.isEmpty())
            QCOMPARE(list->itemAt<JpListVO>(0)->picList(), firstPictures);
    }

    // A refusal shows the server's own message as one alert and leaves the list null, unlike an
    // empty group, which leaves a list of length zero.
    void failedListLeavesNone()
    {
        AlertRecorder alerts;
        auto header = zv::makeRecord<JpVO>();
        header->setId(5);
        IM::self()->setJpVO(header);
        m_server.on("GET", appPath("exhibits/exhibitGroup/5/exhibitList"), FakeAppServer::fail("没有这一组"));
        BusEvent request(GlobalController::GET_JP_GROUP_LIST);
        request.dispatch();
        QVERIFY(settled());
        QVERIFY(!IM::self()->curJpList());
        QCOMPARE(alerts.texts(), QStringList{"没有这一组"});
        // Without a group header nothing is asked.
        IM::self()->setJpVO(nullptr);
        m_server.clear();
        request.dispatch();
        // Waiting first makes the zero below mean that nothing was sent, not that a request had
        // yet to arrive.
        QVERIFY(settled());
        QCOMPARE(m_server.requests().size(), 0);
    }

    // --- The featured view: start, stages and back steps ---------------------

    void startStep_data()
    {
        // The stage is IM's curJpSelIndex: 0 is the group's list, 1 the comments, 2 the exhibit's
        // page, 3 the web page and 4 the comment form. The later tests use the same numbers.
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("listRequests");
        QTest::newRow("group starts on its list and asks for it") << false << 0 << 1;
        QTest::newRow("single exhibit starts on its page, no list") << true << 2 << 0;
    }
    void startStep()
    {
        QFETCH(bool, single);
        QFETCH(int, stage);
        QFETCH(int, listRequests);
        m_server.on("GET", appPath("exhibits/exhibitGroup/77/exhibitList"), FakeAppServer::ok(QJsonArray{}));
        Map map;
        openJinPin(map, single);
        QVERIFY(settled());
        JinPinGuanCangView *view = map.host.jinPinPanel();
        QVERIFY(view);
        QCOMPARE(view->isSHowXq(), single);
        QCOMPARE(view->isBiaoBen(), single);
        QCOMPARE(IM::self()->curJpSelIndex(), stage);
        QCOMPARE(IM::self()->curMenuLev(), -1);
        QCOMPARE(requests(appPath("exhibits/exhibitGroup/77/exhibitList")), listRequests);
        if (single)
            QCOMPARE(IM::self()->curSelJpListVO()->eid(), 5001);
    }

    void backSteps_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<int>("after");
        // A group steps back towards its list: web page and form go to the exhibit's page, page
        // and comments go to the list, and closing from the list removes the view.
        QTest::newRow("group, web page -> page") << false << 3 << true << 2;
        QTest::newRow("group, form -> page") << false << 4 << true << 2;
        QTest::newRow("group, page -> list") << false << 2 << true << 0;
        QTest::newRow("group, comments -> list") << false << 1 << true << 0;
        QTest::newRow("group, list -> removed") << false << 0 << false << 0;
        // A single exhibit has no list to return to, so closing removes the view at once, even
        // from the web page, and leaves the stage number as it was.
        QTest::newRow("single, page -> removed") << true << 2 << false << 2;
        QTest::newRow("single, web page -> removed") << true << 3 << false << 3;
    }
    void backSteps()
    {
        QFETCH(bool, single);
        QFETCH(int, stage);
        QFETCH(bool, stays);
        QFETCH(int, after);
        m_server.on("GET", appPath("exhibits/exhibitGroup/77/exhibitList"), FakeAppServer::ok(QJsonArray{}));
        Map map;
        openJinPin(map, single);
        QPointer<JinPinGuanCangView> view = map.host.jinPinPanel();
        IM *im = IM::self();
        // A group opens with nothing selected, so an exhibit is chosen here before the stage is
        // set directly, without going through the handlers.
        im->setCurSelJpListVO(exhibit(8));
        im->setCurJpSelIndex(stage);
        if (stage == 3)
            view->webContainerShown();
        QCOMPARE(view->webViewOpen(), stage == 3);
        // Level 0 is a marker: reading -1 afterwards shows that the step back wrote it, not the
        // earlier opening.
        im->setCurMenuLev(0);
        // With no look-and-learn view open, the first call must leave the featured view alone. If
        // both calls took a step, a group on stage 3 would end on 0 and not on 2.
        map.dispatch.removeKanXue();
        map.dispatch.closeJinPinScene();
        QCOMPARE(map.host.hasJinPin(), stays);
        QCOMPARE(im->curJpSelIndex(), after);
        if (stays)
            QCOMPARE(im->curMenuLev(), -1);
        // Whether the view stays on the page or is removed, its web view must be closed; a view
        // that is already gone passes too.
        QVERIFY(!view || !view->webViewOpen());
        freeDropped();
        // The pointer turns null only after the deferred deletion above, and just in the rows
        // where the view was removed.
        QCOMPARE(view.isNull(), !stays);
    }

    // The web view lives only while the web page stage shows; its address
    // carries the exhibit's name encoded.
    void webPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain") << "Trex" << QByteArray("http://127.0.0.1:8090/s?wd=Trex");
        // Left as they are, & would end the wd value and # would start a fragment. Escaped, the
        // whole name stays one value, with the blank as %20 and not as a plus sign.
        QTest::newRow("delimiters") << "A&B#c?d=e f" << QByteArray("http://127.0.0.1:8090/s?wd=A%26B%23c%3Fd%3De%20f");
        QTest::newRow("chinese") << "龙" << QByteArray("http://127.0.0.1:8090/s?wd=%E9%BE%99");
    }
    void webPage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, encoded);
        // The comparison uses the encoded bytes, because a decoded address would look the same
        // with or without the escapes.
        QCOMPARE(zv::searchPageUrl(QStringLiteral("127.0.0.1:8090"), name).toEncoded(), encoded);

        Map map;
        openJinPin(map, true);
        JinPinGuanCangView *view = map.host.jinPinPanel();
        IM::self()->curSelJpListVO()->setName(name);
        // The container's show effect ends before the stage is 3: nothing opens.
        view->webContainerShown();
        QVERIFY(!view->webViewOpen());
        // Opening takes two steps in this order: webSearchHandler moves to stage 3, then
        // webContainerShown, which stands for the end of the show effect, creates the web view.
        // Going back to the page closes it again.
        view->webSearchHandler();
        QCOMPARE(IM::self()->curJpSelIndex(), 3);
        QVERIFY(!view->webViewOpen());
        view->webContainerShown();
        QVERIFY(view->webViewOpen());
        QCOMPARE(view->webAddress().host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(view->webAddress().query(QUrl::FullyDecoded), QStringLiteral("wd=") + name);
        view->pageHandler();
        QVERIFY(!view->webViewOpen());
        // Removal closes it too.
        view->webSearchHandler();
        view->webContainerShown();
        // removeJinPin leaves the object to deferred deletion, so it can still be asked about its
        // web view right after.
        QPointer<JinPinGuanCangView> gone = view;
        map.dispatch.removeJinPin();
        QVERIFY(!gone->webViewOpen());
    }

    void tilesAndPictures()
    {
        IM *im = IM::self();
        im->setResourceBaseUrl(QStringLiteral("http://127.0.0.1:8080/museum/"));
        JinPinGuanCangView view;
        auto first = exhibit(1, QStringLiteral("甲"));
        first->setIcon(QStringLiteral("i.png"));
        first->setPicList({QStringLiteral("a.png"), QStringLiteral("//evil.example/b.png")});
        im->setCurJpList(RecordList::of(std::vector<std::shared_ptr<JpListVO>>{first, exhibit(2, QStringLiteral("乙"))}));
        QCOMPARE(view.tileItems().size(), 2);
        QCOMPARE(view.tileItems().at(0)->iconSource(), QStringLiteral("http://127.0.0.1:8080/museum/i.png"));
        // A tap selects the tile's exhibit and moves to stage 2; the picture entries below are
        // built from that selection.
        view.tileItems().at(0)->tapHandler();
        QCOMPARE(im->curSelJpListVO(), first);
        QCOMPARE(im->curJpSelIndex(), 2);
        QCOMPARE(view.pictureItems().size(), 2);
        QCOMPARE(view.pictureItems().at(0)->source(), QStringLiteral("http://127.0.0.1:8080/museum/a.png"));
        // Joined as text: the host stays the museum's.
        QCOMPARE(QUrl(view.pictureItems().at(1)->source()).host(), QStringLiteral("127.0.0.1"));
        // The entries follow a change of the selected exhibit's own pictures, with no new
        // selection needed.
        first->setPicList({QStringLiteral("c.png")});
        QCOMPARE(view.pictureItems().size(), 1);
        // The list request's answer empties the tiles first.
        im->setCurJpList(nullptr);
        QCOMPARE(view.tileItems().size(), 0);
    }

    void pictureHeight_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("sourceWidth");
        QTest::addColumn<double>("sourceHeight");
        QTest::addColumn<double>("height");
        const double inf = std::numeric_limits<double>::infinity();
        // The height is width times source height over source width: 980 * 600 / 800 = 735, and
        // 980 * 400 / 100 = 3920 in the next row. A picture taller than it is wide is not cut
        // down.
        QTest::newRow("proportional") << 980.0 << 800.0 << 600.0 << 735.0;
        QTest::newRow("tall") << 980.0 << 100.0 << 400.0 << 3920.0;
        // From here on a value is zero, negative, NaN or infinite, and the height is then 0.
        // Letting one through would divide by zero or hand the layout a height it cannot use.
        QTest::newRow("failed: no source size") << 980.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("zero width") << 980.0 << 0.0 << 600.0 << 0.0;
        QTest::newRow("before layout") << 0.0 << 800.0 << 600.0 << 0.0;
        QTest::newRow("NaN") << 980.0 << std::nan("") << 600.0 << 0.0;
        QTest::newRow("infinite") << 980.0 << 800.0 << inf << 0.0;
        QTest::newRow("negative") << 980.0 << -800.0 << 600.0 << 0.0;
    }
    void pictureHeight()
    {
        QFETCH(double, width);
        QFETCH(double, sourceWidth);
        QFETCH(double, sourceHeight);
        QFETCH(double, height);
        QCOMPARE(JpPIcItemRender::heightFor(width, sourceWidth, sourceHeight), height);
        JpPIcItemRender entry(QStringLiteral("x"));
        entry.loaded(true, width, sourceWidth, sourceHeight);
        QCOMPARE(entry.picHeight(), height);
        // A failed load gives 0 even with usable sizes, so the height of the successful load just
        // before must not remain.
        entry.loaded(false, width, sourceWidth, sourceHeight);
        QCOMPARE(entry.picHeight(), 0.0);
    }

    // --- Comments and the form of both views ---------------------------------

    void commentKinds_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("eid");
        QTest::addColumn<int>("backReplyId");
        // kind is sent as the request's "type": 1 for an exhibit of a group, 22 for a single
        // exhibit and for a portrait. In these three settings the path holds the exhibit's eid.
        QTest::newRow("group exhibit") << 0 << 1 << 8 << 0;
        QTest::newRow("single exhibit") << 1 << 22 << 5001 << 0;
        QTest::newRow("portrait") << 2 << 22 << 8 << 0;
        // The station sends type 0 and files under relation 400. Exhibit 8 is selected here as
        // well, so a request that used the selection would go to the wrong path and be noticed.
        QTest::newRow("look-and-learn station") << 3 << 0 << 8 << 400;
    }
    void commentKinds()
    {
        QFETCH(int, setting);
        QFETCH(int, kind);
        QFETCH(int, eid);
        QFETCH(int, backReplyId);
        m_server.on("GET", appPath("exhibits/exhibitGroup/77/exhibitList"), FakeAppServer::ok(QJsonArray{}));
        logIn();
        Map map;
        ExhibitCommentForm *form = nullptr;
        // Both view classes offer the same three actions under partly different names; wrapping
        // them lets one body check all four settings.
        std::function<void()> load, write, send;
        if (setting < 2) {
            openJinPin(map, setting == 1);
            // The single exhibit already brought its own selection, 5001, which must not be
            // replaced.
            if (setting == 0)
                IM::self()->setCurSelJpListVO(exhibit(8));
            JinPinGuanCangView *view = map.host.jinPinPanel();
            form = view->comments();
            load = [view] { view->pinLun(); };
            write = [view] { view->writeHandler(); };
            send = [view] { view->faBiaoContent(); };
        } else {
            openPages(map, 1);
            KanXueViewPanel *panel = map.host.kanXuePanel();
            IM::self()->setCurSelJpListVO(exhibit(8));
            if (setting == 2) {
                JinPinGuanCangView *view = panel->jinPinGuanCang();
                form = view->comments();
                load = [view] { view->pinLun(); };
                write = [view] { view->writeHandler(); };
                send = [view] { view->faBiaoContent(); };
            } else {
                form = panel->comments();
                load = [panel] { panel->pinLunTab(); };
                write = [panel] { panel->writeHandler(); };
                send = [panel] { panel->faBiaoContent(); };
            }
        }
        const int target = kind == 0 ? backReplyId : eid;
        // Listing and sending share one path and differ by method, so the server's log for it
        // holds the load, the comment and the reload in that order.
        m_server.on("GET", commentPath(target), commentRows(3));
        m_server.on("POST", commentPath(target), FakeAppServer::ok());
        load();
        QVERIFY(settled());
        auto lists = m_server.requestsTo(commentPath(target));
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists.at(0).method, QStringLiteral("GET"));
        QCOMPARE(lists.at(0).var("type"), QString::number(kind));
        QCOMPARE(lists.at(0).var("currentpage"), QStringLiteral("1"));
        // The list is asked for as one page of 300 entries.
        QCOMPARE(lists.at(0).var("pagesize"), QStringLiteral("300"));
        QCOMPARE(form->replyCount(), 3);
        // The community's reply entries, sides alternating, texts decoded.
        const QList<HdsqReplyItemRender *> rows = form->rows();
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < rows.size(); ++i) {
            // The position alternates 0, 1, 0 by row number, whoever wrote the comment.
            QCOMPARE(rows.at(i)->pos(), i % 2);
            QVERIFY(rows.at(i)->vo());
            QCOMPARE(rows.at(i)->vo()->replyContent(), QStringLiteral("评论 %1 & 好").arg(i + 1));
            QCOMPARE(rows.at(i)->vo()->userName(), QStringLiteral("游客 100%"));
        }

        // A comment written after the tab was left goes to the shown exhibit.
        IM::self()->setCurSelBackReplyId(0);
        // The reply id was just set to 0, so at a station the form or the send has to set it to
        // 400 again; otherwise the comment would go to path 0. The other settings take the eid
        // from the selection.
        write();
        form->setTitle(QStringLiteral(" 标题 "));
        form->setContent(QStringLiteral(" 好看 "));
        form->addImgHandler(QStringLiteral("upload/a.png"), QStringLiteral("file:///a.png"));
        send();
        QVERIFY(settled());
        const auto posts = m_server.requestsTo(commentPath(target));
        // Three requests in all: the list at 0, the comment at 1 and the reload at 2. The indexes
        // below rely on that order.
        QCOMPARE(posts.size(), 3);
        const auto sent = posts.at(1);
        QCOMPARE(sent.method, QStringLiteral("POST"));
        QCOMPARE(sent.var("type"), QString::number(kind));
        // The blanks around the typed text are gone, and the value is itself URI-encoded, the same
        // form in which commentRows hands texts back.
        QCOMPARE(sent.var("content"), zv::UriCodec::encodeURI(QStringLiteral("好看")));
        QCOMPARE(sent.var("pics"), QStringLiteral("upload/a.png"));
        QCOMPARE(sent.var("userId"), QStringLiteral("7"));
        // The title is asked for, not sent.
        QVERIFY(!sent.has("title"));
        // Success reloads the rows of the same exhibit.
        QCOMPARE(posts.at(2).method, QStringLiteral("GET"));
        QCOMPARE(posts.at(2).var("type"), QString::number(kind));
        QCOMPARE(form->replyCount(), 3);
        QVERIFY(!form->sending());
        // An accepted comment closes the form: the featured view, also as the portrait view, goes
        // to the comments stage, while the station hides its form.
        if (setting < 3)
            QCOMPARE(IM::self()->curJpSelIndex(), 1);
        else
            QVERIFY(!map.host.kanXuePanel()->formShown());
    }

    void sendRefused_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("alert");
        // Title and content are both filled in here, so the missing login alone is the reason for
        // the refusal.
        QTest::newRow("nobody logged in") << false << "题" << "文" << "请先登录!";
        QTest::newRow("empty title") << true << "" << "文" << "标题不能为空！";
        QTest::newRow("blank title") << true << "  \t" << "文" << "标题不能为空！";
        // The hint is the text a new form starts with, so it counts as no title, with or without
        // blanks around it.
        QTest::newRow("title hint") << true << "输入标题" << "文" << "标题不能为空！";
        QTest::newRow("title hint with blanks") << true << " 输入标题 " << "文" << "标题不能为空！";
        QTest::newRow("blank content") << true << "题" << "  " << "内容不能为空！";
    }
    void sendRefused()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, alert);
        AlertRecorder alerts;
        if (loggedIn)
            logIn();
        ExhibitCommentForm form;
        form.setTitle(title);
        form.setContent(content);
        form.addImgHandler(QStringLiteral("p"), QStringLiteral("file:///p"));
        QVERIFY(!form.send(1, {}, {}));
        // The comparison is with a list of one, so a refusal raises exactly one alert.
        QCOMPARE(alerts.texts(), QStringList{alert});
        QVERIFY(settled());
        QCOMPARE(m_server.requests().size(), 0);
        // The form keeps its texts and photos.
        QCOMPARE(form.title(), title);
        QCOMPARE(form.content(), content);
        QCOMPARE(form.photoList(), QStringLiteral("p"));
    }

    // A send pressed again while its comment is on its way sends nothing
    // more; once it has ended, accepted or refused, the next one goes.
    void sendOnceAtATime_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void sendOnceAtATime()
    {
        QFETCH(bool, accepted);
        logIn();
        AlertRecorder alerts;
        Map map;
        openJinPin(map, true);
        JinPinGuanCangView *view = map.host.jinPinPanel();
        ExhibitCommentForm *form = view->comments();
        // The list is scripted too, because an accepted comment reloads it.
        m_server.on("GET", commentPath(5001), commentRows(1));
        m_server.on("POST", commentPath(5001),
                    accepted ? FakeAppServer::ok() : FakeAppServer::fail(QStringLiteral("评论太频繁")));
        // Requests are counted by method, since the reload arrives on the same path; each matching
        // comparison adds 1.
        const auto posts = [this] {
            int n = 0;
            for (const auto &request : m_server.requestsTo(commentPath(5001)))
                n += request.method == QLatin1String("POST");
            return n;
        };
        view->writeHandler();
        form->setTitle(QStringLiteral("题"));
        form->setContent(QStringLiteral("文"));
        form->addImgHandler(QStringLiteral("upload/a.png"), QStringLiteral("file:///a.png"));
        view->faBiaoContent();
        // The flag is set as soon as the send starts, before any answer, and that is what the next
        // two presses run into.
        QVERIFY(form->sending());
        view->faBiaoContent();
        view->faBiaoContent();
        QVERIFY(settled());
        QCOMPARE(posts(), 1);
        QVERIFY(!form->sending());
        if (accepted) {
            QVERIFY(alerts.texts().isEmpty());
            QCOMPARE(IM::self()->curJpSelIndex(), 1);
            QCOMPARE(form->replyCount(), 1);
            // The form opens again with its title alone.
            view->writeHandler();
            // Opening the form anew clears content and photos, so new content has to be typed or
            // the next send would be refused as empty.
            QCOMPARE(form->title(), QStringLiteral("题"));
            QCOMPARE(form->content(), QString());
            QCOMPARE(form->photoList(), QString());
            form->setContent(QStringLiteral("再来"));
        } else {
            // The form stays open with what was typed.
            QCOMPARE(alerts.texts(), QStringList{QStringLiteral("评论太频繁")});
            // A refusal changes neither stage nor fields, so the same comment can be sent again
            // without retyping.
            QCOMPARE(IM::self()->curJpSelIndex(), 4);
            QCOMPARE(form->content(), QStringLiteral("文"));
            QCOMPARE(form->photoList(), QStringLiteral("upload/a.png"));
            QCOMPARE(form->thumbs().size(), 1);
        }
        // This send shows that the block is lifted after either outcome: one comment before it,
        // two after.
        view->faBiaoContent();
        QVERIFY(settled());
        QCOMPARE(posts(), 2);
    }

    // Only the latest list request's answer is shown: an earlier one (of the
    // exhibit shown before) that arrives after it changes nothing.
    void overtakenListAnswer()
    {
        // The controller would answer the list requests itself. Without it, the listener below
        // collects the handlers, and the test decides when each one is called and in which order.
        delete m_controller;
        m_controller = nullptr;
        QList<Handler<GroupContentReplyEvent::Replies>> answers;
        QObject listener;
        EventBus::instance().listenAs<GroupContentReplyEvent>(
            GroupContentReplyEvent::GROUP_CONTENT_REPLY, &listener,
            [&](GroupContentReplyEvent &event) { answers.append(event.handlerFun); });
        const auto replies = [](std::initializer_list<int> ids) {
            GroupContentReplyEvent::Replies list;
            for (int id : ids) {
                auto reply = zv::makeRecord<HdsqGroupContentReplyVO>();
                reply->setId(id);
                list.append(reply);
            }
            return list;
        };
        Map map;
        openJinPin(map, false);
        JinPinGuanCangView *view = map.host.jinPinPanel();
        IM::self()->setCurSelJpListVO(exhibit(1));
        view->pinLun();
        // Leaving the comments and coming back with another exhibit makes the view ask a second
        // time while the first request is still open.
        view->pageHandler();
        IM::self()->setCurSelJpListVO(exhibit(2));
        view->pinLun();
        QCOMPARE(answers.size(), 2);
        // The second request is answered first, with one row, and the first one afterwards, with
        // two. If the late answer were accepted, there would be two rows, starting with id 10.
        answers.at(1)(replies({20}));
        answers.at(0)(replies({10, 11}));
        QCOMPARE(view->comments()->replyCount(), 1);
        QCOMPARE(view->comments()->rows().size(), 1);
        QCOMPARE(view->comments()->rows().at(0)->vo()->id(), 20);
    }

    void formPhotosAndReopening()
    {
        logIn();
        AlertRecorder alerts;
        JinPinGuanCangView view;
        ExhibitCommentForm *form = view.comments();
        QCOMPARE(form->title(), QStringLiteral("输入标题"));
        view.writeHandler();
        QCOMPARE(IM::self()->curJpSelIndex(), 4);
        form->setTitle(QStringLiteral("我的题"));
        form->setContent(QStringLiteral("文"));
        // The photo list is the paths joined by commas in the order added, the same text that is
        // sent as pics. The second argument is the local file for the thumbnail.
        for (const char *p : {"u/1.png", "u/2.png", "u/3.png"})
            form->addImgHandler(QString::fromLatin1(p), QStringLiteral("file:///") + QString::fromLatin1(p));
        QCOMPARE(form->photoList(), QStringLiteral("u/1.png,u/2.png,u/3.png"));
        QCOMPARE(form->thumbs().size(), 3);
        // Going to the page and back opens the form anew: the title is kept, while content, photos
        // and thumbnails are dropped together.
        view.pageHandler();
        view.writeHandler();
        QCOMPARE(form->title(), QStringLiteral("我的题"));
        QCOMPARE(form->content(), QString());
        QCOMPARE(form->photoList(), QString());
        QCOMPARE(form->thumbs().size(), 0);
        // Write with nobody logged in keeps the stage.
        IM::self()->setUserVO(nullptr);
        // The page is stage 2, and the refused write must leave it there and raise one alert in
        // place of the form.
        view.pageHandler();
        view.writeHandler();
        QCOMPARE(IM::self()->curJpSelIndex(), 2);
        QCOMPARE(alerts.texts(), QStringList{"请先登录!"});
    }

    // A view dropped before its comments answer ignores the answer.
    void answerToDroppedView()
    {
        Map map;
        openJinPin(map, true);
        JinPinGuanCangView *view = map.host.jinPinPanel();
        m_server.on("GET", commentPath(5001), commentRows(2));
        // The form goes with its view, and the wait below may already deliver the deletion. A
        // guarded pointer lets both endings count: gone, or still there without rows.
        QPointer<ExhibitCommentForm> form = view->comments();
        view->pinLun();
        map.dispatch.removeJinPin();
        QVERIFY(settled());
        QCOMPARE(m_server.requestsTo(commentPath(5001)).size(), 1);
        QVERIFY(!form || form->replyCount() == 0);
    }

    // --- Praise ------------------------------------------------------------

    void praise_data()
    {
        QTest::addColumn<bool>("inDictionary");
        QTest::addColumn<int>("shown");
        // Each press adds one locally to the starting 10, giving 12; the server's answer of 57 is
        // not taken over.
        QTest::newRow("point the map does not hold: counted here") << false << 12;
        QTest::newRow("point the map holds: the server's count") << true << 57;
    }
    void praise()
    {
        QFETCH(bool, inDictionary);
        QFETCH(int, shown);
        m_server.on("POST", appPath("pointinfos/90/praise"), FakeAppServer::ok(57));
        Map map;
        openJinPin(map, true);
        const auto p = IM::self()->jpVO()->point();
        // The dictionary holds the very object the view shows, so the count written by the answer
        // is seen through p.
        if (inDictionary)
            IM::self()->setMapPointDic({{90, p}});
        map.host.jinPinPanel()->zanHandler();
        map.host.jinPinPanel()->zanHandler();
        QVERIFY(settled());
        // Every press is sent, and a second one is not held back as it is with comments.
        QCOMPARE(requests(appPath("pointinfos/90/praise")), 2);
        QCOMPARE(p->praise(), shown);
    }

    void praiseWithoutPoint()
    {
        // The portrait view has no map point: no praise offered, none sent.
        KanXueViewPanel panel;
        // First there is no header at all, then one without a point. Both leave the handlers
        // nothing to praise, and they have to cope with the null.
        IM::self()->setJpVO(nullptr);
        QVERIFY(!panel.jinPinGuanCang()->canPraise());
        panel.jinPinGuanCang()->zanHandler();
        panel.zanHandler();
        auto header = zv::makeRecord<JpVO>();
        IM::self()->setJpVO(header);
        panel.jinPinGuanCang()->zanHandler();
        QVERIFY(settled());
        QCOMPARE(m_server.requests().size(), 0);
        // The look-and-learn view praises its point and counts nothing itself.
        m_server.on("POST", appPath("pointinfos/40/praise"), FakeAppServer::ok(3));
        panel.setPointVO(point(40, 0, 400));
        panel.zanHandler();
        QVERIFY(settled());
        QCOMPARE(requests(appPath("pointinfos/40/praise")), 1);
        // The server's 3 does not arrive here either, as this test puts no point 40 into the map's
        // dictionary.
        QCOMPARE(panel.pointVO()->praise(), 10);
    }

    // --- Ask an expert, from each setting -------------------------------

    void askExpert_data()
    {
        QTest::addColumn<int>("setting");
        QTest::newRow("group view") << 0;
        QTest::newRow("single exhibit") << 1;
        QTest::newRow("portrait view") << 2;
        QTest::newRow("look-and-learn view") << 3;
    }
    void askExpert()
    {
        QFETCH(int, setting);
        m_server.on("GET", appPath("exhibits/exhibitGroup/77/exhibitList"), FakeAppServer::ok(QJsonArray{}));
        Map map;
        QPointer<QObject> scene;
        if (setting < 2) {
            openJinPin(map, setting == 1);
            scene = map.host.jinPinPanel();
            // The view's own handler drops it; it is freed only afterwards.
            map.host.jinPinPanel()->openZhuanJia();
            QVERIFY(!map.host.hasJinPin());
        } else {
            openPages(map, 2);
            KanXueViewPanel *panel = map.host.kanXuePanel();
            scene = panel;
            // In the portrait setting the question is asked from the view nested in the panel, and
            // the whole panel must go, not just the nested view.
            if (setting == 2) {
                panel->portraitsHandler();
                IM::self()->setCurJpSelIndex(2);
                panel->jinPinGuanCang()->openZhuanJia();
            } else {
                panel->portraitsHandler();
                panel->openZhuanJia();
            }
            QVERIFY(!map.host.kanXuePanel());
            // Leaving resets the stage; the portrait setting had put it to 2.
            QCOMPARE(IM::self()->curJpSelIndex(), 0);
        }
        // The object must outlive its own handler, because the call is still running inside it
        // when the view is dropped. The check after freeDropped shows that it is not kept for
        // longer.
        QVERIFY(scene);
        IM *im = IM::self();
        // The view passes its wish on through IM: the flag for a question plus the menu, entry and
        // level to show.
        QVERIFY(im->haveZhuanJiaTiWen());
        QCOMPARE(im->curHdsqMenuName(), 2);
        QCOMPARE(im->curMenuName(), IM::Menu_hdsq);
        QCOMPARE(im->curMenuLev(), 2);
        freeDropped();
        QVERIFY(!scene);
    }

    // --- The look-and-learn view -------------------------------------

    void lookModes_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("ar");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("pages");
        // The order of choice is AR, then video, then pictures. AR counts as video as well, so
        // both flags are true and no picture pages are built although a picture is there.
        QTest::newRow("AR before video and pictures")
            << json(R"({"androidLookVideoAr":"ar.png","lookVideo":"v.mp4","androidLookPics":["p.png"]})") << true << true
            << "http://127.0.0.1:8080/museum/ar.png" << QStringList{};
        // Only the first ".mp4" becomes ".flv", so a.mp4.mp4 turns into a.flv.mp4, not a.flv.flv.
        QTest::newRow("video before pictures, first .mp4 as .flv")
            << json(R"({"lookVideo":"v/a.mp4.mp4","androidLookPics":["p.png"]})") << false << true
            << "http://127.0.0.1:8080/museum/v/a.flv.mp4" << QStringList{};
        // The ending decides, in upper or lower case: b.GIF is animated, but c.gif.png is a plain
        // picture.
        QTest::newRow("pictures, gif in any case animated")
            << json(R"({"androidLookPics":["a.png","b.GIF","c.gif.png","d.Gif"]})") << false << false << ""
            << QStringList{"picture", "animated", "picture", "animated"};
        QTest::newRow("empty look side") << json(R"({"lookVideo":"","androidLookPics":[]})") << false << false << ""
                                         << QStringList{};
    }
    void lookModes()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, ar);
        QFETCH(bool, video);
        QFETCH(QString, source);
        QFETCH(QStringList, pages);
        IM::self()->setResourceBaseUrl(QStringLiteral("http://127.0.0.1:8080/museum/"));
        Map map;
        map.host.showKanXue(kanXueDetail(reply));
        KanXueViewPanel *panel = map.host.kanXuePanel();
        QCOMPARE(panel->isVideoAr(), ar);
        QCOMPARE(panel->isVideoXue(), video);
        QCOMPARE(ar ? panel->videoArSource() : panel->videoSource(), source);
        QStringList kinds;
        for (PicItemRender *page : panel->pageItems())
            kinds << (page->animated() ? QStringLiteral("animated") : QStringLiteral("picture"));
        QCOMPARE(kinds, pages);
        if (!pages.isEmpty())
            QCOMPARE(panel->pageItems().at(0)->pic(), QStringLiteral("http://127.0.0.1:8080/museum/a.png"));
    }

    void swipes_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("video");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("learn");
        // The vertical line: a sixth of 1683 = 280.5 (times appScaleY);
        // the horizontal one: a quarter of 1080 = 270 (times appScaleY).
        QTest::newRow("up at the line turns") << 3 << 0 << false << 1.0 << 0.0 << -280.5 << 1 << false;
        QTest::newRow("up short of the line stays") << 3 << 0 << false << 1.0 << 0.0 << -280.0 << 0 << false;
        QTest::newRow("down at the line turns back") << 3 << 2 << false << 1.0 << 0.0 << 280.5 << 1 << false;
        QTest::newRow("up on the last page stays") << 3 << 2 << false << 1.0 << 0.0 << -600.0 << 2 << false;
        QTest::newRow("down on the first page stays") << 3 << 0 << false << 1.0 << 0.0 << 600.0 << 0 << false;
        // At half scale the line is 280.5 * 0.5 = 140.25, so 141 turns the page and 140 in the
        // next row does not.
        QTest::newRow("half scale: the line halves") << 3 << 0 << false << 0.5 << 0.0 << -141.0 << 1 << false;
        QTest::newRow("half scale, short") << 3 << 0 << false << 0.5 << 0.0 << -140.0 << 0 << false;
        QTest::newRow("left at the line opens learn") << 3 << 0 << false << 1.0 << -270.0 << 0.0 << 0 << true;
        QTest::newRow("left short of the line") << 3 << 0 << false << 1.0 << -269.0 << 0.0 << 0 << false;
        // The two directions are judged separately: 300 passes both the 280.5 for pages and the
        // 270 for the learn side, so one swipe does both.
        QTest::newRow("long diagonal: page and learn") << 3 << 0 << false << 1.0 << -300.0 << -300.0 << 1 << true;
        QTest::newRow("video: vertical moves nothing") << 0 << 0 << true << 1.0 << 0.0 << -600.0 << 0 << false;
        QTest::newRow("video: left opens learn") << 0 << 0 << true << 1.0 << -400.0 << 0.0 << 0 << true;
        QTest::newRow("no pages: index stays 0") << 0 << 0 << false << 1.0 << 0.0 << -600.0 << 0 << false;
        QTest::newRow("one page") << 1 << 0 << false << 1.0 << 0.0 << -600.0 << 0 << false;
    }
    void swipes()
    {
        QFETCH(int, pages);
        QFETCH(int, from);
        QFETCH(bool, video);
        QFETCH(double, scale);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(int, index);
        QFETCH(bool, learn);
        IM::self()->setAppScaleY(scale);
        Map map;
        if (video)
            map.host.showKanXue(kanXueDetail(json(R"({"lookVideo":"v.mp4"})")));
        else
            openPages(map, pages);
        KanXueViewPanel *panel = map.host.kanXuePanel();
        // The video case did not go through openPages and has no size yet; for the others this
        // repeats the same one.
        panel->setLayout(1080, PicItemRender::HEIGHT);
        const double h = PicItemRender::HEIGHT;
        // The starting page is reached by real swipes. Half a page height is well past the line of
        // a sixth, and each slide is played to its end before the next swipe starts.
        for (int i = 0; i < from; ++i) {
            swipe(panel, 0, -h / 2);
            m_animations->run(KanXueViewPanel::SLIDE_MS + 50);
        }
        QCOMPARE(IM::self()->curPicShowIndex(), from);
        // Playing is switched on even for pictures, so that finding it off shows that opening the
        // learn side stopped it.
        panel->setVideoPlaying(true);
        swipe(panel, dx, dy);
        QCOMPARE(IM::self()->curPicShowIndex(), index);
        QCOMPARE(panel->xueShown(), learn);
        if (learn)
            QVERIFY(!panel->videoPlaying());
        // The column slides to the page's rest over 0.6 s, circular ease-out.
        if (!video) {
            QCOMPARE(panel->slide()->duration(), 600);
            QCOMPARE(panel->slide()->easingCurve().type(), QEasingCurve::OutCirc);
            m_animations->run(KanXueViewPanel::SLIDE_MS + 50);
        }
        // The column rests at minus one page height per page index, so after a swipe that was too
        // short it must be back where it started.
        QCOMPARE(panel->columnTop(), -h * index);
        // Back to the look side with a right swipe.
        if (learn) {
            swipe(panel, 400, 0);
            QVERIFY(!panel->xueShown());
        }
    }

    // A screen reader's page turn follows the swipe's rules.
    void readerPageTurn_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("index");
        QTest::newRow("next") << 3 << 1 << 1 << 1;
        // Five steps over three pages stop on index 2, the last page, and do not wrap round to the
        // first.
        QTest::newRow("past the last stays on it") << 3 << 1 << 5 << 2;
        QTest::newRow("before the first stays on it") << 3 << -1 << 1 << 0;
        QTest::newRow("no pages") << 0 << 1 << 1 << 0;
    }
    void readerPageTurn()
    {
        QFETCH(int, pages);
        QFETCH(int, step);
        QFETCH(int, repeat);
        QFETCH(int, index);
        Map map;
        openPages(map, pages);
        KanXueViewPanel *panel = map.host.kanXuePanel();
        for (int i = 0; i < repeat; ++i)
            panel->turnPage(step);
        QCOMPARE(IM::self()->curPicShowIndex(), index);
        // The index changes at once with each call, but the column gets there only when the slide
        // has run, so its position is compared afterwards.
        m_animations->run(KanXueViewPanel::SLIDE_MS + 50);
        QCOMPARE(panel->columnTop(), -PicItemRender::HEIGHT * index);
        // With the learn side open the pages stay.
        panel->learnHandler();
        panel->turnPage(-1);
        QCOMPARE(IM::self()->curPicShowIndex(), index);
    }

    void dragStaysInRangeAndLeavingEnds()
    {
        Map map;
        openPages(map, 3);
        KanXueViewPanel *panel = map.host.kanXuePanel();
        panel->touchPress(500, 900);
        panel->touchMove(500, 700);
        // The column follows the finger one to one: 700 - 900 = -200.
        QCOMPARE(panel->columnTop(), -200.0);
        // Beyond the first page's top the column does not follow.
        panel->touchMove(500, 1200);
        // Measured from the press at 900, this move would put the column at +300. It is ignored as
        // a whole, so the column stays at -200 and is not set to the limit of 0.
        QCOMPARE(panel->columnTop(), -200.0);
        // Leaving the area is a release there: the page turns.
        panel->touchMove(500, 500, false);
        // The travel up to the point of leaving is 500 - 900 = -400, beyond the 280.5 needed, so
        // the page turns without a release.
        QCOMPARE(IM::self()->curPicShowIndex(), 1);
        m_animations->run(700);
        QCOMPARE(panel->columnTop(), -PicItemRender::HEIGHT);
        // Moves after that are ignored until the next press.
        panel->touchMove(500, 100);
        QCOMPARE(panel->columnTop(), -PicItemRender::HEIGHT);
        // Before layout nothing turns.
        panel->setLayout(0, 0);
        // A sixth of a height of 0 would be a line that every move passes, so a view without a
        // size has to ignore the swipe.
        swipe(panel, 0, -900);
        QCOMPARE(IM::self()->curPicShowIndex(), 1);
    }

    void learnSide()
    {
        Map map;
        // The third study picture is the long one of the study information. With three pictures
        // haveQuestion is true; reuseForAnotherPoint has the case with two, where it is false.
        map.host.showKanXue(kanXueDetail(json(R"({"androidStudyPics":["s1","s2","long.svg"],"lookVideo":"v.mp4"})")));
        KanXueViewPanel *panel = map.host.kanXuePanel();
        QVERIFY(panel->haveQuestion());
        panel->setVideoPlaying(true);
        panel->learnHandler();
        QVERIFY(panel->xueShown());
        QVERIFY(!panel->videoPlaying());
        panel->xue2Handler();
        QVERIFY(panel->xue2Shown());
        // The study information asks for the portraits of the point's specimen.
        m_server.on("GET", appPath("specimens/400/portraits"), FakeAppServer::ok(QJsonArray{}));
        panel->xueInfoHandler();
        QVERIFY(panel->xueInfoShown());
        QVERIFY(IM::self()->isShowBiaoBenXieZheng());
        QVERIFY(panel->loadingShown());
        QVERIFY(settled());
        QCOMPARE(requests(appPath("specimens/400/portraits")), 1);
        // The portraits answer does not lift the cover; the end of the long picture's loading
        // does, which a test reports by this call.
        panel->longPicFinished(true);
        QVERIFY(!panel->loadingShown());
        // The comments tab takes the long picture's place, so showing one hides the other.
        panel->pinLunTab();
        QVERIFY(panel->plShown());
        QVERIFY(!panel->longPicShown());
        panel->writeHandler(); // nobody logged in: no form
        QVERIFY(!panel->formShown());
        logIn();
        panel->writeHandler();
        QVERIFY(panel->formShown());
        // Opening the learn side again shows its first page only.
        panel->lookHandler();
        // Going back to the look side alone is not what is checked: learnHandler has to clear
        // whatever was open deeper in the learn side, including the portraits flag in IM.
        panel->learnHandler();
        QVERIFY(!panel->xue2Shown());
        QVERIFY(!panel->xueInfoShown());
        QVERIFY(!panel->plShown());
        QVERIFY(!panel->formShown());
        QVERIFY(!IM::self()->isShowBiaoBenXieZheng());
        // A loaded long picture is not covered again.
        panel->xueInfoHandler();
        QVERIFY(!panel->loadingShown());
        // The same handler opens and closes, so two calls bring back the starting state.
        panel->xzSelHandler();
        QVERIFY(panel->xzSelShown());
        panel->xzSelHandler();
        QVERIFY(!panel->xzSelShown());
    }

    // A long picture that fails, or is not there, never leaves the cover up.
    void loadingCover_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("covered");
        QTest::newRow("long picture") << json(R"({"androidStudyPics":["a","b","c"]})") << true;
        // Two study pictures leave the third place empty. Nothing would ever report its loading,
        // so the cover must not go up at all.
        QTest::newRow("no long picture") << json(R"({"androidStudyPics":["a","b"]})") << false;
    }
    void loadingCover()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, covered);
        m_server.on("GET", appPath("specimens/400/portraits"), FakeAppServer::ok(QJsonArray{}));
        Map map;
        map.host.showKanXue(kanXueDetail(reply));
        KanXueViewPanel *panel = map.host.kanXuePanel();
        panel->learnHandler();
        panel->xueInfoHandler();
        QCOMPARE(panel->loadingShown(), covered);
        // A failure lifts the cover but does not count as loaded; the call must also do no harm in
        // the row where no cover was up.
        panel->longPicFinished(false);
        QVERIFY(!panel->loadingShown());
        QVERIFY(!panel->longPicLoaded());
    }

    void reuseForAnotherPoint()
    {
        Map map;
        map.host.showKanXue(kanXueDetail(json(R"({"androidStudyPics":["a","b","c"],"androidLookPics":["p1","p2"]})")));
        QPointer<KanXueViewPanel> panel = map.host.kanXuePanel();
        panel->setLayout(1080, PicItemRender::HEIGHT);
        panel->longPicFinished(true);
        // One diagonal swipe leaves the page index at 1 and the learn side open. With the loaded
        // long picture, big video and the selection, the first point leaves plenty of state
        // behind.
        swipe(panel, -300, -300);
        m_animations->run(700);
        panel->setVideoBig(true);
        panel->xzSelHandler();
        map.host.showKanXue(kanXueDetail(json(R"({"androidStudyPics":["d","e"],"androidLookPics":["q"]})"), 41, 401));
        // The host fills the same panel again instead of building a new one, so anything not reset
        // would carry over from point 40 to point 41.
        QCOMPARE(map.host.kanXuePanel(), panel.data());
        QCOMPARE(panel->pointVO()->id(), 41);
        QCOMPARE(panel->xuePic_1(), QStringLiteral("d"));
        // The new point has two study pictures, so the third must be emptied and not keep the
        // earlier "c".
        QCOMPARE(panel->xuePic_3(), QString());
        QVERIFY(!panel->haveQuestion());
        QVERIFY(!panel->longPicLoaded());
        QVERIFY(!panel->xueShown());
        QVERIFY(!panel->videoBig());
        QCOMPARE(panel->pageItems().size(), 1);
        QCOMPARE(IM::self()->curPicShowIndex(), 0);
        QCOMPARE(panel->columnTop(), 0.0);
    }

    // Closing the scene: a shown portrait view goes first, then the panel.
    void closeLookAndLearn()
    {
        Map map;
        map.host.showKanXue(kanXueDetail(json(R"({"lookVideo":"v.mp4"})")));
        QPointer<KanXueViewPanel> panel = map.host.kanXuePanel();
        panel->setVideoPlaying(true);
        panel->learnHandler();
        panel->xueInfoHandler();
        panel->portraitsHandler();
        IM::self()->setCurJpSelIndex(2);
        IM::self()->setCurMenuLev(0);
        // The first close takes away just the portrait view: the panel stays, the stage goes from
        // 2 to 0 and the menu level from the marker 0 to -1. The same call further down then
        // removes the panel.
        map.dispatch.removeKanXue();
        QVERIFY(map.host.kanXuePanel());
        QVERIFY(!panel->portraitShown());
        QCOMPARE(IM::self()->curJpSelIndex(), 0);
        QCOMPARE(IM::self()->curMenuLev(), -1);
        map.dispatch.removeKanXue();
        QVERIFY(!map.host.kanXuePanel());
        // The host has let go of the panel, but it is not freed yet, so the checks below can show
        // that removal itself stopped the video and emptied its source.
        QVERIFY(panel);
        QVERIFY(!panel->xueInfoShown());
        QVERIFY(!panel->xue2Shown());
        QVERIFY(!panel->videoPlaying());
        QCOMPARE(panel->videoSource(), QString());
        freeDropped();
        QVERIFY(!panel);
    }

    // The view's video state drives its player: the source and the title,
    // big mode both ways; another point, another mode and the removal take
    // the source away, the reset shrinks it.
    void playerFollowsTheView()
    {
        IM::self()->setResourceBaseUrl(QStringLiteral("http://127.0.0.1:8080/museum/"));
        const QJsonObject video = json(R"({"lookVideo":"v/a.mp4","specimenName":"东北虎"})");
        // The reply names an .mp4 file and the player is expected to get the .flv address.
        const QUrl source(QStringLiteral("http://127.0.0.1:8080/museum/v/a.flv"));
        Map map;
        map.host.showKanXue(kanXueDetail(video));
        QPointer<KanXueViewPanel> panel = map.host.kanXuePanel();
        VideoPlayerView *player = panel->player();
        QCOMPARE(player->source(), source);
        QCOMPARE(player->videoTitle(), QStringLiteral("东北虎"));
        panel->setVideoBig(true);
        QVERIFY(player->isBig());
        // The link works both ways: the view's flag enlarges the player, and the player's own
        // shrink and enlarge change the flag. The player is left big for the first step below.
        player->shrink();
        QVERIFY(!panel->videoBig());
        player->enlarge();
        QVERIFY(panel->videoBig());

        struct Next
        {
            const char *reply;
            bool hasSource;
        };
        // Replies without a player source alternate with a video, so each step has to change the
        // source. The AR reply names a video too, yet the player gets none, because AR goes first.
        const Next steps[] = {
            {R"({"androidLookPics":["p.png"]})", false},
            {R"({"lookVideo":"v/a.mp4"})", true},
            {R"({"androidLookVideoAr":"ar.png","lookVideo":"v/a.mp4"})", false},
            {R"({"lookVideo":"v/a.mp4"})", true},
            {R"({})", false},
        };
        for (const Next &step : steps) {
            map.host.showKanXue(kanXueDetail(json(step.reply)));
            QCOMPARE(map.host.kanXuePanel(), panel.data());
            // Big mode was on before the first step, which must switch it off. The reply's text is
            // the failure message, so that the failing step can be told from the others.
            QVERIFY2(!player->isBig(), step.reply);
            QVERIFY(!panel->videoBig());
            QCOMPARE(player->source(), step.hasSource ? source : QUrl());
        }

        // The last step left the player empty; a video is set again so that the removal has a
        // source to take away.
        map.host.showKanXue(kanXueDetail(video));
        QCOMPARE(player->source(), source);
        map.dispatch.removeKanXue();
        QVERIFY(panel);
        // The player belongs to the removed panel, which is still alive here, so it can be asked
        // before the deferred deletion.
        QVERIFY(player->source().isEmpty());
        QVERIFY(!player->playing());
        freeDropped();
        QVERIFY(!panel);
    }

    void otherAppLink_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("address");
        QTest::newRow("chinese") << "霸王龙" << QByteArray("quenderscope://name=%E9%9C%B8%E7%8E%8B%E9%BE%99");
        // The slash is escaped as well, to %2F, since a raw one would end the name and begin a
        // path.
        QTest::newRow("delimiters") << "a&b/c?d#e" << QByteArray("quenderscope://name=a%26b%2Fc%3Fd%23e");
    }
    void otherAppLink()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, address);
        QCOMPARE(KanXueViewPanel::otherAppAddress(title), address);
        // Qt's URL cannot hold "name=" as a host: nothing invalid reaches the opener.
        Map map;
        map.host.showKanXue(kanXueDetail(json(R"({"androidLookVideoAr":"ar.png"})")));
        map.host.kanXuePanel()->pointVO()->setTitle(title);
        // The expected warning has to be announced before the call. Qt Test fails the function if
        // it does not come, so this also proves that the handler ran and refused the address.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("other app")));
        map.host.kanXuePanel()->arLinkHandler();
        QCOMPARE(m_device->urls->opened.size(), 0);
    }

    void resourceAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::newRow("joined") << "http://127.0.0.1:8080/museum/" << "media/a.png" << "http://127.0.0.1:8080/museum/media/a.png";
        // Base and path are joined as plain text, so the result has three slashes in a row and the
        // base's host remains the host. Resolving the path as a relative address would have taken
        // its first part as the host.
        QTest::newRow("a host-like path stays a path")
            << "http://127.0.0.1:8080/museum/" << "//evil.example/x.png" << "http://127.0.0.1:8080/museum///evil.example/x.png";
        // Both refused joins have a base without a closing slash. Text added right after the host
        // can still alter it: "@" would turn the base's host into a user name, and ":9" would
        // become the port. The answer is then an empty string.
        QTest::newRow("a path that would make the base a user") << "http://127.0.0.1:8080" << "@evil.example/x.png" << "";
        QTest::newRow("a path that would change the port") << "http://127.0.0.1" << ":9/x.png" << "";
        // An empty path gives an empty address and not the bare base, so a record without a
        // picture asks for nothing.
        QTest::newRow("empty path") << "http://127.0.0.1:8080/museum/" << "" << "";
        QTest::newRow("no base") << "" << "media/a.png" << "";
    }
    void resourceAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, address);
        QCOMPARE(zv::resourceAddress(base, path), address);
    }
};

QTEST_MAIN(ExhibitsTest)
#include "tst_exhibits.moc"
