/*
 * Checks the user centre and the saved routes from a panel's action down to the HTTP request and
 * back. Panels and tests dispatch bus events, the command table in Fixture turns them into
 * requests to a local FakeAppServer, and the answers end up in the lists and counts of the IM
 * singleton, which the tests compare with the recorded requests and alerts. A test registers its
 * answers by method and path, makes a Fixture before a panel because opening a panel can already
 * send requests, and waits for the answers before it looks. The two servers run for the whole
 * program and IM is shared, so init() clears them before each test.
 */
#include "ZodavIzarevOdu.h"
#include "commands/GetSaveRoutsCommand.h"
#include "commands/xtgl/DelPostAndReplyCommand.h"
#include "commands/xtgl/XtglGetMyGameCommand.h"
#include "commands/xtgl/XtglGetMyQuestionCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/GetSaveRoutsEvent.h"
#include "controll/event/SaveRouteEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "controll/event/xtgl/DelPostAndReplyEvent.h"
#include "controll/event/xtgl/UserTourManagerEvent.h"
#include "support/AlertRecorder.h"
#include "support/Doubles.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/AccountStore.h"
#include "tools/Clock.h"
#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "view/itemRender/CglxRouteItemItemRender.h"
#include "view/itemRender/RouteItemRender.h"
#include "view/menuView/CglxPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/GameTaskVO.h"
#include "vo/RecordList.h"
#include "vo/RoutsItemVO.h"
#include "vo/RoutsVO.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"
#include "vo/xtgl/XtglBackVO.h"
#include "vo/xtgl/XtglGameTypeVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Used in two ways: GET loads the tours of a day, POST records a visit.
const QString kTours = QStringLiteral("/museum/app/museum/accounts/tours");
const QString kPosts = QStringLiteral("/museum/app/community/posts");
const QString kComments = QStringLiteral("/museum/app/community/replys");
const QString kGames = QStringLiteral("/museum/app/museum/games/statistical");
// The booking list of the kind that curYycxType holds: films at first.
const QString kFilms = QStringLiteral("/museum/web/book/films/findFilmList");
// The root of four requests: GET on it works out a route to show, POST on it saves one, GET on
// /userlist/ and the user id lists the saved ones, and POST on / and a route id deletes one.
const QString kRouteBase = QStringLiteral("/museum/app/museum/routes/customroute");

QString routeList(int uid)
{
    return kRouteBase + QStringLiteral("/userlist/%1").arg(uid);
}

// A bare array, unlike the posts and comments, which come as an object with the rows under "data".
QJsonArray tourRows()
{
    return {QJsonObject{{"id", 1001}, {"name", "地球的诞生"}, {"time", "10:20:00"}, {"titlePic", "a.svg"}, {"type", "标本"}},
            QJsonObject{{"id", 1002}, {"name", "生命之树"}, {"time", "09:00:00"}, {"titlePic", "b.svg"}, {"type", "看一看"}}};
}

// The two types lead to different places: type 3 opens section 2 and type 1 opens section 0. The
// row with id 11 is the one that the deletion tests remove.
QJsonObject postRows()
{
    return {{"data", QJsonArray{QJsonObject{{"id", 31}, {"type", 3}, {"title", "始祖鸟"}, {"postContent", "请教"}},
                                QJsonObject{{"id", 11}, {"type", 1}, {"title", "化石"}}}}};
}

// A comment has two numbers, and they serve different ends: replyId goes into the path that
// deletes it, while id can become the post to open. For the second row these are 8 and 301.
QJsonObject commentRows()
{
    return {{"data", QJsonArray{QJsonObject{{"id", 501}, {"replyId", 7}, {"type", 1}, {"content", "算我一个"}},
                                QJsonObject{{"id", 301}, {"replyId", 8}, {"type", 3}, {"content", "谢谢"}},
                                QJsonObject{{"id", 10001}, {"replyId", 9}, {"type", 5}, {"content", "好"}}}}};
}

// The times are in milliseconds. The second task has no "champion" and the second game type has no
// "gameTasks", which covers the missing value and the missing list.
QJsonArray gameRows()
{
    return {QJsonObject{{"id", 4}, {"title", "恐龙寻宝"},
                        {"gameTasks", QJsonArray{QJsonObject{{"id", 41}, {"title", "霸王龙"}, {"usedTime", 61000}, {"champion", 59999}},
                                                 QJsonObject{{"id", 42}, {"title", "三角龙"}, {"usedTime", 3725000}}}}},
            QJsonObject{{"id", 9}, {"title", "海洋探秘"}}};
}

QJsonObject savedRoute(int id, const QString &title, const QJsonValue &stops = QJsonArray{})
{
    QJsonObject route{{"id", id}, {"title", title}, {"createDate", "2026-05-01"}};
    // An undefined value leaves the key out of the JSON altogether, which is a different case from
    // the empty array of the default.
    if (!stops.isUndefined())
        route.insert("list", stops);
    return route;
}

QJsonObject savedStop(int type, int id, const QString &name)
{
    return {{"name", name}, {"titlePic", "p.svg"}, {"sequence", 1}, {"entityId", id}, {"entityType", type}};
}

std::shared_ptr<UserVO> makeUser(int uid)
{
    auto user = zv::makeRecord<UserVO>();
    user->setUid(uid);
    user->setAccount(QStringLiteral("visitor_%1").arg(uid));
    user->setPwd(QStringLiteral("5ebe2294ecd0e0f08eab7690d2a6ee69"));
    return user;
}

