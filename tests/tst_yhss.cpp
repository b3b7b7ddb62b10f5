/*
 * Drives the collection-search panel through its C++ handlers and checks what it shows, what it
 * leaves in IM and what it sends. The panel speaks over the process-wide EventBus: BusLog records
 * those events, and cases that need answers add a GlobalController, which turns them into HTTP
 * requests to a scripted local server. The picked exhibit lives in IM, not in the panel, so it
 * outlasts a panel and is reset before each case. Handlers act at once while answers need the
 * event loop, so cases check the immediate state first and then wait for the requests to settle.
 */
#include "AppConfig.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/AddSearchPointEvent.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/GetPointInfosEvent.h"
#include "controll/event/SearchKeywordEvent.h"
#include "controll/event/ShowTipSceEvent.h"
#include "controll/event/YhssEvents.h"
#include "support/AlertRecorder.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "tools/MediaAddress.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/YhssItemRender.h"
#include "view/menuView/YhssPanel.h"
#include "vo/PointVO.h"
#include "vo/Record.h"
#include "vo/SearchItemVO.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

// The server is scripted and queried by full path, so routes and request counts both go through
// this helper; "exhibits/11" becomes "/museum/app/museum/exhibits/11".
QString appPath(const QString &path)
{
    return QStringLiteral("/museum/app/museum/") + path;
}

// Builds a record as a lookup would leave it: an eid but no specimen id, so sid() still reads 0.
// Cases that need the sid either set it by hand or let the controller fetch it.
std::shared_ptr<SearchItemVO> exhibit(int eid, const QString &name, int haveStory = 1, int praise = 7)
{
    auto item = zv::makeRecord<SearchItemVO>();
    item->setPointId(eid);
    item->setPointType(SearchItemVO::EXHIBIT_TYPE);
    item->setPointTitle(name);
    item->setHaveStory(haveStory);
    item->setPraise(praise);
    return item;
}

// One server row whose fields all follow from the eid, so a tile can be traced back to its row:
// eid 107 gives the Latin name "Species 107" and praise 7. Only the relation is chosen by the
// caller.
QJsonObject relatedRow(int eid, int relation)
{
    return {{QStringLiteral("eid"), eid},
            {QStringLiteral("name"), QStringLiteral("藏品%1").arg(eid)},
            {QStringLiteral("latinName"), QStringLiteral("Species %1").arg(eid)},
            {QStringLiteral("icon"), QStringLiteral("media/exhibits/pic_1.jpg")},
            {QStringLiteral("relation"), relation},
            {QStringLiteral("haveStory"), 1},
            {QStringLiteral("praise"), eid % 10}};
}

// What the panel sends on the bus, in order.
struct BusLog
{
    // The listeners are registered with this object as their context. As a QObject member it also
    // makes BusLog non-copyable, which matters because the lambdas below capture this.
    QObject context;
    QStringList types;
    QStringList keywords;
    // These fields keep the payload of the latest matching event. Clearing types between steps
    // does not reset them, so check types first to know that a payload is new.
    std::shared_ptr<PointVO> detail;
    std::shared_ptr<PointVO> story;
    bool storyFromSearch = false;
    // -1 means that no locate request has been seen; the eids used here are positive.
    int located = -1;

    BusLog()
    {
        EventBus &bus = EventBus::instance();
        // Only the types listed here are recorded. A check that types is empty therefore says
        // nothing about other events, so a new kind of panel message has to be added here to be
        // noticed.
        for (const QString &type : {GlobalController::HIDE_ALL_MENU, GlobalController::GET_YHSS_SID,
                                    SearchKeywordEvent::SHOW_YHSS_LIST, GetPointInfosEvent::GET_POINT_INFOS_EVENT,
                                    ShowTipSceEvent::SHOW_TIP_SCE, GetYhssPointEvent::GET_YHSS_POINT_EVENT,
                                    ShowYhssResultEvent::SHOW_YHSS_RESULT}) {
            bus.listen(type, &context, [this](BusEvent &event) {
                types.append(event.type);
                // The payload is found by the event's class rather than its type string, so event
                // types that share a class land in the same field. A plain BusEvent matches none
                // of the casts and leaves just its type.
                if (auto *lookup = dynamic_cast<SearchKeywordEvent *>(&event))
                    keywords.append(lookup->keyword);
                if (auto *request = dynamic_cast<GetPointInfosEvent *>(&event))
                    detail = request->pointVO;
                if (auto *tip = dynamic_cast<ShowTipSceEvent *>(&event)) {
                    story = tip->pointVO;
                    storyFromSearch = tip->isYhss;
                }
                if (auto *locate = dynamic_cast<GetYhssPointEvent *>(&event))
                    located = locate->eid;
            });
        }
    }
    int count(const QString &type) const { return int(types.count(type)); }
};

} // namespace

