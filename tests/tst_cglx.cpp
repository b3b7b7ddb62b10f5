/*
 * Runs the routes menu through whole round trips: a panel method dispatches a bus event, a command
 * under the controller sends a request to a local server, and the reply comes back as an event or
 * a handler call that fills the panel's lists. Replies arrive through the event loop, so tests
 * call settled() before they read results. The JSON constants serve both as scripted replies and
 * as expected values, since helpers turn received records back into the same JSON. Each test gets
 * a reset app, a newly scripted server and its own controller, which is deleted only after its
 * commands have ended.
 */
#include "commands/Command.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/AddSearchPointEvent.h"
#include "controll/event/GetCglxLineEvent.h"
#include "controll/event/SaveRouteEvent.h"
#include "controll/event/SearchKeywordEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "support/AlertRecorder.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "view/ObjectListModel.h"
#include "view/TopUiView.h"
#include "view/itemRender/CglxCreateItemRender.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/CglxRouteItemItemRender.h"
#include "view/itemRender/CglxRouteItemRender.h"
#include "view/menuView/CglxPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/CglxLineVO.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/SearchItemVO.h"
#include "vo/UserVO.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Scripting and counting share this prefix, so tests name only the tail: "routes/praise" becomes
// "/museum/app/museum/routes/praise".
QString appPath(const QString &path)
{
    return QStringLiteral("/museum/app/museum/") + path;
}

// The icon follows from the id, so room 1007 has "media/points/1007.svg". The path is relative,
// and the card has to put the resource base in front of it.
QJsonObject room(int id, const QString &name, int type, int praise)
{
    return {{"id", id}, {"name", name}, {"type", type}, {"icon", QStringLiteral("media/points/%1.svg").arg(id)},
            {"praiseNum", praise}};
}

// These three keys are also the only ones that rowsOf gives back for such a record, so the two can
// be compared as whole objects.
QJsonObject row(int id, const QString &title, int type)
{
    return {{"id", id}, {"title", title}, {"type", type}};
}

const QJsonArray kPraiseRooms{room(1001, "地球的诞生", 1, 252), room(1007, "霸王龙", 1, 240),
                              room(2283, "精品典藏：孔雀", 8, 199)};
const QJsonArray kRecommended{
    QJsonObject{{"id", 7}, {"title", "恐龙与远古海洋"}, {"routeRooms", QJsonArray{room(1003, "自然史年表", 8, 85)}}},
    QJsonObject{{"id", 2}, {"title", "鸟兽的家园"},
                {"routeRooms", QJsonArray{room(2002, "大熊猫", 1, 50), room(2003, "东北虎", 8, 40)}}}};
// Suggestions for any keyword.
const QJsonArray kHits{row(1007, "霸王龙", 1), row(1015, "看一看学一学：梁龙", 0), row(2003, "精品典藏：大熊猫", 8)};
// Facilities near the visitor, and those of a floor.
const QJsonArray kNearby{row(9101, "卫生间", 6), row(9102, "服务台", 6)};
// Shares the title 卫生间 with the nearby list but under another id. Where both lists are on show, a
// pick by title takes the first match.
const QJsonArray kFloor{row(9201, "卫生间", 6), row(9202, "咖啡厅", 6), row(9203, "母婴室", 6)};
// Exhibit suggestions.
const QJsonArray kExhibits{
    QJsonObject{{"eid", 2002}, {"name", "大熊猫"}, {"latinName", "Ailuropoda melanoleuca"},
                {"icon", "media/exhibits/2002.svg"}, {"haveStory", 1}, {"praise", 50}},
    QJsonObject{{"eid", 2007}, {"name", "小熊猫"}, {"latinName", "Ailurus fulgens"},
                {"icon", "media/exhibits/2007.svg"}, {"haveStory", 0}, {"praise", 8}}};

// The records back in the reply's terms, to hold them against the replies.
QJsonArray roomsOf(const SearchItemList &stops)
{
    // Each record field goes back under its reply key, for instance pointId under "id". A field
    // lost or changed while the reply was read then breaks the comparison with the scripted
    // constant.
    QJsonArray rooms;
    for (const auto &s : stops)
        rooms.append(QJsonObject{{"id", s->pointId()}, {"name", s->pointTitle()}, {"type", s->pointType()},
                                 {"icon", s->icon()}, {"praiseNum", s->praise()}});
    return rooms;
}

QJsonArray linesOf(const GetCglxLineEvent::Lines &lines)
{
    // Nests roomsOf, so one comparison covers the routes, their stops and the order of both.
    QJsonArray list;
    for (const auto &l : lines)
        list.append(QJsonObject{{"id", l->id()}, {"title", l->title()}, {"routeRooms", roomsOf(l->rooms())}});
    return list;
}

QJsonArray rowsOf(const SearchItemList &hits)
{
    QJsonArray rows;
    for (const auto &h : hits) {
        // Exhibit replies carry no type, so the code that reads them has to set EXHIBIT_TYPE. If
        // it did not, the record would come back in the other shape here and fail the comparison.
        if (h->pointType() == SearchItemVO::EXHIBIT_TYPE)
            rows.append(QJsonObject{{"eid", h->pointId()}, {"name", h->pointTitle()}, {"latinName", h->latinName()},
                                    {"icon", h->icon()}, {"haveStory", h->haveStory()}, {"praise", h->praise()}});
        else
            rows.append(row(h->pointId(), h->pointTitle(), h->pointType()));
    }
    return rows;
}

QStringList titles(const QList<CglxKeyItemRender *> &rows)
{
    QStringList list;
    for (const CglxKeyItemRender *r : rows)
        list << (r->curData() ? r->curData()->pointTitle() : QStringLiteral("<none>"));
    return list;
}

// Reads the text in the stop's field, not the title of its record. The two differ once the visitor
// has retyped a stop, as in buildSurvivesTheLoginDetour.
QStringList stopTitles(const QList<CglxCreateItemRender *> &stops)
{
    QStringList list;
    for (const CglxCreateItemRender *s : stops)
        list << s->txt();
    return list;
}

// What the panel sends out on the bus, in order.
struct BusLog : QObject
{
    struct PathRequest
    {
        // Copied from the event's pathId: -1 for the most praised route, -2 for a built one, -3
        // for a facility, and the route's own id for a recommended one.
        int kind = 0;
        ShowPathEvent::Stops stops;
        // Noted at dispatch time. The copied handler can go void later, when its owner is dropped,
        // and this flag still tells that one was sent.
        bool hasHandler = false;
        Handler<> handler;
    };
    QStringList types;
    QList<PathRequest> paths;
    QStringList routs;