// The device, the store and the command table of one test, and a user.
struct Fixture
{
    // Members are destroyed in reverse order: alerts and controller first, then the store, then
    // the device whose platform opened it. Keep this order when adding a member that uses another
    // one.
    TestPlatform device;
    std::unique_ptr<LocalStore> store;
    // The tests also pass it as the owner of their own bus listeners.
    GlobalController controller;
    AlertRecorder alerts;

    Fixture()
    {
        Platform::setCurrent(device.platform.get());
        // The store is opened through the device, so the device has to come first. IM gets a bare
        // pointer; the Fixture stays the owner.
        store = device.platform->openStore(ZodavIzarevOdu::STORE_NAME);
        IM::self()->setSo(store.get());
        // The address that a visit record must carry in its "mac" field.
        IM::self()->setHost_mac(QStringLiteral("00:11:22:33:44:55"));
    }
    // Takes the bare pointers out of IM and Platform before the members they point to are
    // destroyed.
    ~Fixture()
    {
        IM::self()->setSo(nullptr);
        Platform::setCurrent(nullptr);
    }
    // Sets the user without a login request, so the servers record just what the test itself sets
    // off. An open panel is not told; a test that needs this calls regOkHanlder(). A second call
    // with another uid replaces the user.
    std::shared_ptr<UserVO> logIn(int uid = 7)
    {
        auto user = makeUser(uid);
        IM::self()->setUserVO(user);
        zv::account::storeUser(*user);
        return user;
    }
    // Waits until the command table has no request under way. Tests need this before they check
    // that something did not happen, since an answer still on its way would go unnoticed.
    bool idle() const { return zvtest::waitForRequestsIdle(&controller); }
};

// Reads one text from every record of a list through a pointer to its getter, from which T is
// deduced: &XtglBackVO::name gives the names of the tours.
template <typename T>
QStringList texts(const std::shared_ptr<RecordList> &list, QString (T::*field)() const)
{
    QStringList out;
    // The list is tested in the loop condition, so a null list gives an empty result and the
    // comparison fails with a readable difference instead of a crash.
    for (int i = 0; list && i < list->count(); ++i)
        out << (list->itemAt<T>(i).get()->*field)();
    return out;
}

QStringList cardTitles(const QList<RouteItemRender *> &cards)
{
    QStringList out;
    for (const RouteItemRender *card : cards)
        out << card->title();
    return out;
}

} // namespace

class UserCentreTest : public QObject
{
    Q_OBJECT
private:
    // Plays the public server, and m_inHouse the one inside the house. Which of them a request
    // reaches depends on IM's current server.
    FakeAppServer m_server;
    FakeAppServer m_inHouse;

    int count(const QString &path) const { return int(m_server.requestsTo(path).size()); }
    // The list answers of a logged-in user centre.
    void answerLists(int uid = 7)
    {
        // No answer is set for the booking list, kFilms, and listsLoaded() does not look at it
        // either.
        m_server.on("GET", kTours, FakeAppServer::ok(tourRows()));
        m_server.on("GET", kPosts, FakeAppServer::ok(postRows()));
        m_server.on("GET", kComments, FakeAppServer::ok(commentRows()));
        m_server.on("GET", kGames, FakeAppServer::ok(gameRows()));
        // Both routes carry the same percent-encoded name 我的路线. The cards decode it and add their
        // position, which gives 我的路线1 and 我的路线2.
        m_server.on("GET", routeList(uid),
                    FakeAppServer::ok(QJsonArray{savedRoute(5, "%E6%88%91%E7%9A%84%E8%B7%AF%E7%BA%BF",
                                                            QJsonArray{savedStop(1, 1001, "地球的诞生")}),
                                                 savedRoute(6, "%E6%88%91%E7%9A%84%E8%B7%AF%E7%BA%BF")}));
    }
    bool listsLoaded() const
    {
        // The numbers match the rows above: 2 tours, 2 posts, 3 comments and 2 routes, so a change
        // there needs one here. The pointers to the post and comment lists are tested first,
        // because this is polled before the answers are in.
        IM *im = IM::self();
        return im->xtglBackNum() == 2 && im->xtglQuesList() && im->xtglQuesList()->count() == 2 && im->xtglPinLunList()
               && im->xtglPinLunList()->count() == 3 && im->xtglGameNum() == 2 && im->xtglLuXianNum() == 2;
    }

private slots:
    void initTestCase()
    {
        // Listening starts once for the whole run; the tests just change the answers.
        QVERIFY(m_server.listen(zvtest::publicAddress()));
        QVERIFY(m_inHouse.listen(zvtest::inHouseAddress()));
    }
    void init()
    {
        zvtest::resetApp();
        // Removes the answers and the recorded requests of the previous test, as the checks count
        // requests from zero.
        m_server.clear();
        m_inHouse.clear();
    }

    // --- Opening: six requests in order, once; none logged out or on a login return

    void loggedInOpeningSendsTheSixRequestsOnce()
    {
        Fixture f;
        f.logIn();
        answerLists();
        QStringList sent;
        // The order in which the opening has to send its events; the comparison below covers order
        // and number.
        const QStringList types = {UserTourManagerEvent::USER_TOUR_MANAGER, GetSaveRoutsEvent::GET_SAVE_ROUTS_EVENT,
                                   GlobalController::XTGL_GET_MY_QUESTION, GlobalController::XTGL_GET_MY_PINLUN,
                                   GlobalController::XTGL_GET_MY_GAME, GlobalController::GET_YYCX_LSIT};
        // The type is captured by value because the loop variable ends with each turn, while sent
        // is captured by reference so that all six listeners fill the same list.
        for (const QString &type : types)
            EventBus::instance().listen(type, &f.controller, [&sent, type](BusEvent &) { sent << type; });
        XtglPanel panel;
        // No waiting is needed here: the events are dispatched inside the panel's constructor.
        QCOMPARE(sent, types);
        QVERIFY(IM::self()->showXtgl_userinfo());
        QVERIFY(f.idle());
        for (const QString &path : {kTours, kPosts, kComments, kGames, routeList(7), kFilms})
            QCOMPARE(count(path), 1);
        // Together with the count of 1 for each path above, the total of 6 rules out a request to
        // some other path.
        QCOMPARE(m_server.requests().size(), 6);
        QVERIFY(listsLoaded());
        QCOMPARE(m_server.requestsTo(kPosts).first().var("userId"), QStringLiteral("7"));
    }