// The collection search on its C++ classes: the keyword gate, the card and
// its specimen id, the related tiles, the hand-off to the map, the web page
// and the search's requests against a scripted server.
class YhssTest : public QObject
{
    Q_OBJECT
private:
    // One server listens for the whole run, since the address is fixed by the test environment;
    // init clears its script and its request log, so each case registers its own routes.
    FakeAppServer m_public;
    // Stays null in cases that only look at bus events. Without a controller in the case, a
    // request event is merely recorded by BusLog and no answer changes the panel.
    GlobalController *m_controller = nullptr;

    bool settled() const { return zvtest::waitForRequestsIdle(m_controller); }

private slots:
    void initTestCase() { QVERIFY(m_public.listen(zvtest::publicAddress())); }

    void init()
    {
        zvtest::resetApp();
        m_public.clear();
    }

    void cleanup()
    {
        // Requests are awaited before the controller goes, so that no answer arrives in the next
        // case. The pointer is then nulled because the next case may create no controller, and
        // cleanup would otherwise delete the old one again.
        if (m_controller) {
            QVERIFY(settled());
            delete m_controller;
            m_controller = nullptr;
        }
    }

    void mediaAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("http://127.0.0.1:8080/museum/");
        QTest::newRow("a server path") << base << "media/exhibits/pic_1.jpg"
                                       << "http://127.0.0.1:8080/museum/media/exhibits/pic_1.jpg";
        // The base ends in a slash and the path is appended as text, giving three slashes in a
        // row. The leading "//" thus ends up inside the path, where it can no longer name a host.
        QTest::newRow("a path of another host stays on this one")
            << base << "//evil.example/x.jpg" << "http://127.0.0.1:8080/museum///evil.example/x.jpg";
        QTest::newRow("an absolute address is no path") << base << "http://evil.example/x.jpg"
                                                        << "http://127.0.0.1:8080/museum/http://evil.example/x.jpg";
        QTest::newRow("a path that makes a user of the host")
            << "http://127.0.0.1:8080" << "@evil.example/x.jpg" << "";
        QTest::newRow("a path that changes the port") << "http://127.0.0.1" << ":9999/x.jpg" << "";
        QTest::newRow("no path") << base << "" << "";
        QTest::newRow("no base") << "" << "media/x.jpg" << "";
    }

    void mediaAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const QUrl url = zv::mediaAddress(base, path);
        // The fully encoded form is compared, and an empty QUrl turns into an empty string, so the
        // rows that expect "" check for a refused address.
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
        if (!expected.isEmpty())
            QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    }

    void searchPageUrl_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // Each of the three characters takes three bytes in UTF-8, hence nine percent escapes.
        QTest::newRow("a name") << "127.0.0.1:8090" << "霸王龙" << "http://127.0.0.1:8090/s?wd=%E9%9C%B8%E7%8E%8B%E9%BE%99";
        // Left raw, "&" would end the value, "#" would start the fragment and "=" could be taken
        // for a new pair. Escaped as %26, %23 and %3D they stay part of wd.
        QTest::newRow("delimiters stay in the value")
            << "search.example" << "A&B#C?D=E" << "http://search.example/s?wd=A%26B%23C%3FD%3DE";
        // The leading blank is kept, and the plus becomes %2B because form decoding turns a raw
        // "+" into a blank.
        QTest::newRow("blanks and plus") << "search.example" << " a b+" << "http://search.example/s?wd=%20a%20b%2B";
        QTest::newRow("empty query") << "search.example" << "" << "http://search.example/s?wd=";
        // "evil@" would make the first part user information, so a configured host that holds a
        // user yields no address at all, just like an empty host.
        QTest::newRow("a host with a user") << "evil@search.example" << "x" << "";
        QTest::newRow("no host") << "" << "x" << "";
    }

    void searchPageUrl()
    {
        QFETCH(QString, host);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(zv::searchPageUrl(host, query).toString(QUrl::FullyEncoded), expected);
    }

    // The keyword field's change notices: a lookup only while nothing is
    // picked, the text untrimmed; a text of blanks drops the pick.
    void keywordGate()
    {
        BusLog log;
        YhssPanel panel;
        QCOMPARE(panel.key_txt(), YhssPanel::PROMPT);
        panel.keyTextEdited(QStringLiteral(" 霸王 "));
        QCOMPARE(log.keywords, QStringList{QStringLiteral(" 霸王 ")});

        // The pick is set straight in IM, without any event to the panel. The gate must therefore
        // look at IM on each edit and not at a flag of its own.
        IM::self()->setSelPoint(exhibit(11, QStringLiteral("霸王龙")));
        panel.keyTextEdited(QStringLiteral("三角"));
        QCOMPARE(log.keywords.size(), 1); // a pick is held
        panel.keyTextEdited(QStringLiteral("   "));
        QVERIFY(!IM::self()->selPoint()); // blanks drop the pick
        // The edit that drops the pick sends no lookup itself; the count stays at 1 until the next
        // real text.
        QCOMPARE(log.keywords.size(), 1);
        panel.keyTextEdited(QStringLiteral("三角"));
        QCOMPARE(log.keywords.last(), QStringLiteral("三角"));
    }

    // A panel opened later keeps the pick: typing looks nothing up until the
    // field has been emptied, which a press on the prompt does.
    void pickOutlivesThePanel()
    {
        BusLog log;
        const auto held = exhibit(11, QStringLiteral("霸王龙"));
        IM::self()->setSelPoint(held);
        YhssPanel panel;
        // The panel is new, yet it opens a card, because the search button works on the pick in IM
        // and not on anything typed here.
        panel.searchHandler(); // the card of the exhibit held since the last visit
        QVERIFY(panel.cardShown());
        QCOMPARE(panel.selItem()->point(), held);
        // The field still shows the prompt, so this press empties it and drops the pick along with
        // the text. After that the gate is open and typing looks things up again.
        panel.keyPressed();
        QCOMPARE(panel.key_txt(), QString());
        QVERIFY(!IM::self()->selPoint());
        panel.keyPressed(); // not the prompt any more: stays
        panel.keyTextEdited(QStringLiteral("龙"));
        QCOMPARE(log.keywords, QStringList{QStringLiteral("龙")});
    }

    void searchWithoutPick()
    {
        YhssPanel panel;
        // All three views are switched on first, so the checks below prove that the search turned
        // them off and not that they were never on.
        panel.setCardShown(true);
        panel.setRelatedShown(true);
        panel.setPopupShown(true);
        panel.searchHandler();
        QVERIFY(panel.noResultShown());
        QVERIFY(!panel.cardShown());
        QVERIFY(!panel.relatedShown());
        QVERIFY(!panel.popupShown());
    }

    // A picked suggestion becomes the pick, fills the field without a
    // lookup, hides the popup and the side menu and opens its card, which
    // asks for its specimen id; every opening asks again.
    void pickOpensTheCard()
    {
        BusLog log;
        YhssPanel panel;
        panel.setPopupShown(true);
        const auto pick = exhibit(12, QStringLiteral("三角龙"), 0);
        // The event goes over the bus, as when a suggestion row is pressed; the panel hears it
        // without being called directly.
        AddSearchPointEvent picked(AddSearchPointEvent::SHOW_SELECT_YHSS_LIST_ITEM, pick);
        picked.dispatch();
        QCOMPARE(IM::self()->selPoint(), pick);
        QCOMPARE(panel.key_txt(), QStringLiteral("三角龙"));
        QVERIFY(log.keywords.isEmpty());
        QVERIFY(!panel.popupShown());
        QVERIFY(!panel.menuShown());
        QVERIFY(panel.cardShown());
        QVERIFY(!panel.noResultShown());
        // Opening a card marks its record with relation -1. The card's own tile relies on this
        // mark to ignore a press, as the end of this case shows.
        QCOMPARE(pick->relation(), -1);
        // The record was built with haveStory 0, so the story button is grey from the start.
        QVERIFY(panel.storyGrey());
        QCOMPARE(log.count(GlobalController::GET_YHSS_SID), 1);

        // The same record is opened a second time to show that the request is not skipped for an
        // exhibit whose card is already up.
        ShowYhssDetailEvent again(pick);
        again.dispatch();
        QCOMPARE(log.count(GlobalController::GET_YHSS_SID), 2);
        // The card's own tile holds the open exhibit: pressing it opens nothing.
        panel.selItem()->clickHandler();
        QCOMPARE(log.count(GlobalController::GET_YHSS_SID), 2);
    }

    // The specimen id goes into the record that was asked about, also when
    // another card opened before the answer came; a failure writes nothing.
    void sidAnswerReachesTheAskingRecord()
    {
        m_controller = new GlobalController(this);
        m_public.on("GET", appPath("exhibits/11"), FakeAppServer::ok(QJsonObject{{"id", 11}, {"sid", 111}}));
        // This sid is sent as text while the first is a number; both must end up as an int in the
        // record.
        m_public.on("GET", appPath("exhibits/12"), FakeAppServer::ok(QJsonObject{{"id", 12}, {"sid", "222"}}));
        m_public.on("GET", appPath("exhibits/13"), FakeAppServer::fail(QStringLiteral("藏品不存在")));
        AlertRecorder alerts;
        YhssPanel panel;
        const auto first = exhibit(11, QStringLiteral("霸王龙"));
        const auto second = exhibit(12, QStringLiteral("三角龙"));
        const auto failing = exhibit(13, QStringLiteral("腕龙"));
        // dispatch returns before any network work is done, so the sid is still 0 on the next
        // line. The three openings follow one another with no answer in between.
        ShowYhssDetailEvent(first).dispatch();
        QVERIFY(!panel.sidReady());
        ShowYhssDetailEvent(second).dispatch();
        ShowYhssDetailEvent(failing).dispatch();
        QVERIFY(settled());
        QCOMPARE(first->sid(), 111);
        QCOMPARE(second->sid(), 222);
        QCOMPARE(failing->sid(), 0);
        QCOMPARE(alerts.texts(), QStringList{QStringLiteral("藏品不存在")});
        // The answers for the first two records come after the third card opened, and they must
        // not move the pick back.
        QCOMPARE(IM::self()->selPoint(), failing);
        QVERIFY(!panel.sidReady());
        // The sid stored by the earlier answer counts at once, before the repeated request is
        // answered. That request is still awaited below so that the case ends with nothing in
        // flight.
        ShowYhssDetailEvent(second).dispatch();
        QVERIFY(panel.sidReady());
        QVERIFY(settled());
    }

    void relatedTiles_data()
    {
        QTest::addColumn<QJsonValue>("result");
        QTest::addColumn<int>("shown");
        QJsonArray eight;
        for (int i = 0; i < 8; ++i)
            eight.append(relatedRow(100 + i, i % 3));
        // The rows carry eids 100 to 107; with six slots, 100 to 105 are shown and the last two
        // are left out.
        QTest::newRow("eight rows: the first six") << QJsonValue(eight) << 6;
        QTest::newRow("one row") << QJsonValue(QJsonArray{relatedRow(100, 1)}) << 1;
        QTest::newRow("no array: the centre alone") << QJsonValue(QJsonObject{}) << 0;
    }

    // The related view: the asked exhibit in the centre, row i in slot i.
    void relatedTiles()
    {
        QFETCH(QJsonValue, result);
        QFETCH(int, shown);
        m_controller = new GlobalController(this);
        m_public.on("GET", appPath("exhibits/11/relationExhibits"), FakeAppServer::ok(result));
        YhssPanel panel;
        const auto asked = exhibit(11, QStringLiteral("霸王龙"));
        ShowYhssDetailEvent(asked).dispatch();
        // A former answer's tiles are hidden by the next.
        panel.relatedItem(5)->setShown(true);
        // The request takes its eid from the open card's exhibit, here 11, which is why that one
        // route is enough.
        panel.relatedHandler();
        QVERIFY(settled());
        QVERIFY(panel.relatedShown());
        QVERIFY(!panel.cardShown());
        QVERIFY(!panel.noResultShown());
        QCOMPARE(panel.bigItem()->point(), asked);
        // For the object result toArray gives an empty array, and since shown is 0 in that row,
        // the loop never reads from it.
        const QJsonArray rows = result.toArray();
        for (int slot = 0; slot < YhssPanel::RELATED_SLOTS; ++slot) {
            YhssItemRender *tile = panel.relatedItem(slot);
            // With one row, slot 0 is shown and slots 1 to 5 are hidden, including slot 5, which
            // was switched on by hand above.
            QCOMPARE(tile->shown(), slot < shown);
            if (slot < shown) {
                const QJsonObject row = rows.at(slot).toObject();
                QCOMPARE(tile->point()->pointId(), row.value("eid").toInt());
                QCOMPARE(tile->point()->relation(), row.value("relation").toInt());
                QCOMPARE(tile->point()->pointType(), SearchItemVO::EXHIBIT_TYPE);
                QCOMPARE(tile->point()->latinName(), row.value("latinName").toString());
            }
        }
    }

    // A related tile opens its exhibit's card, whose related button asks for
    // that exhibit's relations; the centre tile always opens its card.
    void tilesOpenCards()
    {
        m_controller = new GlobalController(this);
        const QJsonArray rows{relatedRow(101, 1), relatedRow(102, 2)};
        m_public.on("GET", appPath("exhibits/11/relationExhibits"), FakeAppServer::ok(rows));
        m_public.on("GET", appPath("exhibits/101/relationExhibits"), FakeAppServer::ok(QJsonArray{}));
        BusLog log;
        YhssPanel panel;
        const auto asked = exhibit(11, QStringLiteral("霸王龙"));
        ShowYhssDetailEvent(asked).dispatch();
        panel.relatedHandler();
        QVERIFY(settled());
        // Taken before the press, so the later checks compare the very same record with the pick
        // and with the centre tile. The card works on the tile's record, not on a copy.
        const auto tilePoint = panel.relatedItem(0)->point();
        panel.relatedItem(0)->clickHandler();
        QVERIFY(panel.cardShown());
        QCOMPARE(IM::self()->selPoint(), tilePoint);
        // The row arrived with relation 1; opening the card changed the record to -1.
        QCOMPARE(tilePoint->relation(), -1);
        // One request came from the first card and one from the tile's card; the centre tile below
        // adds the third.
        QCOMPARE(log.count(GlobalController::GET_YHSS_SID), 2);
        panel.relatedHandler();
        QVERIFY(settled());
        QCOMPARE(m_public.requestsTo(appPath("exhibits/101/relationExhibits")).size(), 1);
        QCOMPARE(panel.bigItem()->point(), tilePoint);
        // The centre tile holds the open exhibit (relation -1) and still opens it.
        panel.bigItem()->clickHandler();
        QVERIFY(panel.cardShown());
        QCOMPARE(log.count(GlobalController::GET_YHSS_SID), 3);
    }

    // The card's buttons hand the exhibit to the map after "hideAllMenus",
    // with the fields the map reads; detail and story wait for the sid.
    void handOff()
    {
        BusLog log;
        YhssPanel panel;
        const auto point = exhibit(11, QStringLiteral("霸王龙"), 1, 42);
        ShowYhssDetailEvent(point).dispatch();
        // Opening the card already logged its sid request; clearing the list leaves only what the
        // buttons send. The 5 set below is an arbitrary nonzero tip that makes a reset to 0
        // visible.
        log.types.clear();
        IM::self()->setCurShowTip(5);

        panel.detailHandler();
        panel.storyHandler();
        QVERIFY(log.types.isEmpty()); // no sid yet
        QCOMPARE(IM::self()->curShowTip(), 5);

        // The sid is written to the record by hand, with no event to the panel, and the panel is
        // ready at once because it reads the shared record.
        point->setSid(5011);
        QVERIFY(panel.sidReady());
        panel.detailHandler();
        QCOMPARE(log.types, (QStringList{GlobalController::HIDE_ALL_MENU, GetPointInfosEvent::GET_POINT_INFOS_EVENT}));
        QCOMPARE(IM::self()->curShowTip(), 0);
        QVERIFY(log.detail);
        QCOMPARE(log.detail->id(), 5011);
        QCOMPARE(log.detail->praise(), 42);
        QCOMPARE(log.detail->title(), QStringLiteral("霸王龙"));
        QCOMPARE(log.detail->type(), -100);
        // The detail carries the sid as its id and the eid, 11, as its relationshipId. The story
        // below differs: there both fields hold the sid, 5011.
        QCOMPARE(log.detail->relationshipId(), 11);

        log.types.clear();
        IM::self()->setCurShowTip(5);
        panel.storyHandler();
        QCOMPARE(log.types, (QStringList{GlobalController::HIDE_ALL_MENU, ShowTipSceEvent::SHOW_TIP_SCE}));
        QCOMPARE(IM::self()->curShowTip(), 0);
        QVERIFY(log.storyFromSearch);
        QCOMPARE(log.story->id(), 5011);
        QCOMPARE(log.story->praise(), 42);
        QCOMPARE(log.story->title(), QStringLiteral("霸王龙"));
        QCOMPARE(log.story->type(), 0);
        QCOMPARE(log.story->relationshipId(), 5011);

        log.types.clear();
        panel.mapHandler();
        QCOMPARE(log.types, (QStringList{GlobalController::HIDE_ALL_MENU, GetYhssPointEvent::GET_YHSS_POINT_EVENT}));
        // The locate request carries the eid, unlike the detail and story requests, whose id is
        // the sid.
        QCOMPARE(log.located, 11);

        // Without a story the story button does nothing.
        log.types.clear();
        point->setHaveStory(0);
        panel.storyHandler();
        QVERIFY(log.types.isEmpty());
    }

    void locate_data()
    {
        QTest::addColumn<QJsonValue>("result");
        QTest::addColumn<int>("floor");
        QTest::addColumn<int>("tip");
        // The two answers spell their numbers differently, as numbers here and as text in the next
        // row, and both must be read alike.
        QTest::newRow("floor 3") << QJsonValue(QJsonObject{{"id", 3021}, {"floorCode", 3}}) << 3 << 3021;
        QTest::newRow("floor as text") << QJsonValue(QJsonObject{{"id", "1013"}, {"floorCode", "1"}}) << 1 << 1013;
        // Floor 9 is refused as a whole: no floor change goes out and the tip stays 0, although
        // the answer holds a usable id.
        QTest::newRow("no such floor") << QJsonValue(QJsonObject{{"id", 7}, {"floorCode", 9}}) << 0 << 0;
        QTest::newRow("not an object") << QJsonValue(QJsonArray{}) << 0 << 0;
    }

    // The map button's answer: the point becomes curShowTip, then the map
    // shows its floor.
    void locate()
    {
        QFETCH(QJsonValue, result);
        QFETCH(int, floor);
        QFETCH(int, tip);
        m_controller = new GlobalController(this);
        m_public.on("GET", appPath("exhibits/11/position"), FakeAppServer::ok(result));
        QObject context;
        int shownFloor = 0;
        // -1 would show that the listener never ran. The value is taken inside the listener, since
        // a check after the case would not tell whether the tip was set before or after the event.
        int tipAtChange = -1;
        EventBus::instance().listenAs<GetFloorInfoEvent>(GetFloorInfoEvent::CHANGE_FLOOR, &context,
                                                         [&](const GetFloorInfoEvent &event) {
                                                             shownFloor = event.floorCode;
                                                             tipAtChange = IM::self()->curShowTip();
                                                         });
        GetYhssPointEvent(11).dispatch();
        QVERIFY(settled());
        QCOMPARE(shownFloor, floor);
        QCOMPARE(IM::self()->curShowTip(), tip);
        if (floor)
            QCOMPARE(tipAtChange, tip);
    }

    // The web page opens at the end of the show effect with the pick's title
    // as its query, and closes as the hide effect starts and with the panel.
    void webPage()
    {
        // The host is read from the shared configuration, so it is set before the page opens. The
        // "&" in the title below must arrive as %26 or the query would end there.
        AppConfig::current().searchHost = QStringLiteral("127.0.0.1:8090");
        YhssPanel panel;
        ShowYhssDetailEvent(exhibit(11, QStringLiteral("霸王龙&蛋"))).dispatch();
        panel.webShowEffectEnded();
        QVERIFY(!panel.webView()->isOpen()); // not shown: nothing opens
        panel.webHandler();
        QVERIFY(panel.webShown());
        // webHandler only starts the show effect. The address is loaded when the effect ends,
        // which the case reports by hand since no skin runs here.
        QVERIFY(!panel.webView()->isOpen());
        panel.webShowEffectEnded();
        QVERIFY(panel.webView()->isOpen());
        QCOMPARE(panel.webView()->url().toString(QUrl::FullyEncoded),
                 QStringLiteral("http://127.0.0.1:8090/s?wd=%E9%9C%B8%E7%8E%8B%E9%BE%99%26%E8%9B%8B"));
        panel.webCloseHandler();
        QVERIFY(!panel.webView()->isOpen());
        QVERIFY(panel.webView()->url().isEmpty());
        // The page is left open on purpose when the case ends, so the panel is destroyed with an
        // open page.
        panel.webHandler();
        panel.webShowEffectEnded();
        QVERIFY(panel.webView()->isOpen());
    }

    // Answers to a dropped panel are discarded.
    void droppedPanelHearsNothing()
    {
        m_controller = new GlobalController(this);
        m_public.on("GET", appPath("exhibits/searchKeyword"), FakeAppServer::ok(QJsonArray{relatedRow(1, 0)}));
        m_public.on("GET", appPath("exhibits/11/relationExhibits"), FakeAppServer::ok(QJsonArray{relatedRow(1, 0)}));
        // A QPointer turns null when its object is destroyed, so the case can watch a deletion
        // that happens later from the event loop.
        QPointer<YhssPanel> panel = new YhssPanel;
        IM::self()->setSelPoint(exhibit(11, QStringLiteral("霸王龙")));
        panel->relatedHandler();
        panel->setKey_txt(QStringLiteral(" "));
        panel->keyTextEdited(QStringLiteral("龙"));
        // Dropped while its answers are still on the way; settling the requests afterwards
        // delivers them with the panel already given up.
        zv::Lifetime::drop(panel);
        QVERIFY(settled());
        QTRY_VERIFY(panel.isNull());
        // And the picks of another panel's popup reach no dropped one.
        AddSearchPointEvent(AddSearchPointEvent::SHOW_SELECT_YHSS_LIST_ITEM, exhibit(2, QStringLiteral("x"))).dispatch();
    }

    // The suggestion answer fills the popup, one row per exhibit.
    void suggestions()
    {
        m_controller = new GlobalController(this);
        m_public.on("GET", appPath("exhibits/searchKeyword"),
                    FakeAppServer::ok(QJsonArray{relatedRow(1, 0), relatedRow(2, 0)}));
        YhssPanel panel;
        // The text has blanks and an "&" to show both encoding steps: a blank becomes %20 and then
        // %2520, while "&" passes the first step and becomes %26 in the second.
        panel.keyTextEdited(QStringLiteral("藏品 & 龙"));
        QVERIFY(settled());
        QVERIFY(panel.popupShown());
        QCOMPARE(panel.popupRows().size(), 2);
        QCOMPARE(panel.popupRows().at(1)->curData()->pointId(), 2);
        const auto sent = m_public.requestsTo(appPath("exhibits/searchKeyword"));
        QCOMPARE(sent.size(), 1);
        // Encoded as a URI (the "&" kept), then as a form value.
        QVERIFY(sent.first().rawTarget.endsWith("key=%25E8%2597%258F%25E5%2593%2581%2520%26%2520%25E9%25BE%2599"));
    }
};

// The test class is defined in this source file, so its generated meta-object code has to be
// included below, after the class.
QTEST_MAIN(YhssTest)
#include "tst_yhss.moc"