    BusLog()
    {
        // The log is its own listening context, so its listeners end when it goes out of scope. It
        // hears only what is dispatched after it was made, which is why tests create it just
        // before the press they look at.
        EventBus &bus = EventBus::instance();
        bus.listen(ShowPathEvent::SHOW_PATH, this, [this](BusEvent &event) {
            // The cast relies on this type being sent only as a ShowPathEvent. The values are
            // copied out, because the event need not outlive its dispatch.
            auto &request = static_cast<ShowPathEvent &>(event);
            types << event.type;
            paths.append({request.pathId, request.routsArr, static_cast<bool>(request.handlerFun), request.handlerFun});
        });
        // All three listeners append to the same list, so the order between different kinds of
        // events can be checked.
        bus.listen(GlobalController::HIDE_ALL_MENU, this, [this](BusEvent &event) { types << event.type; });
        bus.listen(SaveRouteEvent::SAVE_ROUTE_EVENT, this, [this](BusEvent &event) {
            types << event.type;
            routs << static_cast<SaveRouteEvent &>(event).routs;
        });
    }
};

} // namespace

// The routes menu on its C++ classes, against a scripted server: the tabs
// and their cards, the keyword lookups with their encoding, the suggestion
// popup, build mode's stops and facility mode's target, and what each
// create button sends.
class CglxTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_public;
    GlobalController *m_controller = nullptr;

    void script()
    {
        // Default answers for every test. A test that needs another one registers the same path
        // again, and the later answer is then used.
        m_public.on("GET", appPath("routes/praise"), FakeAppServer::ok(kPraiseRooms));
        m_public.on("GET", appPath("routes/recommend"), FakeAppServer::ok(kRecommended));
        m_public.on("GET", appPath("routes/searchKeyword"), FakeAppServer::ok(kHits));
        // The query decides: a request with coordinates gets the facilities near the visitor, one
        // without them gets the floor's list.
        m_public.on("GET", appPath("routes/publics"), [](const FakeAppServer::Request &request) {
            return FakeAppServer::ok(request.has("x") ? kNearby : kFloor);
        });
    }

    // Counts the requests that reached the server, so a test has to call settled() first or it may
    // miss one still under way.
    int count(const QString &path) const { return static_cast<int>(m_public.requestsTo(appPath(path)).size()); }

    // Waits until every command has ended.
    bool settled() const { return zvtest::waitForRequestsIdle(m_controller); }

    // A panel whose most-praised answer has arrived.
    std::unique_ptr<CglxPanel> openPanel()
    {
        // Building the panel already sends the request for the most praised route, so tests that
        // use this helper start with one request counted.
        auto panel = std::make_unique<CglxPanel>();
        // On failure QVERIFY returns without a value, which this function could not compile with.
        // The lambda takes that return; the failure is recorded and the helper still hands back
        // its panel.
        [&] { QVERIFY(settled()); }();
        return panel;
    }

    // The routes menu opened through the top bar's host, as the app opens it,
    // with its most-praised answer in.
    CglxPanel *openThroughTopBar(TopUiView &top)
    {
        // The menu name and level have to be set first, because the top bar chooses the panel from
        // them.
        IM::self()->setCurMenuName(IM::Menu_cgls);
        IM::self()->setCurMenuLev(2);
        // The cast gives null if another panel came up, so callers check the pointer before using
        // it.
        auto *panel = qobject_cast<CglxPanel *>(top.openPanel());
        [&] { QVERIFY(settled()); }();
        return panel;
    }

    // Types into the keyword field and waits for the suggestions.
    void lookUp(CglxPanel &panel, const QString &text)
    {
        // Called directly, as the field does on a visitor's edit. Setting the text from code is a
        // different path, which keywordFieldNotices tells apart.
        panel.keyTextEdited(text);
        QVERIFY(settled());
    }

    // Picks the suggestion row with the title.
    static void pick(CglxPanel &panel, const QString &title)
    {
        // Needs a popup that is already filled, so a lookup or the facility button has to come
        // first.
        for (CglxKeyItemRender *r : panel.popupRows()) {
            if (r->curData() && r->curData()->pointTitle() == title) {
                // The click can change the very list being walked, as the more row does when it is
                // replaced, so the loop has to end right here.
                r->clickHandler();
                return;
            }
        }
        // Marks the test as failed but returns only from this helper, so the caller carries on
        // with its next line.
        QFAIL(qPrintable("no row " + title));
    }

    // Looks the keyword up, picks the row and adds it as a stop.
    void addStop(CglxPanel &panel, const QString &keyword, const QString &title)
    {
        // The order matters: the lookup brings the rows, the pick chooses a record, and the add
        // button uses that record.
        lookUp(panel, keyword);
        pick(panel, title);
        panel.addHandler();
    }

    static void logIn()
    {
        // Puts a user record in place directly. The panel then treats the visitor as logged in
        // without any request being sent.
        auto user = zv::makeRecord<UserVO>();
        user->setUid(12);
        IM::self()->setUserVO(user);
    }

    static void placeVisitor(int x, int y, int floor)
    {
        // The position is shared app state that lookups read when they are sent, so it has to be
        // set before the request.
        MyselfMapPointVO *me = IM::self()->mySelfPosObject();
        me->setLocationX(x);
        me->setLocationY(y);
        me->setAreaMapId(floor);
    }