    void noListRequest_data()
    {
        QTest::addColumn<QString>("waiting"); // the menu that asked for the login; "-": nobody logs in
        QTest::newRow("logged out") << "-";
        QTest::newRow("login return to the booking menu") << "yycx";
        QTest::newRow("login return to the routes menu") << "cgls";
    }
    void noListRequest()
    {
        QFETCH(QString, waiting);
        Fixture f;
        // The answers are there although no request may come, so a list that was loaded by mistake
        // would not end in an error first.
        answerLists();
        XtglPanel panel;
        QVERIFY(!IM::self()->showXtgl_userinfo());
        QVERIFY(panel.showLogin());
        if (waiting != "-") {
            // Must be set before regOkHanlder() runs: a waiting menu makes the panel go back there
            // and skip its own lists.
            IM::self()->setLoginPreMenuName(waiting);
            f.logIn();
            panel.regOkHanlder();
            QCOMPARE(IM::self()->curMenuName(), waiting);
            QCOMPARE(IM::self()->curMenuLev(), 2);
        }
        QVERIFY(f.idle());
        QVERIFY(m_server.requests().isEmpty());
    }

    void loginWithoutWaitingMenuLoadsOnce()
    {
        Fixture f;
        answerLists();
        XtglPanel panel;
        f.logIn();
        panel.regOkHanlder();
        QVERIFY(f.idle());
        // The panel was opened logged out and sent nothing, so the 6 are those of the login. With
        // no menu waiting, regOkHanlder() loads the lists as an opening with a user does.
        QCOMPARE(m_server.requests().size(), 6);
        QCOMPARE(count(kFilms), 1);
        QVERIFY(listsLoaded());
    }

    // --- The tabs' lists and counts

    void listsAndCounts()
    {
        Fixture f;
        f.logIn();
        answerLists();
        XtglPanel panel;
        // Polls while the event loop runs, because the answers arrive one by one.
        QTRY_VERIFY(listsLoaded());
        IM *im = IM::self();
        QCOMPARE(texts(im->xtglBackList(), &XtglBackVO::name), (QStringList{"地球的诞生", "生命之树"}));
        QCOMPARE(texts(im->xtglBackList(), &XtglBackVO::type), (QStringList{"标本", "看一看"}));
        QCOMPARE(texts(im->xtglQuesList(), &HdsqGrupContentVO::title), (QStringList{"始祖鸟", "化石"}));
        QCOMPARE(texts(im->xtglPinLunList(), &HdsqGrupContentVO::content), (QStringList{"算我一个", "谢谢", "好"}));
        // The second row has id 301 and replyId 8. Mixing up the two would send the delete to the
        // wrong comment.
        QCOMPARE(im->xtglPinLunList()->itemAt<HdsqGrupContentVO>(1)->replyId(), 8);
        QCOMPARE(cardTitles(panel.routeCards()), (QStringList{"我的路线1", "我的路线2"}));
        // The first game type is preselected with its results.
        QCOMPARE(im->curXtglGameSelectType(), 4);
        QCOMPARE(texts(im->xtglGameTypeList(), &XtglGameTypeVO::title), (QStringList{"恐龙寻宝", "海洋探秘"}));
        // 61000 ms are 61 s, so 1 minute and 1 second. 3725000 ms are 3725 s: 3600 for the hour,
        // 120 for 2 minutes and 5 left over.
        QCOMPARE(texts(im->xtglGameList(), &GameTaskVO::usedTime), (QStringList{"1分1秒", "1小时2分5秒"}));
        // 59999 ms are cut down to 59 s, not rounded up to a minute. The task without a champion
        // reads as 0 seconds.
        QCOMPARE(texts(im->xtglGameList(), &GameTaskVO::champion), (QStringList{"59秒", "0秒"}));
        // Tapping the second type shows its results: it has none.
        panel.selectGameType(9);
        QCOMPARE(im->curXtglGameSelectType(), 9);
        QCOMPARE(im->xtglGameList()->count(), 0);
        panel.selectGameType(4);
        QCOMPARE(im->xtglGameList()->count(), 2);
        // The count does not follow the selected type: it is 2 here, as it was after loading.
        QCOMPARE(im->xtglGameNum(), 2);

        // The tab outlives the panel.
        panel.showUserInfo(3);
        // Of the two calls just the first is remembered: after the 6 the field still holds 3.
        panel.showUserInfo(6);
        QCOMPARE(im->curSelXtgl(), 3);
    }

