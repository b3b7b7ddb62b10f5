/*
 * Checks the booking side of the app: list parsing, the menu's tabs and date strip, the session
 * detail with its preorder, and the countdown bubbles on the map. Much of the state sits in IM
 * (tab, day, list, open record, chosen session, waiting bubble), and the panels follow it, so many
 * cases steer a panel by setting IM alone. Time is scripted twice: the clock reads m_now and ticks
 * come from ManualTickTimer, and moving one does not move the other. Cases with requests build a
 * Fixture, whose controller turns bus events into calls to the scripted server.
 */
#include "ZodavIzarevOdu.h"
#include "commands/GetYycxListCommand.h"
#include "commands/yycx/YycxCommands.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/yycx/YycxEvents.h"
#include "support/AlertRecorder.h"
#include "support/Doubles.h"
#include "support/FakeAppServer.h"
#include "support/ManualTickTimer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/AccountStore.h"
#include "tools/AlertQueue.h"
#include "tools/Booking.h"
#include "tools/Clock.h"
#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "view/AppActivity.h"
#include "view/MapPointsLayer.h"
#include "view/itemRender/yycx/YycxMapItemRender.h"
#include "view/menuView/YycxDetailPanel.h"
#include "view/menuView/YycxPanel.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/YycxChangCiVO.h"
#include "vo/YycxVO.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Films and activities share this one list path and differ only in the "type" variable; the user's
// bookings have a path of their own, built below.
const QString kFilms = QStringLiteral("/museum/web/book/films/findFilmList");
const QString kSessions = QStringLiteral("/museum/web/book/findFilmPoByDate");
const QString kPreorder = QStringLiteral("/museum/app/museum/book/preorder");
const QString kMap2 = QStringLiteral("/museum/app/museum/book/2/mapDisplay");

// The user's id is part of the path, so the route must match the uid that logIn stored; both use 7
// here.
QString bookings(int uid)
{
    return QStringLiteral("/museum/app/museum/book/%1/bookList").arg(uid);
}