private slots:
    void initTestCase() { QVERIFY(m_public.listen(zvtest::publicAddress())); }
    void init()
    {
        // The reset comes first, and the answers are scripted before any panel is made, because a
        // panel sends its first request while it is built.
        zvtest::resetApp();
        m_public.clear();
        script();
        m_controller = new GlobalController(this);
    }
    void cleanup()
    {
        // Commands live under the controller, so they must have ended before it is deleted. The
        // wait also keeps a late reply from reaching the next test.
        QVERIFY(settled());
        delete m_controller;
        m_controller = nullptr;
        // Overrides of the panel table would otherwise last into the next test.
        PanelTable::clearOverrides();
    }

    // --- Requests

    void lineRequests_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answerType");
        QTest::newRow("recommended") << GetCglxLineEvent::GET_ALL_LINE << "routes/recommend"
                                     << GetCglxLineEvent::GET_ALL_LINE_OK;
        QTest::newRow("most praised") << GetCglxLineEvent::GET_PARISE_LINE << "routes/praise"
                                      << GetCglxLineEvent::GET_PARISE_LINE_OK;
    }
    void lineRequests()
    {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(QString, answerType);
        QList<GetCglxLineEvent::Lines> answers;
        QObject context;
        // The answer travels as an event of its own type, not through a handler in the request, so
        // the listener has to be in place before the dispatch.
        EventBus::instance().listen(answerType, &context, [&](BusEvent &event) {
            answers << static_cast<GetCglxLineEvent &>(event).lines;
        });
        GetCglxLineEvent request(type);
        request.dispatch();
        QVERIFY(settled());
        QCOMPARE(count(path), 1);
        QCOMPARE(m_public.requests().first().method, QStringLiteral("GET"));
        QVERIFY(m_public.requests().first().query.isEmpty());
        QCOMPARE(answers.size(), 1);
        if (type == GetCglxLineEvent::GET_ALL_LINE) {
            QCOMPARE(linesOf(answers.first()), kRecommended);
        } else {
            // The server sends the most praised stops as one flat list, and the reader wraps them
            // into a single route.
            QCOMPARE(answers.first().size(), 1);
            const QJsonObject route = linesOf(answers.first()).first().toObject();
            // That route has no id or title in the reply, so it gets id 0 and a fixed title. The
            // default of -1 keeps a missing id from passing as 0.
            QCOMPARE(route.value("id").toInt(-1), 0);
            QCOMPARE(route.value("title").toString(), QStringLiteral("最热门参观路线"));
            QCOMPARE(route.value("routeRooms").toArray(), kPraiseRooms);
        }

        // A failure shows the server's message and answers nothing.
        m_public.clear();
        m_public.on("GET", appPath(path), FakeAppServer::fail(QStringLiteral("路线暂不可用")));
        AlertRecorder alerts;
        GetCglxLineEvent again(type);
        again.dispatch();
        QVERIFY(settled());
        QCOMPARE(alerts.texts(), QStringList{QStringLiteral("路线暂不可用")});
        // Still the one answer from the first request, so the failed request dispatched no answer
        // event.
        QCOMPARE(answers.size(), 1);
    }

    void keywordRequests_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("vars");
        QTest::addColumn<QString>("sentKeyword");
        QTest::newRow("route stops") << SearchKeywordEvent::SEARCH_KEYWORD << "霸王龙 化石" << QPoint() << "routes/searchKeyword"
                                     << QStringList{"keyword"} << "霸王龙 化石";
        // Characters such as & and = would split the query if the text went out unencoded, so
        // exactly one variable has to arrive.
        QTest::newRow("reserved characters") << SearchKeywordEvent::SEARCH_KEYWORD << "a+b&c=d#1;100%" << QPoint()
                                             << "routes/searchKeyword" << QStringList{"keyword"} << "a+b&c=d#1;100%";
        // Exhibits use a different path and name their variable "key" instead of "keyword".
        QTest::newRow("exhibits") << SearchKeywordEvent::SHOW_YHSS_LIST << "大熊猫 幼体" << QPoint() << "exhibits/searchKeyword"
                                  << QStringList{"key"} << "大熊猫 幼体";
        // With a known position "current" means the visitor's own floor, 4, together with the
        // coordinates.
        QTest::newRow("facilities near the visitor")
            << SearchKeywordEvent::SHOW_GGSS_LIST << "current" << QPoint(1200, 800) << "routes/publics"
            << QStringList{"fCode=4", "x=1200", "y=800"} << "current";
        // Without a position the same "current" falls back to the shown floor, 3, and the handler
        // is told "other", so the panel can see which list it really received.
        QTest::newRow("facilities before any datagram")
            << SearchKeywordEvent::SHOW_GGSS_LIST << "current" << QPoint() << "routes/publics" << QStringList{"fCode=3"}
            << "other";
        // The position is known here, but "other" asks for the shown floor and must leave the
        // coordinates out.
        QTest::newRow("facilities of the shown floor")
            << SearchKeywordEvent::SHOW_GGSS_LIST << "other" << QPoint(1200, 800) << "routes/publics"
            << QStringList{"fCode=3"} << "other";
    }
    void keywordRequests()
    {
        QFETCH(QString, type);
        QFETCH(QString, keyword);
        QFETCH(QPoint, position);
        QFETCH(QString, path);
        QFETCH(QStringList, vars);
        QFETCH(QString, sentKeyword);
        const QJsonArray answer = type == SearchKeywordEvent::SHOW_YHSS_LIST ? kExhibits : kHits;
        m_public.on("GET", appPath(path), FakeAppServer::ok(answer));
        // The shown floor is 3 and the visitor's floor is 4, so the fCode on the wire tells which
        // of the two was used.
        IM::self()->setCurShowFloorCode(3);
        // A QPoint is null when both coordinates are 0, so rows without a position leave the
        // visitor unplaced.
        if (!position.isNull())
            placeVisitor(position.x(), position.y(), 4);

        QObject owner;
        QList<QJsonArray> rows;
        QStringList types;
        QStringList keywords;
        SearchKeywordEvent request(type, keyword,
                                   SearchKeywordEvent::ResultHandler(&owner, [&](const SearchItemList &r, const QString &t,
                                                                                 const QString &k) {
                                       rows << rowsOf(r);
                                       types << t;
                                       keywords << k;
                                   }));
        request.dispatch();
        QVERIFY(settled());
        const QList<FakeAppServer::Request> sent = m_public.requestsTo(appPath(path));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QStringLiteral("GET"));
        // Entries with "=" are whole pairs, compared in their order. An entry without it names the
        // one variable whose encoding is checked instead.
        if (vars.first().contains('=')) {
            QStringList got;
            for (const auto &pair : sent.first().query)
                got << pair.first + '=' + pair.second;
            QCOMPARE(got, vars);
        } else {
            // A free text travels URI-encoded inside the form encoding: the
            // server's form decoding leaves the URI layer, which decodes to
            // the text itself.
            QCOMPARE(sent.first().query.size(), 1);
            const QString once = sent.first().var(vars.first());
            QCOMPARE(once, zv::UriCodec::encodeURI(keyword));
            QCOMPARE(zv::UriCodec::decodeURI(once), keyword);
            // A space becomes %20 in the URI layer, and its percent sign is encoded again as %25,
            // which puts %2520 on the wire. Decoding once on the server gives %20 back.
            if (keyword.contains(' '))
                QVERIFY2(sent.first().rawTarget.contains("%2520"), sent.first().rawTarget.constData());
        }
        QCOMPARE(rows, QList<QJsonArray>{answer});
        QCOMPARE(types, QStringList{type});
        // The handler gets the keyword in plain form, not the encoded text that was sent.
        QCOMPARE(keywords, QStringList{sentKeyword});
    }

    void keywordAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("alert");
        // A successful reply without an array still answers once, with an empty list.
        QTest::newRow("no result array") << QByteArray(R"({"code":1,"msg":"","result":null})") << 1 << QString();
        // Code 0 counts as a failure even though an array is present: the server's message is
        // shown and the handler is not called.
        QTest::newRow("failure") << QByteArray(R"({"code":0,"msg":"查询失败","result":[]})") << 0 << "查询失败";
        // A body that cannot be parsed ends without a call and without an alert.
        QTest::newRow("not json") << QByteArray("<html>") << 0 << QString();
    }
    void keywordAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, calls);
        QFETCH(QString, alert);
        m_public.on("GET", appPath("routes/searchKeyword"), FakeAppServer::raw(body));
        AlertRecorder alerts;
        QObject owner;
        QList<SearchItemList> rows;
        SearchKeywordEvent request(SearchKeywordEvent::SEARCH_KEYWORD, QStringLiteral("龙"),
                                   SearchKeywordEvent::ResultHandler(
                                       &owner, [&](const SearchItemList &r, const QString &, const QString &) { rows << r; }));
        request.dispatch();
        QVERIFY(settled());
        QCOMPARE(rows.size(), calls);
        if (calls)
            QVERIFY(rows.first().isEmpty());
        QCOMPARE(alerts.texts(), alert.isEmpty() ? QStringList{} : QStringList{alert});
    }

    // --- Tabs and cards

    void opensOnTheMostPraisedTab()
    {
        // Set before the panel exists, to show that opening the menu keeps the mode instead of
        // setting it back.
        IM::self()->setCglx_route_type(2);
        auto panel = openPanel();
        QCOMPARE(count("routes/praise"), 1);
        QVERIFY(panel->pariseShown());
        QVERIFY(!panel->allShown());
        QVERIFY(!panel->customShown());
        // The mode outlives the panel.
        QCOMPARE(IM::self()->cglx_route_type(), 2);
        QCOMPARE(panel->isSelCount(), 2);
        QVERIFY(!panel->curSelPoint());
        QCOMPARE(panel->next_txt(), QStringLiteral("下一个目标"));

        QCOMPARE(panel->pariseList().size(), 1);
        const CglxRouteItemRender *card = panel->pariseList().first();
        QCOMPARE(card->title(), QStringLiteral("最热门参观路线"));
        QCOMPARE(card->stops().size(), 3);
        const QString base = IM::self()->resourceBaseUrl();
        // The same stop that the script describes with a relative icon path, now as the card
        // presents it.
        QCOMPARE(card->stops().at(1)->pName(), QStringLiteral("霸王龙"));
        QCOMPARE(card->stops().at(1)->pIcon(), base + QStringLiteral("media/points/1007.svg"));
        // The most praised route counts praise on its stops.
        QCOMPARE(card->stops().at(0)->praise(), 252);
        QCOMPARE(card->stops().at(2)->praise(), 199);
    }

    void recommendedTab()
    {
        auto panel = openPanel();
        panel->showAll();
        QVERIFY(settled());
        QCOMPARE(count("routes/recommend"), 1);
        QVERIFY(panel->allShown());
        QVERIFY(!panel->pariseShown());
        QVERIFY(!panel->customShown());
        QCOMPARE(panel->allList().size(), 2);
        QCOMPARE(panel->allList().at(0)->title(), QStringLiteral("恐龙与远古海洋"));
        QCOMPARE(panel->allList().at(1)->title(), QStringLiteral("鸟兽的家园"));
        QCOMPARE(panel->allList().at(1)->stops().size(), 2);
        // The reply has praise numbers for these stops too, 85 for the first one, but cards on
        // this tab report -1 instead.
        for (const CglxRouteItemRender *card : panel->allList())
            for (const CglxRouteItemItemRender *stop : card->stops())
                QCOMPARE(stop->praise(), -1);

        // Reopening the tab empties the list before the new answer fills it.
        panel->showAll();
        // Read before the event loop runs, so the list is emptied by the press itself and not by
        // the arriving answer.
        QCOMPARE(panel->allList().size(), 0);
        QVERIFY(settled());
        QCOMPARE(panel->allList().size(), 2);
        // The most-praised list went on living behind its tab.
        QCOMPARE(panel->pariseList().size(), 1);
    }

    void twoQuickPressesOfTheMostPraisedTab()
    {
        // The constructor sends the first request and the press right after it the second, so
        // neither answer has arrived when the other request goes out.
        CglxPanel panel;
        panel.showParise();
        QVERIFY(settled());
        QCOMPARE(count("routes/praise"), 2);
        // The list is emptied when a request is sent and each answer appends its card, so two
        // overlapping requests leave two cards.
        QCOMPARE(panel.pariseList().size(), 2);
    }

    void tabAnswersThatAddNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("alert");
        // An empty route must not add a card without stops.
        QTest::newRow("no stops") << QByteArray(R"({"code":1,"msg":"","result":[]})") << QString();
        QTest::newRow("no result array") << QByteArray(R"({"code":1,"msg":"","result":{}})") << QString();
        // The code is a string here, while the other rows use a number, and both forms have to be
        // understood.
        QTest::newRow("failure") << QByteArray(R"({"code":"0","msg":"暂无路线"})") << "暂无路线";
    }
    void tabAnswersThatAddNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, alert);
        m_public.on("GET", appPath("routes/praise"), FakeAppServer::raw(body));
        m_public.on("GET", appPath("routes/recommend"), FakeAppServer::raw(body));
        AlertRecorder alerts;
        CglxPanel panel;
        panel.showAll();
        QVERIFY(settled());
        QCOMPARE(panel.pariseList().size(), 0);
        QCOMPARE(panel.allList().size(), 0);
        // The constructor and showAll each send a request, so a failing server gives two alerts.
        QCOMPARE(alerts.count(), alert.isEmpty() ? 0 : 2);
    }

    void cardShowsItsRoute_data()
    {
        QTest::addColumn<bool>("praised");
        QTest::addColumn<int>("kind");
        // The most praised route has no id on the server and is sent as -1. A recommended route is
        // sent under its own id, 7 for the first one.
        QTest::newRow("most praised") << true << -1;
        QTest::newRow("recommended") << false << 7;
    }
    void cardShowsItsRoute()
    {
        QFETCH(bool, praised);
        QFETCH(int, kind);
        auto panel = openPanel();
        if (!praised) {
            panel->showAll();
            QVERIFY(settled());
        }
        CglxRouteItemRender *card = praised ? panel->pariseList().first() : panel->allList().first();
        // Created after the cards have arrived, so the log holds just what this press sends.
        BusLog log;
        card->showHandler();
        // The menus are hidden first and the path is shown after that. Create in facility mode
        // sends these two in the opposite order.
        QCOMPARE(log.types, (QStringList{GlobalController::HIDE_ALL_MENU, ShowPathEvent::SHOW_PATH}));
        QCOMPARE(log.paths.first().kind, kind);
        QVERIFY(!log.paths.first().hasHandler);
        // Throws if the event holds another kind of stop list, so the test also fixes which
        // alternative a card sends.
        const auto &sent = std::get<ShowPathEvent::SearchStops>(log.paths.first().stops);
        QVERIFY(sent == card->lineObj()->rooms());
        QCOMPARE(roomsOf(sent), praised ? kPraiseRooms : kRecommended.first().toObject().value("routeRooms").toArray());
        m_public.clear();
    }

    void customTab()
    {
        auto panel = openPanel();
        panel->showCustom();
        // Nobody logged in: the user centre opens, and after a login this
        // menu again.
        IM *im = IM::self();
        QCOMPARE(im->loginPreMenuName(), QStringLiteral("cgls"));
        QCOMPARE(im->curMenuName(), QStringLiteral("xtgl"));
        QCOMPARE(im->curMenuLev(), 2);
        QVERIFY(panel->pariseShown());

        // With a user in place the same press switches tabs. Before the login it left the most
        // praised tab showing.
        logIn();
        panel->showCustom();
        QVERIFY(panel->customShown());
        QVERIFY(!panel->pariseShown());
        QVERIFY(!panel->allShown());
    }

    void sideMenuAndModes()
    {
        auto panel = openPanel();
        panel->toggleMenu();
        QVERIFY(panel->menuShown());
        // The popup opens only when an answer arrives, so the lookup has to settle before the
        // popup is checked.
        lookUp(*panel, QStringLiteral("龙"));
        QVERIFY(panel->popupShown());
        QCOMPARE(panel->popupRows().size(), 3);
        // Hiding the side menu hides the popup.
        panel->toggleMenu();
        QVERIFY(!panel->menuShown());
        QVERIFY(!panel->popupShown());

        panel->toggleMenu();
        panel->ggssHandler();
        QVERIFY(settled());
        QVERIFY(!panel->addBtnShown());
        QVERIFY(panel->popupShown());
        // The facility-mode button hides the popup and empties it.
        panel->ggssMode();
        // Mode 2 is facility mode and mode 1 is build mode. The value is kept in the shared app
        // state, not in the panel.
        QCOMPARE(IM::self()->cglx_route_type(), 2);
        QVERIFY(!panel->popupShown());
        QCOMPARE(panel->popupRows().size(), 0);
        // The build-mode button hides it and brings the add button back.
        lookUp(*panel, QStringLiteral("恐龙"));
        panel->buildMode();
        QCOMPARE(IM::self()->cglx_route_type(), 1);
        QVERIFY(!panel->popupShown());
        // Unlike the facility button, the build button only hides the popup: the three rows from
        // the last lookup are kept.
        QCOMPARE(panel->popupRows().size(), 3);
        QVERIFY(panel->addBtnShown());
    }

    // --- Build mode

    void keywordFieldNotices()
    {
        auto panel = openPanel();
        // Blank text looks nothing up; the keyword goes out trimmed.
        panel->keyTextEdited(QStringLiteral("   "));
        QVERIFY(settled());
        QCOMPARE(count("routes/searchKeyword"), 0);
        QVERIFY(!panel->popupShown());
        lookUp(*panel, QStringLiteral("  霸王 "));
        QCOMPARE(count("routes/searchKeyword"), 1);
        // The server's form decoding leaves the URI layer on the text, so it is removed here
        // before the trimmed keyword is compared.
        QCOMPARE(zv::UriCodec::decodeURI(m_public.requestsTo(appPath("routes/searchKeyword")).last().var("keyword")),
                 QStringLiteral("霸王"));
        QVERIFY(panel->popupShown());
        QCOMPARE(titles(panel->popupRows()), (QStringList{"霸王龙", "看一看学一学：梁龙", "精品典藏：大熊猫"}));

        // The pick's title is written into the field without a lookup; the
        // popup stays open.
        pick(*panel, QStringLiteral("看一看学一学：梁龙"));
        // Settling before the count makes sure that a lookup started by the pick would have
        // reached the server by now.
        QVERIFY(settled());
        QCOMPARE(count("routes/searchKeyword"), 1);
        QCOMPARE(panel->key_txt(), QStringLiteral("看一看学一学：梁龙"));
        QVERIFY(panel->curSelPoint());
        // The pick keeps the whole record, since a route needs its id and type as well as its
        // title.
        QCOMPARE(panel->curSelPoint()->pointId(), 1015);
        QCOMPARE(panel->curSelPoint()->pointType(), 0);
        QVERIFY(panel->popupShown());
        QCOMPARE(panel->isSelCount(), 2);

        // The visitor's next edit looks up again, and drops the pick.
        lookUp(*panel, QStringLiteral("看一看学一学：梁"));
        QCOMPARE(count("routes/searchKeyword"), 2);
        QVERIFY(!panel->curSelPoint());

        // A pick whose title the field already shows leaves the guard open
        // for the visitor's next edit too.
        lookUp(*panel, QStringLiteral("霸王龙"));
        QCOMPARE(count("routes/searchKeyword"), 3);
        pick(*panel, QStringLiteral("霸王龙"));
        QVERIFY(panel->curSelPoint());
        QCOMPARE(panel->isSelCount(), 2);
        lookUp(*panel, QStringLiteral("霸王"));
        QCOMPARE(count("routes/searchKeyword"), 4);

        // Every notice sends its own request; answers replace the rows.
        panel->keyTextEdited(QStringLiteral("霸"));
        panel->keyTextEdited(QStringLiteral("霸王"));
        QVERIFY(settled());
        // Four lookups before plus two overlapping ones make six. The popup still has three rows,
        // because each answer replaces the rows instead of adding to them.
        QCOMPARE(count("routes/searchKeyword"), 6);
        QCOMPARE(panel->popupRows().size(), 3);
    }

    void addButton()
    {
        auto panel = openPanel();
        // Without a pick it does nothing.
        panel->addHandler();
        QVERIFY(panel->addGroup().isEmpty());

        lookUp(*panel, QStringLiteral("龙"));
        pick(*panel, QStringLiteral("霸王龙"));
        panel->addHandler();
        QCOMPARE(panel->key_txt(), QString());
        // Emptying the field looks nothing up; the pick stays, so a second
        // press adds the same stop again.
        panel->addHandler();
        QVERIFY(settled());
        // The one request is the lookup above. Clearing the field from code must not count as an
        // edit by the visitor.
        QCOMPARE(count("routes/searchKeyword"), 1);
        QCOMPARE(stopTitles(panel->addGroup()), (QStringList{"霸王龙", "霸王龙"}));
        // Both entries share one record, so a stop has to be told apart by its entry and not by
        // its record.
        QCOMPARE(panel->addGroup().at(0)->curData(), panel->addGroup().at(1)->curData());

        // Removes only the entry that was pressed; the other one with the same record stays.
        panel->addGroup().at(0)->deleteHandler();
        QCOMPARE(panel->addGroup().size(), 1);
    }

    void buildCreate_data()
    {
        QTest::addColumn<QStringList>("added");      // picks added with the add button
        QTest::addColumn<QString>("lastPick");       // a pick left in the field, or none
        QTest::addColumn<QString>("fieldAfter");     // what the visitor leaves in the field ("" = the pick's title)
        QTest::addColumn<QString>("routs");          // the route text, or none when nothing is sent
        QTest::addColumn<QStringList>("stopsAfter"); // the built stops afterwards
        QTest::newRow("nothing") << QStringList{} << QString() << QString() << QString() << QStringList{};
        // Each stop is written as its type, a comma, its id and a semicolon, so type 8 with id
        // 2003 gives "8,2003;". As no stops were built, the pick also becomes a built stop.
        QTest::newRow("only a pick") << QStringList{} << "精品典藏：大熊猫" << QString() << "8,2003;"
                                     << QStringList{"精品典藏：大熊猫"};
        // The pick is written after the built stops, giving "0,1015;1,1007;8,2003;", but the built
        // list keeps its two entries. Only an empty list takes the pick in.
        QTest::newRow("stops in order, then the pick")
            << QStringList{"看一看学一学：梁龙", "霸王龙"} << "精品典藏：大熊猫" << QString() << "0,1015;1,1007;8,2003;"
            << QStringList{"看一看学一学：梁龙", "霸王龙"};
        // Editing the field after a pick drops the pick, so the route has just the built stop.
        QTest::newRow("a pick the visitor changed is left out")
            << QStringList{"霸王龙"} << "精品典藏：大熊猫" << "精品典藏：大熊" << "1,1007;" << QStringList{"霸王龙"};
        QTest::newRow("the same stop twice") << QStringList{"霸王龙", "霸王龙"} << QString() << QString()
                                             << "1,1007;1,1007;" << QStringList{"霸王龙", "霸王龙"};
    }
    void buildCreate()
    {
        QFETCH(QStringList, added);
        QFETCH(QString, lastPick);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, routs);
        QFETCH(QStringList, stopsAfter);
        logIn();
        auto panel = openPanel();
        for (const QString &title : added) {
            // The server gives the same three rows for any keyword, so each title in the table can
            // be picked after this one lookup.
            lookUp(*panel, QStringLiteral("龙"));
            pick(*panel, title);
            panel->addHandler();
        }
        if (!lastPick.isEmpty()) {
            lookUp(*panel, QStringLiteral("大熊猫"));
            pick(*panel, lastPick);
            if (!fieldAfter.isEmpty())
                lookUp(*panel, fieldAfter);
        }
        BusLog log;
        panel->createHandler();
        QVERIFY(settled());
        // The row without a route text expects no event at all. It has to leave here, because the
        // checks below read the first logged request.
        if (routs.isNull()) {
            QVERIFY(log.types.isEmpty());
            return;
        }
        // A logged-in user's built route is saved, with the panel's list
        // reload as its callback.
        QCOMPARE(log.types, (QStringList{SaveRouteEvent::SAVE_ROUTE_EVENT, ShowPathEvent::SHOW_PATH}));
        // A built route is sent as kind -2.
        QCOMPARE(log.paths.first().kind, -2);
        QVERIFY(log.paths.first().hasHandler);
        QVERIFY(log.paths.first().handler.isLive());
        QCOMPARE(log.routs, QStringList{routs});
        QCOMPARE(stopTitles(panel->addGroup()), stopsAfter);
        QVERIFY(!panel->popupShown());
        // The callback is bound to the panel: once it is dropped, it is void.
        zv::Lifetime::markDropped(panel.get());
        // The log holds a copy of the handler, and that copy goes void too, since every copy
        // depends on the same owner.
        QVERIFY(!log.paths.first().handler.isLive());
    }

    void buildCreateWithoutLogin()
    {
        TopUiView top;
        // The top bar owns the panel and drops it when another menu opens, so the test follows it
        // with a QPointer instead of a plain pointer.
        QPointer<CglxPanel> panel = openThroughTopBar(top);
        QVERIFY(panel);
        QCOMPARE(top.view_cglx.data(), panel.data());
        IM *im = IM::self();
        lookUp(*panel, QStringLiteral("龙"));
        pick(*panel, QStringLiteral("霸王龙"));
        panel->addHandler();

        BusLog log;
        panel->createHandler();
        QVERIFY(log.types.isEmpty());
        QCOMPARE(im->loginPreMenuName(), QStringLiteral("cgls"));
        QCOMPARE(im->curMenuName(), QStringLiteral("xtgl"));
        QCOMPARE(im->curMenuLev(), 2);
        // The create button only changes the menu name and level in the shared state. The panels
        // are exchanged by this call.
        QVERIFY(qobject_cast<XtglPanel *>(top.openPanel()));
        // The routes menu was dropped and goes once the event loop turns.
        QTRY_VERIFY(!panel);
    }

    // The route being built survives the login detour, from the create
    // button or the custom tab: the reopened menu shows the built stops with
    // their fields' texts, the keyword field with its pick, and the side
    // menu, and the restore itself looks nothing up.
    void buildSurvivesTheLoginDetour_data()
    {
        // The rows differ in both ways out of the menu and in what the keyword field holds, so the
        // field is restored once with a pick and once without.
        QTest::addColumn<bool>("fromCreate");
        QTest::addColumn<bool>("pickKeyword");
        QTest::newRow("create, a pick in the field") << true << true;
        QTest::newRow("custom tab, typed text in the field") << false << false;
    }
    void buildSurvivesTheLoginDetour()
    {
        QFETCH(bool, fromCreate);
        QFETCH(bool, pickKeyword);
        TopUiView top;
        QPointer<CglxPanel> panel = openThroughTopBar(top);
        QVERIFY(panel);
        IM *im = IM::self();
        panel->toggleMenu();
        addStop(*panel, QStringLiteral("龙"), QStringLiteral("霸王龙"));
        addStop(*panel, QStringLiteral("梁龙"), QStringLiteral("看一看学一学：梁龙"));
        // The visitor retypes the second stop's field, then the keyword.
        panel->addGroup().last()->textEdited(QStringLiteral("梁龙化石"));
        QVERIFY(settled());
        lookUp(*panel, QStringLiteral("熊猫"));
        if (pickKeyword)
            pick(*panel, QStringLiteral("精品典藏：大熊猫"));
        const QString keyword = pickKeyword ? QStringLiteral("精品典藏：大熊猫") : QStringLiteral("熊猫");
        // Holding the shared pointers keeps the records alive after the old panel is gone, so the
        // new panel can be checked for the very same ones.
        const std::shared_ptr<SearchItemVO> picked = panel->curSelPoint();
        QCOMPARE(static_cast<bool>(picked), pickKeyword);
        const QList<std::shared_ptr<SearchItemVO>> points{panel->addGroup().first()->curData(),
                                                          panel->addGroup().last()->curData()};

        if (fromCreate)
            panel->createHandler();
        else
            panel->showCustom();
        QCOMPARE(im->curMenuName(), IM::Menu_xtgl);
        auto *xtgl = qobject_cast<XtglPanel *>(top.openPanel());
        QVERIFY(xtgl);
        // The old panel has to be gone before the menu opens again, so whatever the new one shows
        // must have been stored outside it.
        QTRY_VERIFY(!panel);

        // A login through the user centre opens the routes menu again.
        logIn();
        // Ends the detour: the user centre goes back to the menu noted as loginPreMenuName when
        // the visitor was sent away.
        xtgl->regOkHanlder();
        QCOMPARE(im->curMenuName(), IM::Menu_cgls);
        panel = qobject_cast<CglxPanel *>(top.openPanel());
        QVERIFY(panel);
        QVERIFY(settled());
        const int lookups = count("routes/searchKeyword");
        // The second stop shows the retyped text while its record is still the one picked earlier,
        // so the two have to be stored separately.
        QCOMPARE(stopTitles(panel->addGroup()), (QStringList{"霸王龙", "梁龙化石"}));
        QCOMPARE(panel->addGroup().first()->curData(), points.first());
        QCOMPARE(panel->addGroup().last()->curData(), points.last());
        QCOMPARE(panel->key_txt(), keyword);
        QCOMPARE(panel->curSelPoint(), picked);
        QVERIFY(panel->menuShown());
        QVERIFY(!panel->popupShown());
        QCOMPARE(count("routes/searchKeyword"), lookups);
        // The stored route is used up by the restore, so it is not there to be put back a second
        // time.
        QVERIFY(im->cglxDraft().isEmpty());

        // The restored route is the panel's own: the next edit looks up, and
        // the built stops go into the route.
        lookUp(*panel, QStringLiteral("龙"));
        QCOMPARE(count("routes/searchKeyword"), lookups + 1);
        QVERIFY(panel->popupShown());
        panel->addGroup().first()->deleteHandler();
        QCOMPARE(stopTitles(panel->addGroup()), QStringList{"梁龙化石"});
    }

    void editingABuiltStop()
    {
        auto panel = openPanel();
        addStop(*panel, QStringLiteral("龙"), QStringLiteral("霸王龙"));
        addStop(*panel, QStringLiteral("梁龙"), QStringLiteral("看一看学一学：梁龙"));
        CglxCreateItemRender *first = panel->addGroup().first();

        // Blank text looks nothing up.
        first->textEdited(QStringLiteral(" "));
        QVERIFY(settled());
        // The two lookups come from the two addStop calls, so the blank edit sent none.
        QCOMPARE(count("routes/searchKeyword"), 2);
        QVERIFY(!panel->isEdit());

        first->textEdited(QStringLiteral(" 熊猫 "));
        QVERIFY(settled());
        QCOMPARE(count("routes/searchKeyword"), 3);
        QCOMPARE(zv::UriCodec::decodeURI(m_public.requestsTo(appPath("routes/searchKeyword")).last().var("keyword")),
                 QStringLiteral("熊猫"));
        QVERIFY(panel->isEdit());
        // The panel remembers which stop asked for the suggestions, and the next pick goes there.
        QCOMPARE(panel->curEditItem(), first);
        QVERIFY(panel->popupShown());

        // The pick replaces the edited stop; the keyword field stays.
        pick(*panel, QStringLiteral("精品典藏：大熊猫"));
        QVERIFY(settled());
        // The entry stays in its place and gets another record, so the order of the route is kept.
        QCOMPARE(first->curData()->pointId(), 2003);
        QCOMPARE(first->txt(), QStringLiteral("精品典藏：大熊猫"));
        QCOMPARE(panel->key_txt(), QString());
        QVERIFY(!panel->curSelPoint());
        QVERIFY(panel->popupShown());
        QCOMPARE(count("routes/searchKeyword"), 3);
        QCOMPARE(stopTitles(panel->addGroup()), (QStringList{"精品典藏：大熊猫", "看一看学一学：梁龙"}));

        // Typing into the keyword field answers the field again.
        lookUp(*panel, QStringLiteral("龙"));
        // A lookup from the keyword field takes the target back from the stop. The next pick then
        // fills the field and leaves the stop at 2003.
        QVERIFY(!panel->isEdit());
        QVERIFY(!panel->curEditItem());
        pick(*panel, QStringLiteral("霸王龙"));
        QCOMPARE(first->curData()->pointId(), 2003);
        QCOMPARE(panel->key_txt(), QStringLiteral("霸王龙"));

        // A stop deleted while being edited takes no pick.
        first->textEdited(QStringLiteral("熊猫"));
        QVERIFY(settled());
        first->deleteHandler();
        // Deleting the entry also clears the edit target. Otherwise the pick below would go to a
        // stop that is no longer in the list.
        QVERIFY(!panel->curEditItem());
        pick(*panel, QStringLiteral("霸王龙"));
        QCOMPARE(stopTitles(panel->addGroup()), QStringList{"看一看学一学：梁龙"});
    }

    // --- Facility mode

    void facilityList_data()
    {
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QStringList>("rows");
        // Without a position the whole list of the shown floor comes at once, so no more row is
        // needed.
        QTest::newRow("before any datagram") << false << QStringList{"卫生间", "咖啡厅", "母婴室"};
        // The server sends two rows here; the panel adds the third, which leads on to the shown
        // floor's list.
        QTest::newRow("near the visitor") << true << QStringList{"卫生间", "服务台", "更多。。。"};
    }
    void facilityList()
    {
        QFETCH(bool, placed);
        QFETCH(QStringList, rows);
        IM::self()->setCglx_route_type(2);
        IM::self()->setCurShowFloorCode(2);
        // The visitor stands on floor 1 while floor 2 is shown, so the floor code in the request
        // tells which one was asked for.
        if (placed)
            placeVisitor(3000, 1500, 1);
        auto panel = openPanel();
        panel->ggssHandler();
        QVERIFY(settled());
        QCOMPARE(titles(panel->popupRows()), rows);
        const FakeAppServer::Request sent = m_public.requestsTo(appPath("routes/publics")).last();
        QCOMPARE(sent.var("fCode"), placed ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(sent.has("x"), placed);
        // Pressing the button again shows the same list, not a longer one.
        panel->ggssHandler();
        QVERIFY(settled());
        // The facility button has to start from an empty popup, since answers of this kind are
        // appended. Without that the second press would double the rows.
        QCOMPARE(titles(panel->popupRows()), rows);
        if (!placed)
            return;

        // The more row gives way to the shown floor's facilities.
        const SearchItemVO *more = panel->popupRows().last()->curData().get();
        // Id and type are both -1, which no scripted facility has, so the more row can be told
        // from a real target. The raw pointer is used only before the pick, which removes the row.
        QCOMPARE(more->pointId(), -1);
        QCOMPARE(more->pointType(), -1);
        pick(*panel, QStringLiteral("更多。。。"));
        QVERIFY(settled());
        const FakeAppServer::Request other = m_public.requestsTo(appPath("routes/publics")).last();
        QCOMPARE(other.var("fCode"), QStringLiteral("2"));
        QVERIFY(!other.has("x"));
        // The more row is taken out and the three rows of the floor follow the two nearby ones,
        // which makes five. 卫生间 appears twice, as two different places.
        QCOMPARE(titles(panel->popupRows()), (QStringList{"卫生间", "服务台", "卫生间", "咖啡厅", "母婴室"}));
        QVERIFY(panel->popupShown());
        // Picking the more row only loads rows. It must not become the target, so the prompt is
        // unchanged.
        QCOMPARE(panel->next_txt(), QStringLiteral("下一个目标"));
    }

    void facilityTargetAndCreate()
    {
        IM::self()->setCglx_route_type(2);
        auto panel = openPanel();
        // The target text starts at a lower opacity and goes to 1.0 once a facility is picked.
        QCOMPARE(panel->next_alpha(), CglxPanel::NEXT_ALPHA_START);

        // Before a pick, create opens the facility list.
        BusLog log;
        // Without a target, create acts like the facility button: it asks for the list, opens the
        // popup and sends no path.
        panel->createHandler();
        QVERIFY(settled());
        QCOMPARE(count("routes/publics"), 1);
        QVERIFY(log.types.isEmpty());
        QVERIFY(panel->popupShown());
        QVERIFY(!panel->addBtnShown());

        pick(*panel, QStringLiteral("咖啡厅"));
        QCOMPARE(panel->next_txt(), QStringLiteral("咖啡厅"));
        QCOMPARE(panel->next_alpha(), 1.0);
        QVERIFY(panel->curGgss());
        QCOMPARE(panel->curGgss()->pointId(), 9202);
        QCOMPARE(panel->curGgss()->pointType(), 6);
        QVERIFY(!panel->popupShown());

        // Scripted before the press, because showing the path makes the controller send a real
        // request to this address.
        m_public.on("GET", appPath("routes/pathfinding"), FakeAppServer::ok(QJsonArray{}));
        panel->createHandler();
        QCOMPARE(log.types, (QStringList{ShowPathEvent::SHOW_PATH, GlobalController::HIDE_ALL_MENU}));
        // A facility target is sent as kind -3 and without a handler, as nothing is saved for it.
        QCOMPARE(log.paths.first().kind, -3);
        QVERIFY(!log.paths.first().hasHandler);
        const auto stops = std::get<ShowPathEvent::SearchStops>(log.paths.first().stops);
        QCOMPARE(stops.size(), 1);
        // The event carries the very record that was picked, so its id and type reach the request
        // below unchanged.
        QCOMPARE(stops.first(), panel->curGgss());
        QVERIFY(!panel->popupShown());
        QVERIFY(settled());
        // The target arrives as type 6 and cid 9202, its own type and id.
        const FakeAppServer::Request path = m_public.requestsTo(appPath("routes/pathfinding")).last();
        QCOMPARE(path.var("type"), QStringLiteral("6"));
        QCOMPARE(path.var("cid"), QStringLiteral("9202"));
    }

    // --- The lists as the skins see them

    // Each list is a model of its entries, in order, under the one role
    // "modelData", and tells its count.
    void listsAreModelsOfTheirEntries()
    {
        logIn();
        auto panel = openPanel();
        panel->showAll();
        QVERIFY(settled());
        lookUp(*panel, QStringLiteral("龙"));
        pick(*panel, QStringLiteral("霸王龙"));
        panel->addHandler();
        // This card and the stop added above make sure that none of the five lists is empty.
        const CglxRouteItemRender *card = panel->allList().at(1);
        // The lists are read by property name, as the skins do, so a renamed or missing property
        // fails here.
        const QList<std::pair<const QObject *, QByteArray>> lists{
            {panel.get(), "pariseList"}, {panel.get(), "allList"}, {panel.get(), "addGroup"},
            {panel.get(), "popupRows"}, {card, "stops"}};
        // Brings the differently typed lists to one common type, so a single loop can compare them
        // all.
        const auto objects = [](const auto &list) { return QList<QObject *>(list.begin(), list.end()); };
        const QList<QList<QObject *>> entries{objects(panel->pariseList()), objects(panel->allList()),
                                              objects(panel->addGroup()), objects(panel->popupRows()),
                                              objects(card->stops())};
        for (int l = 0; l < lists.size(); ++l) {
            const QByteArray name = lists[l].second;
            auto *model = qobject_cast<ObjectListModel *>(lists[l].first->property(name).value<QObject *>());
            QVERIFY2(model, name.constData());
            const QHash<int, QByteArray> roles = model->roleNames();
            QCOMPARE(roles.values(), QList<QByteArray>{"modelData"});
            // An empty list would pass the row checks below without comparing anything.
            QVERIFY2(!entries[l].isEmpty(), name.constData());
            QCOMPARE(model->rowCount(), entries[l].size());
            QCOMPARE(model->property("count").toInt(), entries[l].size());
            // Compares the object pointers, so the model must hand out the panel's own entries in
            // the same order.
            for (int i = 0; i < entries[l].size(); ++i)
                QCOMPARE(model->data(model->index(i), roles.keys().first()).value<QObject *>(), entries[l][i]);
        }
    }

    void listModelChanges()
    {
        // Tested without a panel, so each change of the list can be matched with its signals.
        ObjectList<QObject> list;
        QSignalSpy counts(&list, &ObjectListModel::countChanged);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        // Lives on the stack, so the list must give it back without deleting it. The other entry
        // is on the heap because the test deletes it.
        QObject kept;
        auto *gone = new QObject;
        list.append(&kept);
        list.append(gone);
        QCOMPARE(counts.count(), 2);
        // An entry deleted elsewhere stays in its row and reads as nothing.
        delete gone;
        QCOMPARE(list.count(), 2);
        // The row is kept and only reported as changed. Removing it would shift the indexes of the
        // rows after it.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<QModelIndex>().row(), 1);
        QVERIFY(!list.data(list.index(1), Qt::UserRole).value<QObject *>());
        QCOMPARE(list.items(), (QList<QObject *>{&kept, nullptr}));
        // The emptied row can be removed by its index like any other.
        list.removeAt(1);
        // An index past the end is ignored: the list stays as it is and no count signal is sent.
        list.removeAt(5);
        QCOMPARE(list.items(), QList<QObject *>{&kept});
        QCOMPARE(list.indexOf(&kept), 0);
        // Hands the entries over to the caller and leaves the list empty.
        QCOMPARE(list.takeAll(), QList<QObject *>{&kept});
        list.clear();
        // Two appends, one removal and takeAll make four. The removal past the end and clearing an
        // empty list add none.
        QCOMPARE(counts.count(), 4);
        QVERIFY(!list.get(0));
    }

    // --- Lifetime

    void droppedPanelReactsToNothing()
    {
        // Made on the heap, since dropping the panel leads to its deletion, which would be wrong
        // for a stack object.
        auto *panel = new CglxPanel;
        // The panel may go at any turn of the event loop, and the QPointer is what tells whether
        // it still exists.
        QPointer<CglxPanel> alive = panel;
        QVERIFY(settled());
        panel->keyTextEdited(QStringLiteral("龙"));
        zv::Lifetime::drop(panel);
        // Its pending answer and the bus's picks are dropped.
        QVERIFY(settled());
        auto hit = zv::makeRecord<SearchItemVO>();
        hit->setPointTitle(QStringLiteral("霸王龙"));
        AddSearchPointEvent event(AddSearchPointEvent::ADD_SEARCH_POINT, hit);
        event.dispatch();
        // The wait above runs the event loop, so the panel may already be deleted. Its state is
        // read only if it still exists.
        if (alive) {
            QVERIFY(alive->popupRows().isEmpty());
            QCOMPARE(alive->key_txt(), QStringLiteral("龙"));
        }
        // Being deaf is not enough: a dropped panel also has to be deleted in the end.
        QTRY_VERIFY(!alive);
    }

    void suggestionRowPicks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("event");
        // The record's type alone decides which event the click sends. Type -2 goes out as an
        // exhibit pick, while a stop and the more row share the other event.
        QTest::newRow("route stop") << 1 << AddSearchPointEvent::ADD_SEARCH_POINT;
        QTest::newRow("exhibit") << -2 << AddSearchPointEvent::SHOW_SELECT_YHSS_LIST_ITEM;
        QTest::newRow("more row") << -1 << AddSearchPointEvent::ADD_SEARCH_POINT;
    }
    void suggestionRowPicks()
    {
        QFETCH(int, type);
        QFETCH(QString, event);
        auto hit = zv::makeRecord<SearchItemVO>();
        hit->setPointType(type);
        CglxKeyItemRender rowView(hit);
        QObject context;
        QStringList seen;
        std::shared_ptr<SearchItemVO> carried;
        // Listens to both types, so a click that sends the wrong event, or both of them, shows up
        // in the list.
        for (const QString &t : {AddSearchPointEvent::ADD_SEARCH_POINT, AddSearchPointEvent::SHOW_SELECT_YHSS_LIST_ITEM})
            EventBus::instance().listen(t, &context, [&](BusEvent &e) {
                seen << e.type;
                carried = static_cast<AddSearchPointEvent &>(e).point;
            });
        rowView.clickHandler();
        QCOMPARE(seen, QStringList{event});
        // The event has to carry the row's own record and not a copy, as panels compare and keep
        // these pointers.
        QCOMPARE(carried, hit);
    }
};

QTEST_MAIN(CglxTest)
#include "tst_cglx.moc"