    void emptyAnswers_data()
    {
        QTest::addColumn<QJsonValue>("result");
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
        QTest::newRow("empty array") << QJsonValue(QJsonArray{});
        QTest::newRow("object without data") << QJsonValue(QJsonObject{{"other", 1}});
    }
    void emptyAnswers()
    {
        QFETCH(QJsonValue, result);
        Fixture f;
        f.logIn();
        for (const QString &path : {kTours, kPosts, kComments, kGames, routeList(7)})
            m_server.on("GET", path, FakeAppServer::ok(result));
        IM *im = IM::self();
        // The counts start at 5, so a 0 afterwards shows that the empty answer was written and is
        // not merely a value that was never set.
        im->setXtglBackNum(5);
        im->setXtglGameNum(5);
        im->setXtglLuXianNum(5);
        XtglPanel panel;
        QVERIFY(f.idle());
        QCOMPARE(im->xtglBackNum(), 0);
        // Calling count() directly also requires that an empty answer leaves an empty list in IM
        // and not a null pointer.
        QCOMPARE(im->xtglBackList()->count(), 0);
        QCOMPARE(im->xtglQuesList()->count(), 0);
        QCOMPARE(im->xtglPinLunList()->count(), 0);
        QCOMPARE(im->xtglGameTypeList()->count(), 0);
        QCOMPARE(im->xtglGameList()->count(), 0);
        QCOMPARE(im->xtglGameNum(), 0);
        QCOMPARE(im->xtglLuXianNum(), 0);
        QVERIFY(panel.routeCards().isEmpty());
    }

    void refusedListKeepsItsContent()
    {
        Fixture f;
        f.logIn();
        answerLists();
        {
            // The first panel lives just for this block. Its lists stay in IM, and the second
            // opening finds them there.
            XtglPanel first;
            QTRY_VERIFY(listsLoaded());
        }
        const auto posts = IM::self()->xtglQuesList();
        // Replaces the answer for the posts alone; the other lists load as before.
        m_server.on("GET", kPosts, FakeAppServer::fail("忙"));
        XtglPanel again;
        QVERIFY(f.idle());
        // Compares the pointers: the very same list object must still be there, not a new one with
        // equal rows.
        QCOMPARE(IM::self()->xtglQuesList(), posts);
        QCOMPARE(f.alerts.texts(), QStringList{"忙"});
    }

    void durationTexts_data()
    {
        QTest::addColumn<QJsonValue>("ms");
        QTest::addColumn<QString>("text");
        // Seconds are cut to whole numbers. A larger unit appears once it is reached, and the
        // smaller ones then follow even when they are zero: 3599000 ms give 59分59秒, 3600000 ms
        // give 1小时0分0秒.
        QTest::newRow("0 ms") << QJsonValue(0) << "0秒";
        QTest::newRow("59 999 ms") << QJsonValue(59999) << "59秒";
        QTest::newRow("61 s") << QJsonValue(61000) << "1分1秒";
        QTest::newRow("an hour less a second") << QJsonValue(3599000) << "59分59秒";
        QTest::newRow("one hour") << QJsonValue(3600000) << "1小时0分0秒";
        QTest::newRow("1 h 2 min 5 s") << QJsonValue(3725000) << "1小时2分5秒";
        // Hours do not turn into days: 93600000 / 3600000 = 26.
        QTest::newRow("26 hours") << QJsonValue(93600000) << "26小时0分0秒";
        QTest::newRow("numeric text") << QJsonValue("61000") << "1分1秒";
        // From here on the values cannot be used as a duration: missing, null, text that is no
        // number, and negative. They all read as 0 seconds.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "0秒";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "0秒";
        QTest::newRow("not a number") << QJsonValue("fast") << "0秒";
        QTest::newRow("negative") << QJsonValue(-5000) << "0秒";
    }
    void durationTexts()
    {
        QFETCH(QJsonValue, ms);
        QFETCH(QString, text);
        QCOMPARE(XtglGetMyGameCommand::durationText(ms), text);
    }

    // --- Deletion