// A row with the default fields; a key in extra replaces the default of the same name, because
// insert overwrites.
QJsonObject film(int id, const QString &title, const QJsonObject &extra = {})
{
    QJsonObject o{{"id", id}, {"title", title}, {"filmPrompt", "请提前入场"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// Film and activity lists arrive wrapped in an object under "data", while bookings are a bare
// array. Cases for kind 2 therefore pass the rows without this wrapper.
QJsonObject filmList(const QJsonArray &rows)
{
    return {{"data", rows}};
}

// The first session has no isGroup, which is read as 1 and lets individuals book; the second says
// 0 and is for groups only. Cases choose index 0 or 1 to get one or the other.
QJsonArray twoSessions()
{
    return {QJsonObject{{"id", 501}, {"beginTime", "10:00"}, {"addressName", "4D剧场"}, {"cId", 1}},
            QJsonObject{{"id", 502}, {"beginTime", "14:00"}, {"addressName", "4D剧场"}, {"cId", 1}, {"isGroup", 0}}};
}

// Everything a case with requests needs, tied to its scope. Members are destroyed in reverse
// order, so the recorder, the controller and the store go before the platform that the store was
// opened from.
struct Fixture
{
    TestPlatform device;
    std::unique_ptr<LocalStore> store;
    GlobalController controller;
    AlertRecorder alerts;

    Fixture()
    {
        Platform::setCurrent(device.platform.get());
        store = device.platform->openStore(ZodavIzarevOdu::STORE_NAME);
        // IM receives a raw pointer; the Fixture keeps the ownership, so the destructor has to
        // take the pointer back.
        IM::self()->setSo(store.get());
    }
    // The body runs before the members are destroyed, so IM and Platform stop pointing at the
    // store and the device while both still exist.
    ~Fixture()
    {
        IM::self()->setSo(nullptr);
        Platform::setCurrent(nullptr);
    }
    // Logs the user in on both levels, in memory through IM and in the device's store, without a
    // login request. The store must already be set in IM, so a Fixture comes first.
    void logIn(int uid = 7)
    {
        auto user = zv::makeRecord<UserVO>();
        user->setUid(uid);
        user->setAccount(QStringLiteral("visitor"));
        user->setPwd(QStringLiteral("5ebe2294ecd0e0f08eab7690d2a6ee69"));
        IM::self()->setUserVO(user);
        zv::account::storeUser(*user);
    }
    bool idle() const { return zvtest::waitForRequestsIdle(&controller); }
};

// A record as a map bubble or a list would hold it, reduced to id, kind and name. Kind 0 is a
// film, 1 an activity and 2 one of the user's bookings.
std::shared_ptr<YycxVO> record(int id, int kind, const QString &name = QString())
{
    auto r = zv::makeRecord<YycxVO>();
    r->setId(id);
    r->setAType(kind);
    r->setName(name);
    return r;
}

// A moment with an explicit zone, so that a case gives the same result whatever the zone of the
// machine it runs on.
QDateTime at(const QString &zone, int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone(zone.toLatin1()));
}

} // namespace

class YycxTest : public QObject
{
    Q_OBJECT
private:
    // Two servers stand in for the public and the in-house address. The cases script and inspect
    // only the public one.
    FakeAppServer m_server;
    FakeAppServer m_inHouse;
    QDateTime m_now;

    // The clock's function reads the member at each call, so it sees a later setNow at once. It
    // captures this, so it depends on the test object being alive.
    void setNow(const QDateTime &now)
    {
        m_now = now;
        zv::clock::setForTests([this] { return m_now; });
    }
    int count(const QString &path) const { return int(m_server.requestsTo(path).size()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen(zvtest::publicAddress()));
        QVERIFY(m_inHouse.listen(zvtest::inHouseAddress()));
        // From here timers made through the factory tick only when a case advances them, so hours
        // of countdown pass without waiting. cleanupTestCase takes the factory away again.
        ManualTickTimer::install();
    }
    void cleanupTestCase() { TickTimer::setFactory({}); }
    void init()
    {
        zvtest::resetApp();
        m_server.clear();
        // 7 March 2026 is a Saturday, and 09:30 in Shanghai is 01:30 UTC. Many expected days,
        // countdowns and booking states below are worked out from this moment, so changing it
        // breaks them.
        setNow(at("Asia/Shanghai", 2026, 3, 7, 9, 30));
        IM::self()->setYycx_date(m_now);
    }
    // What a case sent is answered before the next begins.
    void cleanup() { QVERIFY(zvtest::waitForRequestsIdle()); }

    // --- Logout: the next visitor sees none of the user's bookings

    void logoutForgetsTheBookings_data()
    {
        QTest::addColumn<int>("tabAfter"); // the tab when the user logs out
        QTest::addColumn<int>("listKind");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("on my bookings") << 2 << 2 << true;
        QTest::newRow("films asked, the answer not yet in") << 0 << 2 << true;
        QTest::newRow("a film list") << 0 << 0 << false;
    }
    void logoutForgetsTheBookings()
    {
        QFETCH(int, tabAfter);
        QFETCH(int, listKind);
        QFETCH(bool, cleared);
        const QJsonArray rows{film(1, "甲")};
        // The list is stored directly, as the answer of a request would be. Its kind is kept with
        // the records and not with the tab, which is set separately on the next line.
        GetYycxListCommand::storeList(listKind == 2 ? QJsonValue(rows) : QJsonValue(filmList(rows)), listKind);
        IM::self()->setCurYycxType(tabAfter);
        zv::userCentre::clearLists();
        // What counts is the kind of the records, not the tab: in the second row tab 0 is chosen
        // but the list still holds bookings, so it must go. A plain film list stays.
        QCOMPARE(IM::self()->curYycxListArr()->count(), cleared ? 0 : 1);
    }

    // --- The list's field steps, in order

    void listFieldSteps_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("titlePic");
        QTest::addColumn<QString>("introduction");
        // The introduction always gets nineteen blanks in front, also when there is no text; the
        // expected values are built from the same string.
        const QString blanks(19, QLatin1Char(' '));
        QTest::newRow("plain fields") << QJsonObject{{"name", "甲"}, {"titlePic", "a.svg"}, {"introduction", "介绍"}}
                                      << "甲" << "a.svg" << blanks + "介绍";
        // The steps run one after the other and a later field overwrites an earlier one, so
        // contents wins when both are there.
        QTest::newRow("contents over introduction") << QJsonObject{{"introduction", "旧"}, {"contents", "新"}}
                                                    << "" << "" << blanks + "新";
        QTest::newRow("image over titlePic") << QJsonObject{{"titlePic", "a"}, {"image", "b"}} << "" << "b" << blanks;
        // With all three pictures given, titlePic is replaced by image and image by icon, which
        // leaves "c".
        QTest::newRow("icon over image") << QJsonObject{{"titlePic", "a"}, {"image", "b"}, {"icon", "c"}} << ""
                                         << "c" << blanks;
        QTest::newRow("title over name") << QJsonObject{{"name", "甲"}, {"title", "乙"}} << "乙" << "" << blanks;
        QTest::newRow("no introduction: the blanks alone") << QJsonObject{{"id", 4}} << "" << "" << blanks;
    }
    void listFieldSteps()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, name);
        QFETCH(QString, titlePic);
        QFETCH(QString, introduction);
        // The same field steps apply to all three kinds; only the wrapping of the result differs,
        // so each row is parsed three times.
        for (int kind : {0, 1, 2}) {
            const QJsonValue result = kind == 2 ? QJsonValue(QJsonArray{row}) : QJsonValue(filmList({row}));
            const auto records = GetYycxListCommand::recordsOf(result, kind);
            QCOMPARE(records.size(), 1);
            QCOMPARE(records[0]->name(), name);
            QCOMPARE(records[0]->titlePic(), titlePic);
            QCOMPARE(records[0]->introduction(), introduction);
            // The kind comes from the request that was made, since the row itself carries none.
            QCOMPARE(records[0]->aType(), kind);
        }
    }

    void listBounds()
    {
        // 350 rows are cut to 300, the same number that the list request sends as its page size.
        QJsonArray many;
        for (int i = 0; i < 350; ++i)
            many.append(film(i, "片"));
        QCOMPARE(GetYycxListCommand::recordsOf(filmList(many), 0).size(), 300);
        // Absent arrays give an empty list; a film list's result is "data".
        QCOMPARE(GetYycxListCommand::recordsOf(QJsonValue(), 0).size(), 0);
        // A bare array has no "data" key, so as a film list it is empty. The next line is the
        // reverse: an object is no array of bookings.
        QCOMPARE(GetYycxListCommand::recordsOf(many, 0).size(), 0);
        QCOMPARE(GetYycxListCommand::recordsOf(filmList(many), 2).size(), 0);
    }

    // --- The match of a tapped bubble: by id and kind

    void waitingBubbleMatch_data()
    {
        QTest::addColumn<int>("bubbleKind");
        QTest::addColumn<int>("listKind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("film in the film list") << 0 << 0 << true;
        QTest::newRow("activity in the activity list") << 1 << 1 << true;
        QTest::newRow("film among the activities") << 0 << 1 << false;
        QTest::newRow("film among the user's bookings") << 0 << 2 << false;
    }
    void waitingBubbleMatch()
    {
        // The waiting bubble has id 5 in each row, and the list always holds a record 5. Only the
        // kinds decide whether it opens.
        QFETCH(int, bubbleKind);
        QFETCH(int, listKind);
        QFETCH(bool, opens);
        IM *im = IM::self();
        const auto bubble = record(5, bubbleKind);
        // The tapped bubble has to be waiting before the list is stored, since storing the list is
        // what runs the match.
        im->setCurMapClicYycxVO(bubble);
        const QJsonArray rows{film(4, "甲"), film(5, "乙")};
        GetYycxListCommand::storeList(listKind == 2 ? QJsonValue(rows) : QJsonValue(filmList(rows)), listKind);
        QCOMPARE(im->curYycxListArr()->count(), 2);
        if (opens) {
            // A match uses the bubble up, so the next list does not open the detail a second time.
            QVERIFY(!im->curMapClicYycxVO());
            // The raw pointers are compared because the open record must be the list's own object
            // and not the bubble's: previous and next look for it in the list.
            QCOMPARE(im->curYycxVO().get(), im->curYycxListArr()->at(1).get());
        } else {
            // Without a match the bubble keeps waiting, and a later list of the right kind can
            // still open it.
            QCOMPARE(im->curMapClicYycxVO(), bubble);
            QVERIFY(!im->curYycxVO());
        }
    }

    // --- Requests: paths, variables and the days

    void listRequests_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("date");
        // Month and day go out without leading zeros, so 7 March is "2015-3-7". The preorder
        // request writes the same kind of date with zeros.
        QTest::newRow("films on 7 March") << 0 << QDate(2015, 3, 7) << kFilms << "2015-3-7";
        QTest::newRow("activities on 31 December") << 1 << QDate(2026, 12, 31) << kFilms << "2026-12-31";
        QTest::newRow("films on 6 January") << 0 << QDate(2027, 1, 6) << kFilms << "2027-1-6";
        QTest::newRow("the user's bookings") << 2 << QDate(2026, 3, 7) << bookings(7) << "";
    }
    void listRequests()
    {
        QFETCH(int, kind);
        QFETCH(QDate, day);
        QFETCH(QString, path);
        QFETCH(QString, date);
        Fixture f;
        f.logIn();
        IM *im = IM::self();
        im->setCurYycxType(kind);
        // The hour is close to midnight so that a shift into another zone could show as a wrong
        // day: 23:00 at UTC-5 is already 04:00 of the next day in UTC.
        im->setYycx_date(QDateTime(day, QTime(23, 0)));
        m_server.on("GET", path, FakeAppServer::ok(kind == 2 ? QJsonValue(QJsonArray{film(1, "甲")})
                                                             : QJsonValue(filmList({film(1, "甲")}))));
        // Counts the announcement of a stored list; the panels rely on it, so one answer must give
        // exactly one.
        int announced = 0;
        EventBus::instance().listen(GlobalController::GET_YYCX_LSIT_OK, &f.controller, [&](BusEvent &) { ++announced; });
        BusEvent request(GlobalController::GET_YYCX_LSIT);
        request.dispatch();
        QVERIFY(f.idle());
        // No panel exists in this case, so the single request can only come from the event
        // dispatched above.
        QCOMPARE(m_server.requests().size(), 1);
        const auto sent = m_server.requests().first();
        QCOMPARE(sent.path, path);
        if (kind == 2) {
            // For bookings the path already names the user, and neither a date nor a page goes
            // with it.
            QVERIFY(sent.query.empty());
        } else {
            QCOMPARE(sent.var("type"), QString::number(kind));
            QCOMPARE(sent.var("currentpage"), QStringLiteral("1"));
            QCOMPARE(sent.var("pagesize"), QStringLiteral("300"));
            QCOMPARE(sent.var("date"), date);
        }
        QCOMPARE(announced, 1);
        // The stored records carry the kind that was asked for, which later decides how a row or a
        // bubble treats them.
        QCOMPARE(im->curYycxListArr()->itemAt<YycxVO>(0)->aType(), kind);
    }

    void bookingsNeedALogin()
    {
        Fixture f;
        // The bookings tab without a logged-in user: the event is dropped before any request,
        // since there would be no uid to put into the path.
        IM::self()->setCurYycxType(2);
        BusEvent request(GlobalController::GET_YYCX_LSIT);
        request.dispatch();
        QVERIFY(f.idle());
        QVERIFY(m_server.requests().isEmpty());
    }

    void refusedListKeepsTheOldOne()
    {
        Fixture f;
        GetYycxListCommand::storeList(filmList({film(1, "甲")}), 0);
        // The shared pointer is kept to show that a refusal leaves the list object itself in
        // place, not merely an equal list. The visitor sees the server's own message.
        const auto before = IM::self()->curYycxListArr();
        m_server.on("GET", kFilms, FakeAppServer::fail("忙"));
        BusEvent request(GlobalController::GET_YYCX_LSIT);
        request.dispatch();
        QVERIFY(f.idle());
        QCOMPARE(IM::self()->curYycxListArr(), before);
        QCOMPARE(f.alerts.texts(), QStringList{"忙"});
    }

    // --- The date strip: seven calendar days in the device's zone

    void dateStrip_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("from a Saturday") << at("Asia/Shanghai", 2026, 3, 7, 9, 30)
                                         << QStringList{"3/7", "3/8", "3/9", "3/10", "3/11", "3/12", "3/13"}
                                         << QStringList{"六", "日", "一", "二", "三", "四", "五"};
        // Ten minutes before midnight at the end of the year: the first cell is still 12/31 and
        // the next ones are in January, with no year in the text.
        QTest::newRow("over the year's end") << at("Asia/Shanghai", 2026, 12, 31, 23, 50)
                                             << QStringList{"12/31", "1/1", "1/2", "1/3", "1/4", "1/5", "1/6"}
                                             << QStringList{"四", "五", "六", "日", "一", "二", "三"};
        // Summer time begins on 29 March, 02:00: that day has 23 hours.
        QTest::newRow("spring change, late in the evening") << at("Europe/Berlin", 2026, 3, 26, 23, 30)
                                                            << QStringList{"3/26", "3/27", "3/28", "3/29", "3/30", "3/31", "4/1"}
                                                            << QStringList{"四", "五", "六", "日", "一", "二", "三"};
        // Summer time ends on 25 October, 03:00: that day has 25 hours.
        QTest::newRow("autumn change, just after midnight") << at("Europe/Berlin", 2026, 10, 22, 0, 10)
                                                            << QStringList{"10/22", "10/23", "10/24", "10/25", "10/26", "10/27", "10/28"}
                                                            << QStringList{"四", "五", "六", "日", "一", "二", "三"};
    }
    void dateStrip()
    {
        QFETCH(QDateTime, now);
        QFETCH(QStringList, days);
        QFETCH(QStringList, names);
        Fixture f;
        // The clock is set before the panel is built, because the strip takes its seven days from
        // the moment of its creation.
        setNow(now);
        YycxPanel panel;
        QStringList shownDays;
        QStringList shownNames;
        for (const YycxDateItemRender *cell : panel.dates()) {
            shownDays << cell->dateText();
            shownNames << cell->dayText();
            // Each cell keeps the time of day, which steps of 24 hours would not. From 26 March
            // 23:30 in Berlin, 72 hours lead to 30 March 00:30, so 29 March would be missing; in
            // autumn 25 October would appear twice.
            QCOMPARE(cell->dateVO().time(), now.time());
        }
        QCOMPARE(shownDays, days);
        QCOMPARE(shownNames, names);
        QCOMPARE(panel.today(), now);
        QVERIFY(panel.dates().first()->chosen());

        // The last cell's request carries its own calendar day.
        m_server.on("GET", kFilms, FakeAppServer::ok(filmList({})));
        // Index 6 is the last of the seven cells, six calendar days after the first.
        panel.clickDate(6);
        QVERIFY(f.idle());
        const QDate last = now.date().addDays(6);
        // The flag false gives the form without leading zeros that the list request uses.
        QCOMPARE(m_server.requests().last().var("date"), zv::booking::dayText(last, false));
        QVERIFY(panel.dates().last()->chosen());
        QVERIFY(!panel.dates().first()->chosen());
    }

    // --- Tabs

    void tabs()
    {
        Fixture f;
        IM *im = IM::self();
        m_server.on("GET", kFilms, FakeAppServer::ok(filmList({film(1, "甲"), film(2, "乙")})));
        YycxPanel panel;
        // A new panel starts on the tab held in IM, here still the films, and asks for that list
        // by itself; the next line waits for its two rows.
        QCOMPARE(panel.chosenTab(), 0);
        QTRY_COMPARE(panel.rows().size(), 2);
        // A day chosen, then activities: the day is today again.
        panel.clickDate(3);
        QCOMPARE(im->yycx_date().date(), m_now.date().addDays(3));
        // Changing the tab puts the day back to today in the same call, before the new list is
        // asked for, so the request below carries 3-7 and not 3-10.
        panel.selectTab(1);
        QCOMPARE(im->curYycxType(), 1);
        QCOMPARE(panel.chosenTab(), 1);
        QCOMPARE(im->yycx_date().date(), m_now.date());
        // Asking from a tab empties the rows at once.
        QCOMPARE(panel.rows().size(), 0);
        QVERIFY(f.idle());
        QCOMPARE(m_server.requests().last().var("type"), QStringLiteral("1"));
        QCOMPARE(m_server.requests().last().var("date"), QStringLiteral("2026-3-7"));
    }

    void myBookingsTab_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("login detour") << false;
    }
    void myBookingsTab()
    {
        QFETCH(bool, loggedIn);
        Fixture f;
        if (loggedIn)
            f.logIn();
        IM *im = IM::self();
        // The tab is chosen before the panel exists, as when the visitor comes back from the login
        // page to the bookings.
        im->setCurYycxType(2);
        m_server.on("GET", bookings(7), FakeAppServer::ok(QJsonArray{film(9, "甲")}));
        YycxPanel panel;
        QCOMPARE(panel.chosenTab(), 2);
        QVERIFY(f.idle());
        if (!loggedIn) {
            // Without a login the panel leaves for the login page and notes its own menu name, so
            // that the app knows where to return. No bookings request goes out on the way.
            QCOMPARE(im->loginPreMenuName(), IM::Menu_yycx);
            QCOMPARE(im->curMenuName(), IM::Menu_xtgl);
            QCOMPARE(im->curMenuLev(), 2);
            QVERIFY(m_server.requests().isEmpty());
            return;
        }
        QCOMPARE(count(bookings(7)), 1);
        // A date cell on this tab asks for the bookings again.
        panel.clickDate(2);
        QVERIFY(f.idle());
        // The bookings do not depend on a day, but a press on a date cell still sends the request
        // again: one from the opening, one from the press.
        QCOMPARE(count(bookings(7)), 2);
    }

    // --- Rows: stamps, cancel, the detail

    void stateRule_data()
    {
        QTest::addColumn<int>("minutesAfterStart"); // now - start
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("inProgress");
        QTest::addColumn<bool>("notStarted");
        // The four stretches around a start: more than 60 minutes ahead is not started, the last
        // hour and the start minute hold no state, minutes 1 to 14 are in progress, and from 15 it
        // has ended. The rows stand on both sides of each limit.
        QTest::newRow("61 minutes ahead") << -61 << false << false << true;
        QTest::newRow("60 minutes ahead") << -60 << false << false << false;
        QTest::newRow("at the start") << 0 << false << false << false;
        QTest::newRow("1 minute in") << 1 << false << true << false;
        QTest::newRow("10 minutes in") << 10 << false << true << false;
        QTest::newRow("14 minutes in") << 14 << false << true << false;
        QTest::newRow("15 minutes in") << 15 << true << false << false;
        QTest::newRow("a day later") << 1440 << true << false << false;
    }
    void stateRule()
    {
        QFETCH(int, minutesAfterStart);
        QFETCH(bool, ended);
        QFETCH(bool, inProgress);
        QFETCH(bool, notStarted);
        // The booking's time is UTC whatever the device's zone.
        const QDateTime start(QDate(2026, 3, 7), QTime(10, 0), QTimeZone::utc());
        // The same instant is expressed in three zones and must give the same answers. Reading the
        // booking's time as local would shift New York and Shanghai by hours.
        for (const char *zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
            const QDateTime now = start.addSecs(minutesAfterStart * 60).toTimeZone(QTimeZone(zone));
            using zv::booking::State;
            // This date is written without leading zeros and the two below with them, since both
            // spellings occur in the app.
            QCOMPARE(zv::booking::stateHolds("2026-3-7", "10:00", State::Ended, now), ended);
            QCOMPARE(zv::booking::stateHolds("2026-03-07", "10:00", State::InProgress, now), inProgress);
            QCOMPARE(zv::booking::stateHolds("2026-03-07", "10:00", State::NotStarted, now), notStarted);
        }
    }

    void unreadableStartHoldsNoState()
    {
        using zv::booking::State;
        // Nothing, an hour without minutes, an hour out of range and no digits: each leaves the
        // start unknown, and then none of the three states may hold.
        for (const QString &time : {QString(), QStringLiteral("10"), QStringLiteral("25:00"), QStringLiteral("aa:bb")}) {
            for (State mode : {State::Ended, State::InProgress, State::NotStarted})
                QVERIFY(!zv::booking::stateHolds("2026-3-7", time, mode, m_now));
        }
        // The time is fine here but 30 February does not exist, so the date alone is enough to
        // leave the booking without a state.
        QVERIFY(!zv::booking::stateHolds("2026-2-30", "10:00", State::Ended, m_now));
    }

    void rowsByKind()
    {
        Fixture f;
        f.logIn();
        IM *im = IM::self();
        // 9:30 in Shanghai is 01:30 UTC: a 01:20 booking is in progress, 03:00 not started.
        m_server.on("GET", bookings(7),
                    FakeAppServer::ok(QJsonArray{
                        QJsonObject{{"id", 5}, {"name", "甲"}, {"bookDate", "2026-03-07"}, {"beginTime", "01:20"}},
                        QJsonObject{{"id", 1}, {"name", "乙"}, {"bookDate", "2026-03-07"}, {"beginTime", "03:00"}}}));
        // Tab 2 is set before the panel is built, so its first request already goes to the
        // bookings path scripted above.
        im->setCurYycxType(2);
        YycxPanel panel;
        QTRY_COMPARE(panel.rows().size(), 2);
        YycxListItemRender *running = panel.rows()[0];
        YycxListItemRender *later = panel.rows()[1];
        // The 01:20 booking is 10 minutes in, within minutes 1 to 14, while the one at 03:00 is 90
        // minutes ahead and thus past the one-hour limit. Only that one can be cancelled.
        QVERIFY(running->inProgress() && !running->cancelShown());
        QVERIFY(later->notStarted() && later->cancelShown());
        // A booking's id is not a film's: its row opens no detail.
        later->openHandler();
        QVERIFY(!im->curYycxVO());

        // Cancel asks first; the booking's id and the user go out; the row goes.
        m_server.on("POST", "/museum/app/museum/book/1/cancel", FakeAppServer::ok());
        later->cancelHandler();
        // The press only raises a question. The cancel request waits for the confirmation, so the
        // server has seen nothing but the list request at this point.
        QCOMPARE(f.alerts.last(), YycxListItemRender::CANCEL_ASK);
        QCOMPARE(f.alerts.shown().last().kind, 1);
        QVERIFY(m_server.requests().size() == 1);
        // Presses the alert's confirm button from code; this is what sends the cancel request,
        // whose path holds the booking's id, 1.
        f.alerts.shown().last().alert->confirm();
        QTRY_COMPARE(panel.rows().size(), 1);
        // The remaining row is the same object as before: one row is taken out and the others are
        // not rebuilt.
        QCOMPARE(panel.rows()[0], running);
        const auto sent = m_server.requestsTo("/museum/app/museum/book/1/cancel");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].var("userId"), QStringLiteral("7"));
        // The record stays in the list until the next reply.
        QCOMPARE(im->curYycxListArr()->count(), 2);
    }

    void filmRowsOpenTheDetailAndOfferNoCancel()
    {
        Fixture f;
        m_server.on("GET", kFilms, FakeAppServer::ok(filmList({film(1, "甲")})));
        m_server.on("GET", kSessions, FakeAppServer::ok(twoSessions()));
        YycxPanel panel;
        QTRY_COMPARE(panel.rows().size(), 1);
        YycxListItemRender *row = panel.rows()[0];
        // Films and activities are no bookings, so none of the three stamps applies and there is
        // nothing to cancel.
        QVERIFY(!row->cancelShown() && !row->ended() && !row->inProgress() && !row->notStarted());
        // Called although the button is hidden: the handler checks the kind itself and raises no
        // question.
        row->cancelHandler();
        QCOMPARE(f.alerts.count(), 0);
        row->openHandler();
        // The row hands its own record to IM, and the detail shows because it follows that value;
        // the row never calls the detail.
        QCOMPARE(IM::self()->curYycxVO(), row->yycxVO());
        QVERIFY(panel.detail()->shown());
    }

    // --- The detail

    void detailAsksForSessionsEachOpening()
    {
        Fixture f;
        IM *im = IM::self();
        m_server.on("GET", kFilms, FakeAppServer::ok(filmList({film(1, "甲"), film(2, "乙")})));
        m_server.on("GET", kSessions, FakeAppServer::ok(twoSessions()));
        YycxPanel panel;
        QTRY_COMPARE(panel.rows().size(), 2);
        YycxDetailPanel *detail = panel.detail();
        // The detail is part of the panel from the start and stays hidden while IM holds no open
        // record.
        QVERIFY(!detail->shown());
        // The second row is opened so that the id in the request, 2, can be told from a default or
        // from the first row.
        panel.rows()[1]->openHandler();
        QVERIFY(detail->shown());
        QVERIFY(f.idle());
        auto sent = m_server.requestsTo(kSessions);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].var("id"), QStringLiteral("2"));
        QCOMPARE(sent[0].var("type"), QStringLiteral("0"));
        QCOMPARE(sent[0].var("date"), QStringLiteral("2026-3-7"));
        QCOMPARE(detail->curCcNum(), 2);
        QCOMPARE(detail->sessions().size(), 2);
        // A reply without isGroup lets individuals book.
        QCOMPARE(detail->sessions()[0]->vo()->isGroup(), 1);
        QCOMPARE(detail->sessions()[1]->vo()->isGroup(), 0);

        detail->openChooser();
        QVERIFY(detail->cc_vgShown());
        // Choosing a session stores it in IM and closes the chooser, so the book button and other
        // code read the choice from one place.
        detail->chooseSession(0);
        QVERIFY(!detail->cc_vgShown());
        QCOMPARE(im->curChangCiVo(), detail->sessions()[0]->vo());
        detail->plus();
        QCOMPARE(detail->num_lab(), QStringLiteral("2"));

        // Closed and opened again: asked again, chooser and count afresh.
        detail->close();
        QVERIFY(!detail->shown());
        // The same record is opened again. The sessions may have changed meanwhile, so nothing of
        // the first opening is reused: not the sessions, the choice or the number of persons.
        panel.rows()[1]->openHandler();
        QVERIFY(f.idle());
        QCOMPARE(count(kSessions), 2);
        QVERIFY(!im->curChangCiVo());
        QCOMPARE(detail->num_lab(), QStringLiteral("1"));
        // A new opening starts on the booking part, with the success part and the chooser hidden,
        // whatever was shown when the detail was closed.
        QVERIFY(detail->yy_vgShown() && !detail->myYy_gpShown() && !detail->cc_vgShown());
    }

    void detailReopensOnChange_data()
    {
        QTest::addColumn<bool>("dayChanges"); // else the record changes
        QTest::newRow("another record") << false;
        QTest::newRow("another day") << true;
    }
    void detailReopensOnChange()
    {
        QFETCH(bool, dayChanges);
        Fixture f;
        f.logIn();
        IM *im = IM::self();
        // The list is stored by hand and its own records are opened, so the cases can switch from
        // the first to the second just by setting IM.
        GetYycxListCommand::storeList(filmList({film(1, "甲"), QJsonObject{{"id", 2}, {"title", "乙"}}}), 0);
        m_server.on("GET", kSessions, FakeAppServer::ok(twoSessions()));
        m_server.on("POST", kPreorder, FakeAppServer::ok("88886666"));
        YycxPanel panel;
        YycxDetailPanel *detail = panel.detail();
        im->setCurYycxVO(im->curYycxListArr()->itemAt<YycxVO>(0));
        QTRY_COMPARE(detail->sessions().size(), 2);
        // A session and a count of 2 are set up first; without them the resets below would pass
        // unnoticed.
        detail->chooseSession(0);
        detail->plus();
        if (dayChanges)
            im->setYycx_date(im->yycx_date().addDays(2));
        else
            im->setCurYycxVO(im->curYycxListArr()->itemAt<YycxVO>(1));
        // Afresh: nothing chosen, the count back at 1, the sessions asked again.
        QVERIFY(!im->curChangCiVo());
        QCOMPARE(detail->num_lab(), QStringLiteral("1"));
        // The old sessions go at once, before the new answer, so a session of the former record or
        // day cannot be chosen in between.
        QCOMPARE(detail->sessions().size(), 0);
        QVERIFY(f.idle());
        const auto sent = m_server.requestsTo(kSessions);
        QCOMPARE(sent.size(), 2);
        // After a change of day the record is still 1 and the date is two days on, 2026-3-9; after
        // a change of record the id is 2 and the day stays.
        QCOMPARE(sent[1].var("id"), dayChanges ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(sent[1].var("date"), dayChanges ? QStringLiteral("2026-3-9") : QStringLiteral("2026-3-7"));
        QCOMPARE(detail->record(), im->curYycxVO());
        QCOMPARE(detail->day(), im->yycx_date().date());
    }

    void lateSessionsOfAnEarlierOpeningAreDropped()
    {
        Fixture f;
        IM *im = IM::self();
        GetYycxListCommand::storeList(filmList({film(1, "甲"), film(2, "乙")}), 0);
        // The first record's sessions come late; the second's at once.
        bool release = false;
        // The answer for record 1 is held back until release is set, at most 200 milliseconds.
        // qWaitFor keeps events running, so the request for record 2 can be served in the
        // meantime.
        m_server.on("GET", kSessions, [&release](const FakeAppServer::Request &r) {
            if (r.var("id") == "1")
                (void)QTest::qWaitFor([&release] { return release; }, 200);
            // The two answers differ in length, two sessions for record 1 and one for record 2, so
            // the count below tells whose answer was taken.
            return FakeAppServer::ok(r.var("id") == "1" ? twoSessions() : QJsonArray{twoSessions()[1]});
        });
        YycxPanel panel;
        YycxDetailPanel *detail = panel.detail();
        im->setCurYycxVO(im->curYycxListArr()->itemAt<YycxVO>(0));
        // The second record is opened with no wait in between, which makes the first request
        // outdated while it is still open.
        im->setCurYycxVO(im->curYycxListArr()->itemAt<YycxVO>(1));
        release = true;
        QVERIFY(f.idle());
        // Two sessions here would mean that the late answer had replaced the right one.
        QCOMPARE(detail->curCcNum(), 1);
        QCOMPARE(detail->sessions().size(), 1);
    }

    void personLimits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("afterPlus");
        QTest::addColumn<QString>("afterMinus");
        // The number stays between 1 and a limit that depends on the kind: 3 for a film, 2 for an
        // activity.
        QTest::newRow("film from 1") << 0 << "1" << "2" << "1";
        QTest::newRow("film at 3") << 0 << "3" << "3" << "2";
        QTest::newRow("activity at 2") << 1 << "2" << "2" << "1";
        // The step is taken first and the limit applied afterwards: 3 plus 1 is cut to 2, and 3
        // minus 1 is 2 already.
        QTest::newRow("activity above its limit") << 1 << "3" << "2" << "2";
        // From 0, plus gives 1 and minus would give -1, which is raised to 1. Text that is no
        // number, in the next row, ends up the same way.
        QTest::newRow("below 1") << 0 << "0" << "1" << "1";
        QTest::newRow("not a number") << 1 << "x" << "1" << "1";
    }
    void personLimits()
    {
        QFETCH(int, kind);
        QFETCH(QString, start);
        QFETCH(QString, afterPlus);
        QFETCH(QString, afterMinus);
        Fixture f;
        // The open record is set before the detail exists; the detail takes it over when it is
        // built, and its kind decides the limit.
        IM::self()->setCurYycxVO(record(1, kind));
        YycxDetailPanel detail;
        QCOMPARE(detail.num_lab(), QStringLiteral("1"));
        detail.setNum_lab(start);
        detail.plus();
        QCOMPARE(detail.num_lab(), afterPlus);
        // Set back to the start so that minus is measured from the same value and not from the
        // result of plus.
        detail.setNum_lab(start);
        detail.minus();
        QCOMPARE(detail.num_lab(), afterMinus);
        // Five presses stop at the limit.
        for (int i = 0; i < 5; ++i)
            detail.plus();
        QCOMPARE(detail.num_lab(), kind == 0 ? QStringLiteral("3") : QStringLiteral("2"));
        QVERIFY(f.idle());
    }

    void bookChecks_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("session"); // -1 none chosen
        QTest::addColumn<QString>("filmPrompt");
        QTest::addColumn<QString>("activityPrompt");
        QTest::addColumn<QString>("alert"); // "" none; "login" the detour
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("align");
        const QString group = zv::booking::groupOnlyNotice();
        // The checks run in a fixed order: login, session, group, notice. This row fails the first
        // two, and the login comes first, so no alert about the session appears.
        QTest::newRow("nobody logged in, nothing chosen") << false << -1 << "甲" << "" << "login" << 0 << "";
        QTest::newRow("no session") << true << -1 << "甲" << "" << "请选择场次！" << 0 << "center";
        // Session 1 is the one with isGroup 0; the notice on the film is not reached.
        QTest::newRow("groups only") << true << 1 << "甲" << "" << group << 0 << "left";
        QTest::newRow("film notice") << true << 0 << "甲" << "" << "预约须知：\n甲" << 1 << "left";
        QTest::newRow("activity notice") << true << 0 << "" << "乙" << "预约须知：\n乙" << 1 << "left";
        // With both texts present the film's notice wins, although the alert is the same in kind
        // and alignment.
        QTest::newRow("both: the film's") << true << 0 << "甲" << "乙" << "预约须知：\n甲" << 1 << "left";
        QTest::newRow("no notice: nothing") << true << 0 << "" << "" << "" << 0 << "";
    }
    void bookChecks()
    {
        QFETCH(bool, loggedIn);
        QFETCH(int, session);
        QFETCH(QString, filmPrompt);
        QFETCH(QString, activityPrompt);
        QFETCH(QString, alert);
        QFETCH(int, kind);
        QFETCH(QString, align);
        Fixture f;
        if (loggedIn)
            f.logIn();
        IM *im = IM::self();
        auto open = record(1, 0, "甲");
        open->setFilmPrompt(filmPrompt);
        open->setActivityPrompt(activityPrompt);
        m_server.on("GET", kSessions, FakeAppServer::ok(twoSessions()));
        im->setCurYycxVO(open);
        YycxDetailPanel detail;
        // The sessions come with an answer, so choosing one by index has to wait until both are
        // there.
        QTRY_COMPARE(detail.sessions().size(), 2);
        if (session >= 0)
            detail.chooseSession(session);
        detail.book();
        if (alert == "login") {
            QCOMPARE(im->loginPreMenuName(), IM::Menu_yycx);
            QCOMPARE(im->curMenuName(), IM::Menu_xtgl);
            QCOMPARE(im->curMenuLev(), 2);
            QCOMPARE(f.alerts.count(), 0);
        } else if (alert.isEmpty()) {
            // Both quiet outcomes end here or in the branch above, and in neither does an alert
            // appear.
            QCOMPARE(f.alerts.count(), 0);
        } else {
            QCOMPARE(f.alerts.texts(), QStringList{alert});
            QCOMPARE(f.alerts.shown().last().kind, kind);
            QCOMPARE(f.alerts.shown().last().align, align);
        }
        QVERIFY(f.idle());
        // A preorder goes out only after the notice is confirmed, and nobody confirms it here, so
        // the count must be 0 in each row.
        QCOMPARE(count(kPreorder), 0);
    }

    void preorder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The floor and the hall in the text follow from the film's name; the reply itself brings
        // only the code.
        QTest::newRow("theatre film") << 0 << "恐龙的黄昏"
                                      << "剧场预约成功！保留预约码：12345678，请您提前10分钟到位于2楼恐龙世界展区内的"
                                         "恐龙的黄昏剧场入口，验证入场。祝您观影愉快！";
        QTest::newRow("basement theatre") << 0 << "深海奇遇"
                                          << "剧场预约成功！保留预约码：12345678，请您提前10分钟到位于地下1楼海洋生命展区内的"
                                             "深海奇遇剧场入口，验证入场。祝您观影愉快！";
        // A name that belongs to no theatre gets the first part alone, with the code but without
        // directions.
        QTest::newRow("film of no theatre") << 0 << "别的电影" << "剧场预约成功！保留预约码：12345678";
        // An activity uses a text of its own, and its name does not appear in it.
        QTest::newRow("activity") << 1 << "化石课"
                                  << "预约号码为12345678请保存以便现场认证活动满15人开班，请于活动前15分钟到现场确认，"
                                     "是否开班以现场告知为准。";
    }
    void preorder()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, text);
        Fixture f;
        f.logIn();
        IM *im = IM::self();
        auto open = record(1, kind, name);
        // The request is sent when the notice is confirmed, and without a notice no alert would
        // appear. One activity text is enough for both kinds, since the film's is empty.
        open->setActivityPrompt(QStringLiteral("须知"));
        im->setCurYycxType(kind);
        m_server.on("GET", kSessions, FakeAppServer::ok(twoSessions()));
        m_server.on("POST", kPreorder, FakeAppServer::ok("12345678"));
        int tabAsked = -1;
        YycxDetailPanel detail;
        // The menu normally fills this callback to change its tab. The detail stands alone here,
        // so the case records the tab number, with -1 for never called.
        detail.showMyYuFun = [&tabAsked](int tab) { tabAsked = tab; };
        im->setCurYycxVO(open);
        QTRY_COMPARE(detail.sessions().size(), 2);
        detail.chooseSession(0);
        detail.plus();
        detail.book();
        // The notice is the last alert shown; confirming it sends the preorder, and the success
        // part appears only after the answer.
        f.alerts.shown().last().alert->confirm();
        QTRY_VERIFY(detail.myYy_gpShown());
        QVERIFY(!detail.yy_vgShown());
        QCOMPARE(detail.orderCode(), QStringLiteral("12345678"));
        QCOMPARE(detail.successText(), text);
        const auto sent = m_server.requestsTo(kPreorder);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QStringLiteral("POST"));
        // 501 is the id of session 0. The schedule is what is booked, so the film's own id does
        // not appear among these variables.
        QCOMPARE(sent[0].var("scheduleId"), QStringLiteral("501"));
        QCOMPARE(sent[0].var("type"), QString::number(kind));
        QCOMPARE(sent[0].var("userId"), QStringLiteral("7"));
        // One press on plus from the starting value of 1.
        QCOMPARE(sent[0].var("num"), QStringLiteral("2"));
        // Here month and day have leading zeros, unlike the "2026-3-7" of the list and session
        // requests; the two forms must not be swapped.
        QCOMPARE(sent[0].var("date"), QStringLiteral("2026-03-07"));
        // My bookings: the detail closes, the menu's tab 2.
        detail.myYyHandler();
        QVERIFY(!im->curYycxVO());
        QCOMPARE(tabAsked, 2);
    }

    void refusedPreorderKeepsTheBookingPart()
    {
        Fixture f;
        f.logIn();
        IM *im = IM::self();
        auto open = record(1, 0, "甲");
        open->setFilmPrompt(QStringLiteral("须知"));
        m_server.on("GET", kSessions, FakeAppServer::ok(twoSessions()));
        m_server.on("POST", kPreorder, FakeAppServer::fail("该场次已满"));
        im->setCurYycxVO(open);
        YycxDetailPanel detail;
        QTRY_COMPARE(detail.sessions().size(), 2);
        detail.chooseSession(0);
        detail.book();
        f.alerts.shown().last().alert->confirm();
        // The last alert is first the notice and then, once the answer is in, the server's
        // refusal; the wait covers the time between them.
        QTRY_COMPARE(f.alerts.last(), QStringLiteral("该场次已满"));
        // The booking part stays open with no code stored, so the visitor can choose another
        // session without opening the detail again.
        QVERIFY(detail.yy_vgShown() && !detail.myYy_gpShown());
        QVERIFY(detail.orderCode().isEmpty());
    }

    void previousAndNext_data()
    {
        QTest::addColumn<int>("open"); // -1 a record not in the list
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected"); // -2 nothing happens
        QTest::newRow("next in the middle") << 1 << 1 << 2;
        QTest::newRow("previous in the middle") << 1 << -1 << 0;
        QTest::newRow("next on the last") << 2 << 1 << -2;
        QTest::newRow("previous on the first") << 0 << -1 << -2;
        // A record that is not in the list counts as index -1: next leads to -1 + 1 = 0, the
        // first, and previous would lead to -2, so nothing happens.
        QTest::newRow("next, not in the list: the first") << -1 << 1 << 0;
        QTest::newRow("previous, not in the list") << -1 << -1 << -2;
    }
    void previousAndNext()
    {
        QFETCH(int, open);
        QFETCH(int, step);
        QFETCH(int, expected);
        Fixture f;
        IM *im = IM::self();
        GetYycxListCommand::storeList(filmList({film(1, "甲"), film(2, "乙"), film(3, "丙")}), 0);
        const auto list = im->curYycxListArr();
        // Id 9 does not occur in the list of 1 to 3, which makes this record a stranger to it.
        const auto opened = open >= 0 ? list->itemAt<YycxVO>(open) : record(9, 0);
        im->setCurYycxVO(opened);
        YycxDetailPanel detail;
        QVERIFY(detail.shown());
        step > 0 ? detail.next() : detail.previous();
        if (expected == -2) {
            // At either end the open record is kept and the detail stays up; it neither wraps
            // around nor closes.
            QCOMPARE(im->curYycxVO(), opened);
            QVERIFY(detail.shown());
            return;
        }
        // Closed at once, opened on the neighbour on the next turn.
        QVERIFY(!im->curYycxVO());
        QVERIFY(!detail.shown());
        // The opening comes from the event loop, so it is waited for. The gap lets the detail go
        // through a full close before it opens on the neighbour.
        QTRY_COMPARE(im->curYycxVO(), list->itemAt<YycxVO>(expected));
        QVERIFY(detail.shown());
        QCOMPARE(detail.record(), list->itemAt<YycxVO>(expected));
    }

    // --- Map bubbles

    void bubbleCountdown_data()
    {
        QTest::addColumn<QString>("beginTime");
        QTest::addColumn<int>("firstCountAfter"); // seconds; -1 never counted
        QTest::addColumn<QString>("shown");
        // A bubble is counted once less than half an hour is left. 45 minutes are 2700 seconds,
        // and after 901 ticks 1799 remain, the first value under 1800.
        QTest::newRow("45 minutes away") << "10:15" << 901 << "00:45:00";
        // 1200 seconds are already under the limit, so the very first tick counts the bubble.
        QTest::newRow("20 minutes away") << "09:50" << 1 << "00:20:00";
        QTest::newRow("two hours away") << "11:30" << 5401 << "02:00:00";
    }
    void bubbleCountdown()
    {
        QFETCH(QString, beginTime);
        QFETCH(int, firstCountAfter);
        QFETCH(QString, shown);
        Fixture f;
        IM *im = IM::self();
        auto session = record(1, 0);
        session->setBeginTime(beginTime);
        YycxMapItemRender bubble;
        bubble.setVo(session);
        // The bubble is told that it is on the map before it starts; being taken off, at the end
        // of the case, stops its timer again.
        bubble.setOnLayer(true);
        bubble.start();
        // The countdown is there at once, before the first tick: the time from 09:30 to the start
        // as hours, minutes and seconds.
        QCOMPARE(bubble.countdown(), shown);
        QCOMPARE(bubble.shownCountdown(), shown);
        QVERIFY(bubble.timer()->isActive());
        // The app in the foreground.
        QWindowSystemInterface::handleApplicationStateChanged(Qt::ApplicationActive);
        // The state change was injected through the window system interface, so the case waits
        // until the app has seen it. The cases run without a real foreground window.
        QTRY_VERIFY(AppActivity::instance()->active());
        // Stops one second short of the expected tick to show that the bubble is not counted too
        // early; the single second after it makes the difference.
        ManualTickTimer::advance(qint64(firstCountAfter - 1) * 1000);
        QCOMPARE(im->curYycxTipNum(), 0);
        ManualTickTimer::advance(1000);
        QCOMPARE(im->curYycxTipNum(), 1);
        QVERIFY(bubble.isCheck());
        // Counted once per placement.
        ManualTickTimer::advance(60000);
        QCOMPARE(im->curYycxTipNum(), 1);
        // Under a panel the shown countdown stands still, and catches up after.
        const QString before = bubble.shownCountdown();
        QCOMPARE(before, bubble.countdown());
        // A menu level of 2 means that a panel covers the map. The real countdown goes on, and
        // only the text on the screen is held back.
        im->setCurMenuLev(2);
        ManualTickTimer::advance(3000);
        QCOMPARE(bubble.shownCountdown(), before);
        QVERIFY(bubble.countdown() != before);
        im->setCurMenuLev(0);
        // Catching up happens as soon as the panel closes, without waiting for the next tick.
        QCOMPARE(bubble.shownCountdown(), bubble.countdown());
        // Off the screen too.
        bubble.setOnScreen(false);
        // Taken after leaving the screen, this is the text that must stay frozen while three
        // seconds pass.
        const QString offScreen = bubble.shownCountdown();
        ManualTickTimer::advance(3000);
        QCOMPARE(bubble.shownCountdown(), offScreen);
        bubble.setOnScreen(true);
        QCOMPARE(bubble.shownCountdown(), bubble.countdown());
        QVERIFY(bubble.shownCountdown() != offScreen);
        // Taken off the map: still and at 0.
        bubble.setOnLayer(false);
        // A bubble off the map must not tick on, or it could still count itself or ask for a new
        // list after a change of floor.
        QVERIFY(!bubble.timer()->isActive());
        QCOMPARE(bubble.beginTime(), 0.0);
    }

    void bubbleSecondsFromLocalTime()
    {
        // 09:30:00.600 local: the start at 09:50 is 1199.4 seconds away.
        setNow(QDateTime(QDate(2026, 3, 7), QTime(9, 30, 0, 600), QTimeZone("Europe/Berlin")));
        // Twenty minutes are 1200 seconds, less the 0.6 already passed: the milliseconds are kept
        // and not rounded away.
        QCOMPARE(*zv::booking::secondsToday("09:50", m_now), 1199.4);
        // Across the spring change: 01:30 to 03:30 is one hour.
        setNow(at("Europe/Berlin", 2026, 3, 29, 1, 30));
        // On that night 02:00 becomes 03:00, so 01:30 is 00:30 UTC and 03:30 is 01:30 UTC.
        // Subtracting the clock times would give two hours.
        QCOMPARE(*zv::booking::secondsToday("03:30", m_now), 3600.0);
        // Nothing, no minutes, hour 24, minute 60 and words: each gives an empty optional rather
        // than 0, because 0 would mean that the start is now.
        for (const QString &bad : {QString(), QStringLiteral("9"), QStringLiteral("24:00"), QStringLiteral("10:60"),
                                   QStringLiteral("十点")})
            QVERIFY(!zv::booking::secondsToday(bad, m_now));
    }

    void bubblesOnTheLayer()
    {
        Fixture f;
        IM *im = IM::self();
        int asked = 0;
        // The captured counter tells how often the bubbles ask for the floor's list again. A
        // failed QCOMPARE in here leaves only the lambda, so such a request would not be counted
        // either.
        EventBus::instance().listen(ShowYycxMapEvent::SHOW_YYCX_MAP_EVENT, &f.controller, [&asked](BusEvent &e) {
            QCOMPARE(static_cast<ShowYycxMapEvent &>(e).floor, 2);
            ++asked;
        });
        MapPointsLayer layer;
        auto soon = record(1, 0);
        soon->setBeginTime(QStringLiteral("09:00")); // began half an hour ago
        soon->setX(100);
        auto later = record(101, 1);
        later->setBeginTime(QStringLiteral("09:40"));
        auto unreadable = record(102, 1);
        unreadable->setBeginTime(QStringLiteral("待定"));
        // A leftover count from an earlier floor; placing bubbles starts the count at 0 again.
        im->setCurYycxTipNum(5);
        layer.placeBookingBubbles({soon, later, unreadable});
        QCOMPARE(im->curYycxTipNum(), 0);
        // The unreadable record gets a bubble too; it is on the map but shows no countdown and has
        // no running timer.
        QCOMPARE(layer.bubbles().size(), 3);
        QCOMPARE(layer.layerItems().size(), size_t(3));
        for (MapLayerItem *item : layer.layerItems())
            QCOMPARE(item->depthKey(), MapLayerItem::OTHER_DEPTH_KEY);
        YycxMapItemRender *first = layer.bubbles()[0];
        YycxMapItemRender *third = layer.bubbles()[2];
        // The record's x of 100 becomes 200 on the layer, so map positions are twice the record's.
        QCOMPARE(first->markerX(), 200.0);
        // No negative time: a start that has passed shows 00:00:00 at once.
        QCOMPARE(first->beginTime(), 0.0);
        QCOMPARE(first->countdown(), QStringLiteral("00:00:00"));
        QVERIFY(!third->counting());
        QVERIFY(!third->timer()->isActive());
        QCOMPARE(third->countdown(), QString());

        // The start has arrived: 00:00:00, one request, then still.
        ManualTickTimer::advance(1000);
        // At the start the bubble shows zero, asks once for the floor's list and stops its own
        // timer, so the request is not repeated each second.
        QCOMPARE(first->countdown(), QStringLiteral("00:00:00"));
        QVERIFY(!first->timer()->isActive());
        QCOMPARE(asked, 1);
        QCOMPARE(im->curYycxTipNum(), 1);
        // The floor still lists it: placed again, it asks no more.
        layer.placeBookingBubbles({soon, later, unreadable});
        // The three bubbles are used again for the new placement and no further ones are made.
        QCOMPARE(layer.bubbles().size(), 3);
        ManualTickTimer::advance(10000);
        QCOMPARE(asked, 1);
        QCOMPARE(im->curYycxTipNum(), 1);
        // The later one reaches its start: it asks once.
        ManualTickTimer::advance(600000);
        // The 09:40 start was 600 seconds away when placed, and some have passed already, so this
        // step takes it past zero. The first bubble adds no second request.
        QCOMPARE(asked, 2);
        QCOMPARE(layer.bubbles()[0]->beginTime(), 0.0);

        // A floor change takes them off and stops them; none is freed.
        layer.clear();
        // The bubbles stay in the layer's pool after clear, so a pointer to one remains valid.
        // They are only taken off and stopped.
        for (YycxMapItemRender *bubble : layer.bubbles()) {
            QVERIFY(!bubble->onLayer());
            QVERIFY(!bubble->timer()->isActive());
        }
        layer.placeBookingBubbles({});
        QCOMPARE(layer.bubbles().size(), 3);
        // An empty floor leaves the pool at three and puts none of them on the layer.
        QVERIFY(layer.layerItems().empty());
    }

    void bubbleRequestAndStaleFloor()
    {
        Fixture f;
        IM *im = IM::self();
        // The row has both an id, 77, and a cId, 5; the two differ so that the check below can
        // tell which one becomes the record's id.
        const QJsonArray rows{QJsonObject{{"id", 77}, {"cId", 5}, {"type", 1}, {"beginTime", "09:45"}, {"x", 10}, {"y", 20}}};
        // Both floors answer with the same rows, so it is the number of announcements and not
        // their content that shows whether one was dropped.
        m_server.on("GET", kMap2, FakeAppServer::ok(rows));
        m_server.on("GET", "/museum/app/museum/book/3/mapDisplay", FakeAppServer::ok(rows));
        QList<ShowYycxMapEvent::Records> placed;
        EventBus::instance().listenAs<ShowYycxMapEvent>(ShowYycxMapEvent::SHOW_YYCX_MAP_OK_EVENT, &f.controller,
                                                         [&placed](const ShowYycxMapEvent &e) { placed << e.result; });
        ShowYycxMapEvent two(ShowYycxMapEvent::SHOW_YYCX_MAP_EVENT, 2);
        two.dispatch();
        ShowYycxMapEvent three(ShowYycxMapEvent::SHOW_YYCX_MAP_EVENT, 3);
        // The request for floor 3 is sent although floor 2 is shown; the floor is compared only
        // when the answer arrives.
        three.dispatch();
        QVERIFY(f.idle());
        QCOMPARE(count(kMap2), 1);
        QCOMPARE(count("/museum/app/museum/book/3/mapDisplay"), 1);
        // Floor 2 is shown: floor 3's answer is dropped.
        QCOMPARE(placed.size(), 1);
        // The bubble takes cId as its id, and this is the id that is later matched against the
        // list. The kind comes from the row's "type".
        QCOMPARE(placed[0][0]->id(), 5);
        QCOMPARE(placed[0][0]->aType(), 1);
        QCOMPARE(placed[0][0]->y(), 20.0);
        // Asking for another floor's bubbles does not change the shown floor.
        QCOMPARE(im->curShowFloorCode(), 2);
    }

    void bubblePressOpensTheMenu()
    {
        Fixture f;
        IM *im = IM::self();
        auto session = record(101, 1);
        session->setBeginTime(QStringLiteral("10:00"));
        YycxMapItemRender bubble;
        bubble.setVo(session);
        // The press sets the tab to the bubble's kind, leaves the record waiting in IM and opens
        // the menu. It sends no request; the menu does that when it is built.
        bubble.pressHandler();
        QCOMPARE(im->curYycxType(), 1);
        QCOMPARE(im->curMapClicYycxVO(), session);
        QCOMPARE(im->curMenuName(), IM::Menu_yycx);
        QCOMPARE(im->curMenuLev(), 2);
        // The menu opens on activities for today and then on the activity.
        im->setYycx_date(m_now.addDays(3));
        m_server.on("GET", kFilms, FakeAppServer::ok(filmList({film(100, "甲"), film(101, "乙")})));
        m_server.on("GET", kSessions, FakeAppServer::ok(twoSessions()));
        YycxPanel panel;
        // The new panel reads the tab that the press left in IM, so it opens on activities and not
        // on films.
        QCOMPARE(panel.chosenTab(), 1);
        // This waits for a chain: the panel asks for the list, the stored list matches the waiting
        // bubble, and the match opens the detail.
        QTRY_VERIFY(panel.detail()->shown());
        QCOMPARE(im->curYycxVO()->id(), 101);
        // The bubble's record had no name, so this one shows that the open record is the one from
        // the list.
        QCOMPARE(im->curYycxVO()->name(), QStringLiteral("乙"));
        QVERIFY(!im->curMapClicYycxVO());
        // The day in IM was three days ahead; the opening puts it back to today before the first
        // request is written.
        QCOMPARE(m_server.requestsTo(kFilms).first().var("date"), QStringLiteral("2026-3-7"));
        // The opened detail has asked for its sessions; that answer is awaited while the Fixture
        // still exists.
        QVERIFY(f.idle());
    }
};

// The class is defined in this source file, so its generated meta-object code follows as an
// include after it.
QTEST_MAIN(YycxTest)
#include "tst_yycx.moc"