    void deletePaths_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        const QString post = DelPostAndReplyEvent::DEL_XTGL_POST_EVENT;
        const QString reply = DelPostAndReplyEvent::DEL_XTGL_REPLY_EVENT;
        // Posts are addressed by the record's id, 31, and replies by its replyId, 8. The type
        // picks the word in front, and types without a word of their own take the activity path.
        QTest::newRow("interest post") << post << 1 << "interestPost/31/delete";
        QTest::newRow("expert post") << post << 3 << "specialistPost/31/delete";
        QTest::newRow("photo post") << post << 4 << "takingphotoPost/31/delete";
        // Type 5 has its own path for replies, exhibitReply, but none for posts, so here it falls
        // back to the activity path.
        QTest::newRow("type 5 post") << post << 5 << "activitypartyPost/31/delete";
        QTest::newRow("activity post") << post << 2 << "activitypartyPost/31/delete";
        QTest::newRow("interest reply") << reply << 1 << "interestReply/8/delete";
        QTest::newRow("expert reply") << reply << 3 << "specialistReply/8/delete";
        QTest::newRow("photo reply") << reply << 4 << "takingphotoReply/8/delete";
        QTest::newRow("exhibit comment") << reply << 5 << "exhibitReply/8/delete";
        QTest::newRow("activity reply") << reply << 0 << "activitypartyReply/8/delete";
    }
    void deletePaths()
    {
        QFETCH(QString, event);
        QFETCH(int, type);
        QFETCH(QString, path);
        HdsqGrupContentVO record;
        // Both numbers are set to different values in every row, so a path built from the wrong
        // one is noticed.
        record.setId(31);
        record.setReplyId(8);
        record.setType(type);
        QCOMPARE(DelPostAndReplyCommand::pathOf(event, record), path);
    }

    void deletionByIdentity_data()
    {
        QTest::addColumn<bool>("comment");
        // Puts a new list with equal rows into IM between the request and its answer.
        QTest::addColumn<bool>("reloadFirst");
        QTest::addColumn<bool>("refused");
        QTest::newRow("post") << false << false << false;
        QTest::newRow("comment") << true << false << false;
        QTest::newRow("post, list reloaded meanwhile") << false << true << false;
        QTest::newRow("comment, list reloaded meanwhile") << true << true << false;
        QTest::newRow("post refused") << false << false << true;
    }
    void deletionByIdentity()
    {
        QFETCH(bool, comment);
        QFETCH(bool, reloadFirst);
        QFETCH(bool, refused);
        Fixture f;
        f.logIn();
        answerLists();
        XtglPanel panel;
        QTRY_VERIFY(listsLoaded());
        IM *im = IM::self();
        // Holds on to the list shown at the time of the request, to compare it later with the one
        // in IM.
        const auto list = comment ? im->xtglPinLunList() : im->xtglQuesList();
        // Row 1 is the comment of type 3 with replyId 8, or the post of type 1 with id 11, which
        // explains the two paths below. This shared pointer keeps the record alive even after the
        // delete or the reload has taken it out of IM.
        const auto record = list->itemAt<HdsqGrupContentVO>(1);
        const QString path = QStringLiteral("/museum/web/cc/")
                             + (comment ? QStringLiteral("specialistReply/8/delete") : QStringLiteral("interestPost/11/delete"));
        m_server.on("GET", path, refused ? FakeAppServer::fail("不能删除") : FakeAppServer::ok());
        if (comment)
            panel.delPinLun(record.get());
        else
            panel.delQuest(record.get());
        // Nothing has run the event loop since the request, so the reload is certain to come
        // before the answer.
        if (reloadFirst) {
            // A same-looking list in place of the shown one before the answer.
            const auto fresh = comment ? XtglGetMyContentCommand::contentOf(commentRows())
                                       : XtglGetMyContentCommand::contentOf(postRows());
            comment ? im->setXtglPinLunList(fresh) : im->setXtglQuesList(fresh);
        }
        QVERIFY(f.idle());
        QCOMPARE(m_server.requestsTo(path).size(), 1);
        QCOMPARE(m_server.requestsTo(path).first().var("userId"), QStringLiteral("7"));
        const auto current = comment ? im->xtglPinLunList() : im->xtglQuesList();
        const int before = comment ? 3 : 2;
        // The deletion looks for the record object itself. After a reload that object is no longer
        // in the shown list, so the count stays; a refusal keeps it too. Otherwise one row goes:
        // comments from 3 to 2, posts from 2 to 1.
        QCOMPARE(current->count(), reloadFirst || refused ? before : before - 1);
        if (!reloadFirst && !refused) {
            // The row is taken out of the existing list, and no new list replaces it.
            QCOMPARE(current, list);
            for (const auto &item : current->items())
                QVERIFY(item.get() != record.get());
            QCOMPARE(f.alerts.count(), 0);
        }
    }

    // --- Tours: the visit record and today's date

    void toursDateAcrossMidnight()
    {
        Fixture f;
        f.logIn();
        QDateTime now(QDate(2026, 3, 9), QTime(23, 59));
        // The clock reads now by reference, so the assignment further down moves the app's time as
        // well.
        zv::clock::setForTests([&now] { return now; });
        // Answers by the date in the request: two tours for 9 March, and null for any other day.
        m_server.on("GET", kTours, [](const FakeAppServer::Request &request) {
            return FakeAppServer::ok(request.var("date") == "2026-03-09" ? QJsonValue(tourRows()) : QJsonValue());
        });
        // Without arguments the event asks for the day's list. With an exhibit id and a handler it
        // records a visit, as in visitRecord().
        UserTourManagerEvent before;
        before.dispatch();
        QVERIFY(f.idle());
        QCOMPARE(IM::self()->xtglBackNum(), 2);
        // Two minutes later, but on the next day. The second request must take its date anew and
        // not reuse the first one.
        now = QDateTime(QDate(2026, 3, 10), QTime(0, 1));
        UserTourManagerEvent after;
        after.dispatch();
        QVERIFY(f.idle());
        const auto sent = m_server.requestsTo(kTours);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].var("date"), QStringLiteral("2026-03-09"));
        QCOMPARE(sent[1].var("date"), QStringLiteral("2026-03-10"));
        QCOMPARE(sent[1].var("userId"), QStringLiteral("7"));
        // The null answer for the new day empties the list, so yesterday's tours do not stay on
        // show.
        QCOMPARE(IM::self()->xtglBackNum(), 0);
        QCOMPARE(IM::self()->xtglBackList()->count(), 0);
    }

    void visitRecord_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("refused");
        QTest::newRow("logged in") << true << false;
        QTest::newRow("refused") << true << true;
        QTest::newRow("nobody logged in") << false << false;
    }
    void visitRecord()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, refused);
        Fixture f;
        if (loggedIn)
            f.logIn();
        m_server.on("POST", kTours, refused ? FakeAppServer::fail("稍后再试") : FakeAppServer::ok());
        int marked = 0;
        // The handler counts how often the visit is reported as recorded, which must happen on
        // success alone.
        UserTourManagerEvent visit(1001, Handler<>(&f.controller, [&] { ++marked; }));
        visit.dispatch();
        QVERIFY(f.idle());
        QCOMPARE(marked, loggedIn && !refused ? 1 : 0);
        const auto sent = m_server.requestsTo(kTours);
        // With nobody logged in the event ends before a request is made.
        QCOMPARE(sent.size(), loggedIn ? 1 : 0);
        if (loggedIn) {
            QCOMPARE(sent[0].method, QStringLiteral("POST"));
            QCOMPARE(sent[0].var("infoId"), QStringLiteral("1001"));
            QCOMPARE(sent[0].var("userId"), QStringLiteral("7"));
            QCOMPARE(sent[0].var("mac"), QStringLiteral("00:11:22:33:44:55"));
            // The date belongs to the list request, even though both use the same path.
            QVERIFY(!sent[0].has("date"));
        }
    }

    // A visit whose in-house request fails goes out again on the public
    // server only while its user is still logged in.
    void visitResentOnlyForItsUser_data()
    {
        QTest::addColumn<bool>("logOut");
        QTest::newRow("still logged in") << false;
        QTest::newRow("logged out meanwhile") << true;
    }
    void visitResentOnlyForItsUser()
    {
        QFETCH(bool, logOut);
        Fixture f;
        f.logIn();
        // From here on requests go to m_inHouse first.
        IM::self()->switchToInHouseServer();
        m_inHouse.on("POST", kTours, FakeAppServer::raw("down", 503, "text/plain"));
        m_server.on("POST", kTours, FakeAppServer::ok());
        int marked = 0;
        UserTourManagerEvent visit(1001, Handler<>(&f.controller, [&] { ++marked; }));
        visit.dispatch();
        // The event has been dispatched but the event loop has not run yet, so the failure comes
        // back when the user is already gone.
        if (logOut)
            IM::self()->setUserVO(nullptr);
        QVERIFY(f.idle());
        QCOMPARE(m_inHouse.requestsTo(kTours).size(), 1);
        QCOMPARE(m_server.requestsTo(kTours).size(), logOut ? 0 : 1);
        QCOMPARE(marked, logOut ? 0 : 1);
        // A failed in-house request ends the in-house state in both rows, whether or not the visit
        // is sent again.
        QVERIFY(!IM::self()->isIn());
    }

    // --- Saved routes

    void savedRouteTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("encoded name") << "%E6%88%91%E7%9A%84%E8%B7%AF%E7%BA%BF" << "我的路线";
        // %2F stands for a slash, a reserved character. It is left as it is, so that an encoded
        // slash in a name cannot be taken for a separator.
        QTest::newRow("reserved escape stays") << "a%2Fb" << "a%2Fb";
        // These are the first two bytes of a three-byte character. The name cannot be decoded and
        // is shown as it came.
        QTest::newRow("cut escape stays raw") << "%E6%88" << "%E6%88";
        QTest::newRow("bad hex stays raw") << "100%" << "100%";
        // The bytes FF and FE do not occur in UTF-8.
        QTest::newRow("not UTF-8 stays raw") << "%FF%FE" << "%FF%FE";
        // C0 AF would be a slash written in two bytes where one is enough, a form that UTF-8
        // forbids.
        QTest::newRow("overlong form stays raw") << "%C0%AF" << "%C0%AF";
        QTest::newRow("plain text") << "周末" << "周末";
    }
    void savedRouteTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        // Three routes: the bad one among good ones leaves the list whole.
        const auto routes = GetSaveRoutsCommand::routesOf(
            QJsonArray{savedRoute(1, "x"), savedRoute(2, title), savedRoute(3, "y", QJsonValue(QJsonValue::Undefined))});
        QCOMPARE(routes.size(), 3);
        // The 2 at the end is the position in the answer and not the route's id: in
        // savedRouteCards() the ids 5, 6 and 8 give r1, r2 and r3.
        QCOMPARE(routes[1]->title(), shown + "2");
        QCOMPARE(routes[0]->title(), QStringLiteral("x1"));
        QCOMPARE(routes[2]->title(), QStringLiteral("y3"));
        // The third route came without a "list" key and still gets an empty list, so the cards can
        // use it without a null check.
        QCOMPARE(routes[2]->list()->count(), 0);
        for (const auto &route : routes)
            QCOMPARE(route->id(), -2);
        // The server's id is kept in lineId, while id is -2 for each saved route. The same -2 is
        // the path id when a card asks to show its route.
        QCOMPARE(routes[1]->lineId(), 2);
    }

    void savedRouteCards()
    {
        Fixture f;
        f.logIn();
        m_server.on("GET", routeList(7),
                    FakeAppServer::ok(QJsonArray{savedRoute(5, "r", QJsonArray{savedStop(1, 1001, "地球的诞生"), savedStop(0, 1002, "生命之树")}),
                                                 savedRoute(6, "r"), savedRoute(8, "r")}));
        IM::self()->setResourceBaseUrl(QStringLiteral("http://res/"));
        CglxPanel panel;
        // Two loads out at once: only the last answer fills the list.
        panel.showCustom();
        panel.showRouts();
        QVERIFY(f.idle());
        // Both loads reach the server. Three cards in the next check, and not six, show that the
        // answers did not add up.
        QCOMPARE(m_server.requestsTo(routeList(7)).size(), 2);
        QCOMPARE(panel.routsList().size(), 3);
        QCOMPARE(cardTitles(panel.routsList()), (QStringList{"r1", "r2", "r3"}));
        QCOMPARE(IM::self()->xtglLuXianNum(), 3);
        RouteItemRender *first = panel.routsList().first();
        QCOMPARE(first->stops().size(), 2);
        QCOMPARE(first->stops()[0]->pName(), QStringLiteral("地球的诞生"));
        QCOMPARE(first->stops()[0]->pIcon(), QStringLiteral("http://res/p.svg"));
        QCOMPARE(first->stops()[0]->praise(), -1);

        // Deleting the first: the others keep their numbers, the count goes down.
        m_server.on("POST", kRouteBase + "/5", FakeAppServer::ok());
        // This card is the route with id 5, so the delete goes to the route path ending in /5. The
        // card goes when the answer arrives, not at the click.
        first->delHandler();
        QTRY_COMPARE(panel.routsList().size(), 2);
        QCOMPARE(cardTitles(panel.routsList()), (QStringList{"r2", "r3"}));
        QCOMPARE(IM::self()->xtglLuXianNum(), 2);
        const auto del = m_server.requestsTo(kRouteBase + "/5");
        QCOMPARE(del.size(), 1);
        QCOMPARE(del[0].method, QStringLiteral("POST"));
        QCOMPARE(del[0].var("userId"), QStringLiteral("7"));

        // A refused delete keeps the card and the count.
        m_server.on("POST", kRouteBase + "/6", FakeAppServer::fail("不能删除"));
        // After the first deletion the route with id 6 is the first card.
        panel.routsList().first()->delHandler();
        QVERIFY(f.idle());
        QCOMPARE(panel.routsList().size(), 2);
        QCOMPARE(IM::self()->xtglLuXianNum(), 2);

        // A delete answered after a reload lowers the count and removes no card.
        m_server.on("POST", kRouteBase + "/8", FakeAppServer::ok());
        panel.routsList().last()->delHandler();
        // Asks for the list again before the delete has been answered. The answer then finds other
        // cards than the one it was sent from.
        panel.showRouts();
        QVERIFY(f.idle());
        QCOMPARE(panel.routsList().size(), 3);
        // The reload sets the count to 3 and the answer to the delete takes one off. The cards
        // stay at 3 because the fake server still lists the route.
        QCOMPARE(IM::self()->xtglLuXianNum(), 3 - 1);
    }

    void cardShowsRatherThanSaves()
    {
        Fixture f;
        f.logIn();
        auto route = zv::makeRecord<RoutsVO>();
        // Pairs of type and id. They come out as "1,12;0,5;" in the request: type, comma, id and a
        // semicolon after each stop, including the last.
        for (const auto &[type, id] : {std::pair{1, 12}, std::pair{0, 5}}) {
            auto stop = zv::makeRecord<RoutsItemVO>();
            stop->setEntityType(type);
            stop->setEntityId(id);
            stop->setName(QStringLiteral("站%1").arg(id));
            route->list()->append(stop);
        }
        // Both listeners write to the same list, so the check also covers that the menus are
        // hidden before the route is asked for.
        QStringList order;
        EventBus::instance().listen(GlobalController::HIDE_ALL_MENU, &f.controller, [&](BusEvent &) { order << "hide"; });
        EventBus::instance().listen(ShowPathEvent::SHOW_PATH, &f.controller, [&](BusEvent &e) {
            auto &ask = static_cast<ShowPathEvent &>(e);
            // Notes whether the request carries a handler. The card's request has none, and in
            // this test it leads to a GET and no save.
            order << QStringLiteral("show %1 %2").arg(ask.pathId).arg(ask.handlerFun ? "callback" : "none");
        });
        int saves = 0;
        EventBus::instance().listen(SaveRouteEvent::SAVE_ROUTE_EVENT, &f.controller, [&](BusEvent &) { ++saves; });
        m_server.on("GET", kRouteBase, FakeAppServer::ok(QJsonArray{}));
        RouteItemRender card(route);
        card.showHandler();
        QCOMPARE(order, (QStringList{"hide", "show -2 none"}));
        QVERIFY(f.idle());
        QCOMPARE(saves, 0);
        const auto sent = m_server.requestsTo(kRouteBase);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QStringLiteral("GET"));
        QCOMPARE(sent[0].var("routs"), QStringLiteral("1,12;0,5;"));
    }

    void builtRouteIsSavedAndListed()
    {
        Fixture f;
        f.logIn();
        m_server.on("POST", kRouteBase, FakeAppServer::ok(3));
        m_server.on("GET", routeList(7), FakeAppServer::ok(QJsonArray{savedRoute(3, "%E6%88%91%E7%9A%84%E8%B7%AF%E7%BA%BF")}));
        CglxPanel panel;
        auto stop = zv::makeRecord<SearchItemVO>();
        stop->setPointType(1);
        stop->setPointId(1001);
        // Unlike the card's request, this one carries a handler, and here the route is saved by
        // POST. The handler then loads the list, which is how the new route gets its card.
        ShowPathEvent create(-2, ShowPathEvent::SearchStops{stop}, Handler<>(&panel, [&panel] { panel.showRouts(); }));
        create.dispatch();
        QTRY_COMPARE(panel.routsList().size(), 1);
        const auto saved = m_server.requestsTo(kRouteBase);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0].method, QStringLiteral("POST"));
        QCOMPARE(saved[0].var("routs"), QStringLiteral("1,1001;"));
        QCOMPARE(saved[0].var("userId"), QStringLiteral("7"));
        // Encoded once by the command, once more by the form.
        QCOMPARE(saved[0].var("routeName"), QStringLiteral("%E6%88%91%E7%9A%84%E8%B7%AF%E7%BA%BF"));
        // The form turns each percent sign of the encoded name into %25, so %E6 becomes %25E6 in
        // the body. The server's reading of the field undoes just this outer layer.
        QVERIFY(saved[0].body.contains("routeName=%25E6%2588%2591"));
        QCOMPARE(panel.routsList().first()->title(), QStringLiteral("我的路线1"));
    }

    // --- Rows into the community

    void rowsOpenTheCommunity_data()
    {
        QTest::addColumn<bool>("comment");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("section"); // curHdsqMenuName afterwards (it starts at 1)
        QTest::addColumn<int>("postId");  // xtgl_hdsqId afterwards
        // The type chooses the section: 3 gives 2, 1 gives 0 and 5 gives 1. The post id is set for
        // the comments of type 3 and type 5. For a comment on an interest post it stays -1,
        // although that row has the id 501.
        QTest::newRow("expert post") << false << 0 << 2 << -1;
        QTest::newRow("interest post") << false << 1 << 0 << -1;
        QTest::newRow("comment on an interest post") << true << 0 << 0 << -1;
        QTest::newRow("comment on an expert question") << true << 1 << 2 << 301;
        QTest::newRow("comment on an exhibit") << true << 2 << 1 << 10001;
    }
    void rowsOpenTheCommunity()
    {
        QFETCH(bool, comment);
        QFETCH(int, row);
        QFETCH(int, section);
        QFETCH(int, postId);
        Fixture f;
        f.logIn();
        IM *im = IM::self();
        // The lists are put into IM by hand, and the test does not wait for the requests that the
        // logged-in panel sends.
        im->setXtglQuesList(XtglGetMyContentCommand::contentOf(postRows()));
        im->setXtglPinLunList(XtglGetMyContentCommand::contentOf(commentRows()));
        im->setCurHdsqMenuName(1);
        im->setLoginPreMenuName(QStringLiteral("xxd"));
        // Made with new so that it can be deleted before the second panel opens.
        auto *panel = new XtglPanel;
        const auto list = comment ? im->xtglPinLunList() : im->xtglQuesList();
        // A bare pointer; the list held above keeps the record alive.
        HdsqGrupContentVO *record = list->itemAt<HdsqGrupContentVO>(row).get();
        im->setCurMenuName(IM::Menu_xtgl);
        comment ? panel->openPinLun(record) : panel->openQuest(record);
        QCOMPARE(im->curHdsqMenuName(), section);
        QCOMPARE(im->xtgl_hdsqId(), postId);
        // A post is handed over as the record itself. A comment leaves this empty and can pass
        // just an id.
        QCOMPARE(im->curXtglQuestSelVO().get(), comment ? nullptr : record);
        QCOMPARE(im->curMenuName(), IM::Menu_hdsq);
        QCOMPARE(im->curMenuLev(), 2);
        // Opening a row is not a login, so the menu remembered for a login return must stay
        // untouched.
        QCOMPARE(im->loginPreMenuName(), QStringLiteral("xxd"));
        delete panel;
        // A new opening forgets the post that was to open.
        XtglPanel again;
        QVERIFY(!im->curXtglQuestSelVO());
    }

    void bookingsButtonOpensTheUsersBookings()
    {
        Fixture f;
        f.logIn();
        XtglPanel panel;
        panel.openYycx();
        QCOMPARE(IM::self()->curYycxType(), 2);
        QCOMPARE(IM::self()->curMenuName(), IM::Menu_yycx);
        QCOMPARE(IM::self()->curMenuLev(), 2);
    }

    // --- Privacy: logout leaves nothing; late answers change nothing

    void logoutEmptiesEveryList()
    {
        Fixture f;
        f.logIn();
        answerLists();
        XtglPanel panel;
        QTRY_VERIFY(listsLoaded());
        // Makes sure that there are cards to remove, as the check for none at the end would
        // otherwise prove nothing.
        QCOMPARE(panel.routeCards().size(), 2);
        panel.exitHandler();
        IM *im = IM::self();
        // The lists are emptied and not set to null, so whatever shows them can go on reading
        // them.
        QCOMPARE(im->xtglBackList()->count(), 0);
        QCOMPARE(im->xtglBackNum(), 0);
        QCOMPARE(im->xtglLuXianNum(), 0);
        QCOMPARE(im->xtglQuesList()->count(), 0);
        QCOMPARE(im->xtglPinLunList()->count(), 0);
        QCOMPARE(im->xtglGameTypeList()->count(), 0);
        QCOMPARE(im->xtglGameList()->count(), 0);
        QVERIFY(im->xtglGameDic().isEmpty());
        QCOMPARE(im->xtglGameNum(), 0);
        QVERIFY(panel.routeCards().isEmpty());
    }

    void lateAnswersChangeNothing_data()
    {
        QTest::addColumn<bool>("anotherLogin"); // else a logout
        QTest::newRow("after a logout") << false;
        QTest::newRow("after another login") << true;
    }
    void lateAnswersChangeNothing()
    {
        QFETCH(bool, anotherLogin);
        Fixture f;
        f.logIn();
        answerLists();
        XtglPanel panel;
        QTRY_VERIFY(listsLoaded());
        IM *im = IM::self();
        // Keeps the record alive through the logout, which takes it out of IM's list.
        const auto post = im->xtglQuesList()->itemAt<HdsqGrupContentVO>(1);
        m_server.on("GET", "/museum/web/cc/interestPost/11/delete", FakeAppServer::ok());
        m_server.on("POST", kRouteBase + "/5", FakeAppServer::ok());
        // The user's requests go out, and the user leaves before the answers.
        panel.delQuest(post.get());
        panel.routeCards().first()->delHandler();
        panel.userinfo_gp_showHandler();
        panel.exitHandler();
        // A second user makes the case harder: somebody is logged in when the answers arrive, but
        // it is not the one who asked.
        if (anotherLogin)
            f.logIn(8);
        // Taken after the logout and the second login. The same object must be in IM when the
        // answers are through, so a late list may not even replace it with an empty one.
        const auto posts = im->xtglQuesList();
        QVERIFY(f.idle());
        QCOMPARE(im->xtglQuesList(), posts);
        QCOMPARE(posts->count(), 0);
        QCOMPARE(im->xtglBackNum(), 0);
        QCOMPARE(im->xtglPinLunList()->count(), 0);
        QCOMPARE(im->xtglGameNum(), 0);
        QCOMPARE(im->xtglLuXianNum(), 0);
        QVERIFY(panel.routeCards().isEmpty());
        // The late answers are dropped silently, with no message to whoever uses the device next.
        QCOMPARE(f.alerts.count(), 0);
    }
};

// The test class is defined in this .cpp, so its moc output is included after it.
QTEST_MAIN(UserCentreTest)
#include "tst_usercentre.moc"
