/*
 * Runs the treasure hunt against a scripted server: the controller turns bus events into requests,
 * the replies fill the shared fields in IM, and XbyxPanel shows them. Beginning a task fetches its
 * detail, announces the start, sends the start request, closes the menus and then loads the
 * targets of the task's theme. Each row gets a new controller, fresh replies, an empty event log
 * and a fixed clock. Tests dispatch an event or call the panel, wait with settled() until no
 * request is open, and then compare fields, requests and logged events. Timers and slides are
 * moved by hand, so those tests wait for no real seconds.
 */
#include "commands/xbyx/XbyxCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/xbyx/BeginGameEvent.h"
#include "controll/event/xbyx/CheckGameEvent.h"
#include "controll/event/xbyx/GetXbyxTaskListByTypeEvent.h"
#include "support/AlertRecorder.h"
#include "support/AnimationDriver.h"
#include "support/FakeAppServer.h"
#include "support/ManualTickTimer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/Clock.h"
#include "tools/HmsText.h"
#include "tools/InstanceManager.h"
#include "view/menuView/XbyxPanel.h"
#include "vo/GameTaskVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Tests name a path by its tail, such as 7/start, both when scripting a reply and when counting
// requests, so the two cannot drift apart.
QString gamePath(const QString &path)
{
    return QStringLiteral("/museum/app/museum/games/") + path;
}

// The id is a QJsonValue so that a test can send text, a fraction or a huge number where an
// integer belongs. The title is made from it: id 7 gives 任务7.
QJsonObject task(const QJsonValue &id, int tid, int status = 0)
{
    return {{"id", id}, {"tid", tid}, {"title", QStringLiteral("任务%1").arg(id.toVariant().toString())},
            {"prompt", "提示"}, {"score", 10}, {"status", status}};
}

// The exhibit number goes out as relationshipId, which is a different number from the target's own
// id. Checks of a find send the exhibit, not the target.
QJsonObject target(const QJsonValue &id, int task, int exhibit, int floor, double x, double y)
{
    return {{"id", id}, {"title", "目标"}, {"icon", "media/points/type3_1.svg"}, {"relationshipId", exhibit},
            {"x", x}, {"y", y}, {"gameTaskId", task}, {"floorCode", floor}};
}

// The fixed present of the tests. Begin times and elapsed times are worked out from it, so they
// can be compared exactly.
const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000);

} // namespace

// The treasure hunt's requests, its shared fields and its panel, on their
// C++ classes against a scripted server.
class XbyxTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_public;
    // Lives for one row: init creates it and cleanup deletes it. The parent given to it covers a
    // row that ends without reaching the delete.
    GlobalController *m_controller = nullptr;
    // The events of the current row in the order they arrived, written as the type alone or as
    // type=data.
    QStringList m_events;

    // Returns true once the controller has no request left. Replies arrive through the event loop,
    // so results are not there before this call.
    bool settled() const { return zvtest::waitForRequestsIdle(m_controller); }
    // Counts by method as well as path, so a POST to a path does not pass for a GET.
    int count(const QString &path, const QString &method = QStringLiteral("GET")) const
    {
        int n = 0;
        for (const auto &request : m_public.requestsTo(gamePath(path)))
            n += request.method == method ? 1 : 0;
        return n;
    }

    // Puts a user record into IM; its uid is what the requests carry as userId. A test that leaves
    // this out runs as a visitor who has not logged in.
    static void logIn(int uid = 12)
    {
        auto user = zv::makeRecord<UserVO>();
        user->setUid(uid);
        IM::self()->setUserVO(user);
    }

    // The hunt's replies: themes 1 and 2, their tasks, task 7 of theme 2 with
    // its start, and the targets of both themes.
    void script()
    {
        m_public.on("GET", gamePath("themes"), FakeAppServer::ok(QJsonArray{
            QJsonObject{{"id", 1}, {"title", "恐龙"}}, QJsonObject{{"id", 2}, {"title", "海洋"}},
            QJsonObject{{"id", 3}, {"title", "空主题"}}}));
        // The three states 1, 0 and 2 are chosen for the count of done tasks: state 1 alone counts
        // as done, so this list reads 1/3. Both tasks of theme 2 are done and read 2/2.
        m_public.on("GET", gamePath("1/taskList"), FakeAppServer::ok(QJsonArray{task(5, 1, 1), task(6, 1, 0), task(8, 1, 2)}));
        m_public.on("GET", gamePath("2/taskList"), FakeAppServer::ok(QJsonArray{task(7, 2, 1), task(9, 2, 1)}));
        // A reply that succeeds but carries no tasks, for the case of an empty theme.
        m_public.on("GET", gamePath("3/taskList"), FakeAppServer::ok());
        m_public.on("GET", gamePath("7"), FakeAppServer::ok(task(7, 2)));
        m_public.on("GET", gamePath("7/start"), FakeAppServer::ok());
        // The two targets differ in floor and exhibit, and one has a fractional x, so a mixed-up
        // field or a coordinate cut to an integer shows up.
        m_public.on("GET", gamePath("2/exhibitList"), FakeAppServer::ok(QJsonArray{
            target(71, 7, 700, 2, 100, 200), target(72, 7, 701, 1, 300.5, 400)}));
        m_public.on("GET", gamePath("1/exhibitList"), FakeAppServer::ok(QJsonArray{target(51, 5, 500, 2, 1, 1)}));
    }

    void listenToEvents()
    {
        EventBus &bus = EventBus::instance();
        for (const QString &type : {BeginGameEvent::BEGIN_GAME_START_EVENT, GlobalController::HIDE_ALL_MENU,
                                    GlobalController::SHOW_XBYX_MAP_ICON, GlobalController::SHOW_XBYX_MAP_ICON_Ok,
                                    CheckGameEvent::CHECK_GAME_OK_EVENT})
            bus.listen(type, this, [this](BusEvent &e) {
                // An event without data is logged by its bare type. The answer to a check carries
                // its code, so a find is logged with =1 at the end.
                m_events.append(e.data.isValid() ? e.type + QLatin1Char('=') + e.data.toString() : e.type);
            });
    }

    // Goes through the bus as the panel does and returns when the whole chain has finished or
    // stopped, so callers can look at the final state at once.
    void begin(int taskId)
    {
        BeginGameEvent request(BeginGameEvent::BEGIN_GAME_EVENT, taskId);
        request.dispatch();
        QVERIFY(settled());
    }

    // Joins id and title as in 2:海洋, so one list comparison covers the order, the ids and the
    // texts.
    static QStringList titles(const XbyxPanel &panel)
    {
        QStringList list;
        for (XbyxTypeBtnItemRender *button : panel.typeButtons())
            list << QString::number(button->typeID()) + QLatin1Char(':') + button->typeTitle();
        return list;
    }
    static QList<int> taskIds(const XbyxPanel &panel)
    {
        QList<int> ids;
        for (XbyxTaskItemRender *card : panel.taskCards())
            ids << card->taskVo()->id();
        return ids;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_public.listen(zvtest::publicAddress()));
        // Has to be in place before a panel creates its timer; from then on
        // ManualTickTimer::advance makes the time pass.
        ManualTickTimer::install();
    }
    void init()
    {
        // The order matters: the app's state is reset before the new controller exists, and the
        // server is cleared before script() fills it again. Clearing also drops the recorded
        // requests, so count() starts from zero in each row.
        zvtest::resetApp();
        zv::clock::setForTests([] { return kNow; });
        m_public.clear();
        m_events.clear();
        script();
        m_controller = new GlobalController(this);
        listenToEvents();
    }
    void cleanup()
    {
        // Waits for open requests before the controller goes, so that no late reply reaches a
        // deleted object or is counted in the next row.
        QVERIFY(settled());
        delete m_controller;
        m_controller = nullptr;
    }

    // Detail, start, menus closed, targets: each field is written before
    // the events that follow it, and the targets are the reply's.
    void beginChain()
    {
        logIn();
        IM *im = IM::self();
        auto selected = zv::makeRecord<GameTaskVO>();
        selected->setId(7);
        im->setCurSelTaskVO(selected);
        // These listeners are added after those of listenToEvents, so each note lands right behind
        // the name of its event. The note holds the fields as they stood at that moment, which a
        // check at the end could not show.
        EventBus::instance().listen(BeginGameEvent::BEGIN_GAME_START_EVENT, this, [this, im](BusEvent &) {
            m_events << QStringLiteral("fields %1 %2 %3").arg(im->curXbyxBeginId()).arg(im->curXbyxBeginType())
                            .arg(im->curXbyxBeginTaskVO() ? im->curXbyxBeginTaskVO()->title() : QString());
        });
        EventBus::instance().listen(GlobalController::HIDE_ALL_MENU, this, [this, im](BusEvent &) {
            // The format 'f' with no decimals writes all 13 digits; the default format would
            // shorten the number to an exponent.
            m_events << QStringLiteral("time %1").arg(im->curXbyxBeginTime(), 0, 'f', 0);
        });
        BeginGameEvent request(BeginGameEvent::BEGIN_GAME_EVENT, 7);
        request.dispatch();
        // Checked before any reply can have arrived: the open detail closes on the begin itself,
        // not when the server answers.
        QCOMPARE(im->curSelTaskVO(), nullptr);
        QVERIFY(settled());

        // The id, theme and record are set when the start is announced, before its reply. The
        // begin time is set by the time the menus are told to close, and the map icon comes last.
        QCOMPARE(m_events, (QStringList{BeginGameEvent::BEGIN_GAME_START_EVENT, "fields 7 2 任务7",
                                        GlobalController::HIDE_ALL_MENU, "time 1800000000000",
                                        GlobalController::SHOW_XBYX_MAP_ICON, GlobalController::SHOW_XBYX_MAP_ICON_Ok}));
        QCOMPARE(count("7"), 1);
        const auto starts = m_public.requestsTo(gamePath("7/start"));
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.first().var("userId"), QStringLiteral("12"));
        // The start is made for a user and names him; the detail is the same for everyone and is
        // asked for without userId.
        QVERIFY(!m_public.requestsTo(gamePath("7")).first().has("userId"));
        QVERIFY(im->showXbIcon());
        const auto targets = im->curXbyxMapPointVec();
        QVERIFY(targets);
        QCOMPARE(targets->count(), 2);
        const auto second = targets->itemAt<PointVO>(1);
        // The reply has no type and no praise, so the 3 here and the 0 further down are supplied
        // on the C++ side.
        QCOMPARE(second->type(), 3);
        QCOMPARE(second->id(), 72);
        QCOMPARE(second->relationshipId(), 701);
        QCOMPARE(second->gameTaskId(), 7);
        QCOMPARE(second->floorCode(), 1);
        QCOMPARE(second->pointX(), 300.5);
        QCOMPARE(second->pointY(), 400.0);
        QCOMPARE(second->title(), QStringLiteral("目标"));
        QCOMPARE(second->icon(), QStringLiteral("media/points/type3_1.svg"));
        QCOMPARE(second->praise(), 0);
    }

    // The targets belong to the begun task's theme, whatever theme was
    // listed last; a second begin replaces the game and its targets.
    void targetsOfTheBegunTheme()
    {
        logIn();
        IM *im = IM::self();
        // Makes theme 1 the listed one while task 7 belongs to theme 2. If the listed theme were
        // used for the targets, 1/exhibitList would be asked for.
        im->setCurXbyxType(1);
        begin(7);
        QCOMPARE(count("2/exhibitList"), 1);
        QCOMPARE(count("1/exhibitList"), 0);
        QCOMPARE(im->curXbyxMapPointVec()->itemAt<PointVO>(0)->id(), 71);

        m_public.on("GET", gamePath("5"), FakeAppServer::ok(task(5, 1)));
        m_public.on("GET", gamePath("5/start"), FakeAppServer::ok());
        // The clock moves on 30 s so that the begin time of the second game can be told from the
        // first: 1800000030000 in place of 1800000000000.
        zv::clock::setForTests([] { return kNow.addSecs(30); });
        begin(5);
        QCOMPARE(im->curXbyxBeginId(), 5);
        QCOMPARE(im->curXbyxBeginType(), 1);
        QCOMPARE(im->curXbyxBeginTime(), double(kNow.addSecs(30).toMSecsSinceEpoch()));
        // One target, not three: the new list takes the place of the old two and is not added to
        // them.
        QCOMPARE(im->curXbyxMapPointVec()->count(), 1);
        QCOMPARE(im->curXbyxMapPointVec()->itemAt<PointVO>(0)->id(), 51);
    }

    // A start that fails in any way leaves the game as it was before the
    // begin: none, or the one that ran.
    void failedStart_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("gameBefore");
        QTest::addColumn<QString>("alert");
        const QByteArray refused = R"({"code":0,"msg":"任务已关闭","result":null})";
        QTest::newRow("refused, no game before") << 200 << refused << false << QStringLiteral("任务已关闭");
        QTest::newRow("refused, game running") << 200 << refused << true << QStringLiteral("任务已关闭");
        QTest::newRow("server error") << 500 << QByteArray("oops") << true << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << QString();
    }
    void failedStart()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, gameBefore);
        QFETCH(QString, alert);
        logIn();
        IM *im = IM::self();
        // An empty record is enough, because it is compared by identity: after the failure the
        // very same record has to be back, not a copy or a new one.
        auto running = zv::makeRecord<GameTaskVO>();
        if (gameBefore) {
            // Values that no scripted reply contains. If 3, 9 and 1000 are found afterwards, they
            // were kept from before the begin.
            im->setCurXbyxBeginId(3);
            im->setCurXbyxBeginType(9);
            im->setCurXbyxBeginTaskVO(running);
            im->setCurXbyxBeginTime(1000);
        }
        // Replaces the good reply from script(). The detail still succeeds, so the chain gets as
        // far as the start.
        m_public.on("GET", gamePath("7/start"), FakeAppServer::raw(body, status));
        AlertRecorder alerts;
        begin(7);
        QCOMPARE(count("7/start"), 1);
        // By now the fields had already been set to task 7, as beginChain shows, so a failed start
        // has to put the earlier values back. With no earlier game that means 0, 0, no record and
        // a NaN time.
        QCOMPARE(im->curXbyxBeginId(), gameBefore ? 3 : 0);
        QCOMPARE(im->curXbyxBeginType(), gameBefore ? 9 : 0);
        QCOMPARE(im->curXbyxBeginTaskVO(), gameBefore ? running : nullptr);
        if (gameBefore)
            QCOMPARE(im->curXbyxBeginTime(), 1000.0);
        else
            QVERIFY(std::isnan(im->curXbyxBeginTime()));
        // The announcement has gone out before the failure is known. The menus stay open, the icon
        // does not appear and no targets are asked for.
        QCOMPARE(m_events, QStringList{BeginGameEvent::BEGIN_GAME_START_EVENT});
        QCOMPARE(count("2/exhibitList"), 0);
        // A refusal shows the server's own message. A server error or an unreadable body leaves
        // nothing to quote, and no alert is raised.
        QCOMPARE(alerts.texts(), alert.isEmpty() ? QStringList() : QStringList{alert});
    }

    // A detail that fails, or whose ids cannot go into a path, records no
    // game and sends no start.
    void failedDetail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << QByteArray(R"({"code":0,"msg":"没有这个任务"})");
        // The theme id becomes part of the path of the target list, where 2/../1 would lead to
        // another theme. The whole detail is turned down, even though its task id is good.
        QTest::newRow("theme not an integer") << QByteArray(R"({"code":1,"result":{"id":7,"tid":"2/../1"}})");
        QTest::newRow("theme a fraction") << QByteArray(R"({"code":1,"result":{"id":7,"tid":2.5}})");
        QTest::newRow("id missing") << QByteArray(R"({"code":1,"result":{"tid":2}})");
    }
    void failedDetail()
    {
        QFETCH(QByteArray, body);
        logIn();
        m_public.on("GET", gamePath("7"), FakeAppServer::raw(body));
        begin(7);
        QCOMPARE(IM::self()->curXbyxBeginId(), 0);
        QCOMPARE(IM::self()->curXbyxBeginTaskVO(), nullptr);
        QCOMPARE(count("7/start"), 0);
        // Even the announcement of the start is held back, so listeners do not see a game that has
        // no usable record.
        QVERIFY(m_events.isEmpty());
    }

    // Only the envelope is read: 1 and 2 (numbers or their text) answer the
    // map, anything else is shown with its code and message.
    void checkCodes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("alert");
        // The expected log entry up to its data; the rows add the code that the map receives.
        const QString ok = CheckGameEvent::CHECK_GAME_OK_EVENT + QLatin1Char('=');
        QTest::newRow("found") << QByteArray(R"({"code":1,"msg":"","result":null})") << QStringList{ok + "1"} << QString();
        QTest::newRow("not this one") << QByteArray(R"({"code":2,"msg":"再找找"})") << QStringList{ok + "2"} << QString();
        QTest::newRow("found as text") << QByteArray(R"({"code":"1"})") << QStringList{ok + "1"} << QString();
        QTest::newRow("not this one as text") << QByteArray(R"({"code":"2"})") << QStringList{ok + "2"} << QString();
        // The alert is Error, the code as it was sent and the message, joined by colons. A missing
        // code leaves its place empty, as in Error::x, and a fraction is shown in full and not
        // rounded to a known code.
        QTest::newRow("other code") << QByteArray(R"({"code":3,"msg":"请先开始这个任务"})") << QStringList()
                                    << QStringLiteral("Error:3:请先开始这个任务");
        QTest::newRow("zero as text") << QByteArray(R"({"code":"0","msg":"请先登录！"})") << QStringList()
                                      << QStringLiteral("Error:0:请先登录！");
        QTest::newRow("fraction") << QByteArray(R"({"code":1.5,"msg":"x"})") << QStringList() << QStringLiteral("Error:1.5:x");
        QTest::newRow("no code") << QByteArray(R"({"msg":"x"})") << QStringList() << QStringLiteral("Error::x");
        // A body that is not a JSON object has neither code nor message, so it leads to no event
        // and no alert.
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << QStringList() << QString();
        QTest::newRow("an array") << QByteArray("[1]") << QStringList() << QString();
    }
    void checkCodes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, events);
        QFETCH(QString, alert);
        logIn(12);
        m_public.on("POST", gamePath("7/check"), FakeAppServer::raw(body));
        AlertRecorder alerts;
        // The task comes first and the exhibit second: the task goes into the path and the exhibit
        // into the form.
        CheckGameEvent check(7, 701);
        check.dispatch();
        QVERIFY(settled());
        const auto sent = m_public.requestsTo(gamePath("7/check"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QStringLiteral("POST"));
        // Two fields and no more, so that anything added to the form is noticed here.
        QCOMPARE(sent.first().form.size(), 2);
        QCOMPARE(sent.first().var("userId"), QStringLiteral("12"));
        QCOMPARE(sent.first().var("exhibitId"), QStringLiteral("701"));
        QCOMPARE(m_events, events);
        QCOMPARE(alerts.texts(), alert.isEmpty() ? QStringList() : QStringList{alert});
    }

    // Seconds are cut, not rounded: 59.9 stays 00:00:59. Hours do not wrap into days and may take
    // more than two digits, as 360000 s gives 100:00:00. NaN and negative times read as zero, and
    // an infinite one stops at 100000 hours.
    void clockText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "00:00:00";
        QTest::newRow("9") << 9.0 << "00:00:09";
        QTest::newRow("59") << 59.0 << "00:00:59";
        QTest::newRow("59.9") << 59.9 << "00:00:59";
        QTest::newRow("60") << 60.0 << "00:01:00";
        QTest::newRow("3599") << 3599.0 << "00:59:59";
        QTest::newRow("3600") << 3600.0 << "01:00:00";
        QTest::newRow("86399") << 86399.0 << "23:59:59";
        QTest::newRow("100 hours") << 360000.0 << "100:00:00";
        QTest::newRow("NaN") << zv::NaN << "00:00:00";
        QTest::newRow("negative") << -5.0 << "00:00:00";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "100000:00:00";
    }
    void clockText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(zv::hms::text(seconds), text);
    }

    // The panel's clock counts from the start reply, once a second while it
    // is open; a NaN start or one ahead of the device clock shows 00:00:00.
    void panelClock_data()
    {
        QTest::addColumn<double>("startedMsAgo");
        QTest::addColumn<QString>("atOpen");
        QTest::addColumn<QString>("afterTwoTicks");
        QTest::newRow("65.5 s ago") << 65500.0 << "00:01:05" << "00:01:07";
        QTest::newRow("NaN start") << zv::NaN << "00:00:00" << "00:00:00";
        QTest::newRow("clock moved back") << -10000.0 << "00:00:00" << "00:00:00";
    }
    void panelClock()
    {
        QFETCH(double, startedMsAgo);
        QFETCH(QString, atOpen);
        QFETCH(QString, afterTwoTicks);
        logIn();
        IM *im = IM::self();
        im->setCurXbyxBeginId(7);
        // 65500 ms before now is 65.5 s and shows 00:01:05; two ticks later 67.5 s shows 00:01:07.
        // The negative row puts the start 10 s ahead of now. A NaN stays NaN through the
        // subtraction, so that row needs no case of its own.
        im->setCurXbyxBeginTime(double(kNow.toMSecsSinceEpoch()) - startedMsAgo);
        XbyxPanel panel;
        QCOMPARE(panel.clockText(), atOpen);
        QVERIFY(panel.timer() && panel.timer()->isActive());
        // One millisecond short of a tick, so the text must stand still. The next 1001 ms make it
        // 2000 in all, which is two ticks.
        ManualTickTimer::advance(999);
        QCOMPARE(panel.clockText(), atOpen);
        ManualTickTimer::advance(1001);
        // The test clock still returns the same moment, so the text can move on only because the
        // panel counts its ticks.
        QCOMPARE(panel.clockText(), afterTwoTicks);
    }

    // Without a game the clock stands; a dropped panel stops its clock.
    void clockLifetime()
    {
        logIn();
        {
            XbyxPanel idle;
            // Without a begun game no timer is created at all.
            QCOMPARE(idle.timer(), nullptr);
            QCOMPARE(idle.clockText(), QStringLiteral("00:00:00"));
        }
        IM::self()->setCurXbyxBeginId(7);
        IM::self()->setCurXbyxBeginTime(double(kNow.toMSecsSinceEpoch()));
        auto *panel = new XbyxPanel;
        // A QPointer becomes null when its object is deleted, so the timer can be asked about
        // after the panel has been dropped.
        QPointer<TickTimer> timer = panel->timer();
        ManualTickTimer::advance(3000);
        QCOMPARE(panel->beginTime(), 3.0);
        zv::Lifetime::drop(panel);
        ManualTickTimer::advance(1000);
        // Right after the drop the timer may still exist or be gone already; either way it must
        // not run. settled() then lets the event loop finish the deletion, after which the pointer
        // has to be null.
        QVERIFY(!timer || !timer->isActive());
        QVERIFY(settled());
        QVERIFY(!timer);
    }

    // Opening: the themes in reply order, then the first theme's tasks with
    // the count of done ones; a click on the listed theme sends nothing.
    void themesAndTasks()
    {
        logIn();
        XbyxPanel panel;
        // Opening the panel is enough: it asks for the themes by itself, and their reply leads to
        // the first theme's tasks, with no click in between.
        QVERIFY(settled());
        QCOMPARE(titles(panel), (QStringList{"1:恐龙", "2:海洋", "3:空主题"}));
        QCOMPARE(IM::self()->curXbyxType(), 1);
        QCOMPARE(taskIds(panel), (QList<int>{5, 6, 8}));
        QCOMPARE(panel.num_lab(), QStringLiteral("1/3"));
        QCOMPARE(m_public.requestsTo(gamePath("1/taskList")).first().var("userId"), QStringLiteral("12"));

        panel.typeButtons().at(0)->click();
        QVERIFY(settled());
        QCOMPARE(count("1/taskList"), 1);

        panel.typeButtons().at(1)->click();
        // The listed theme changes with the click, before the new tasks have arrived.
        QCOMPARE(IM::self()->curXbyxType(), 2);
        QVERIFY(settled());
        QCOMPARE(taskIds(panel), (QList<int>{7, 9}));
        QCOMPARE(panel.num_lab(), QStringLiteral("2/2"));

        panel.typeButtons().at(2)->click();
        QVERIFY(settled());
        QVERIFY(panel.taskCards().isEmpty());
        QCOMPARE(panel.num_lab(), QStringLiteral("0/0"));

        // A failed list keeps the cards; a later themes answer adds no buttons.
        m_public.on("GET", gamePath("2/taskList"), FakeAppServer::fail(QStringLiteral("忙")));
        panel.typeButtons().at(1)->click();
        // Theme 3 was listed and has no cards, so keeping the cards means that the list stays
        // empty. The two tasks theme 2 had earlier must not come back.
        QVERIFY(settled());
        QVERIFY(panel.taskCards().isEmpty());
        // Asks for the themes again while the panel is open. The same three arrive, and the
        // buttons must still be three and not six.
        BusEvent(GlobalController::GET_XBYX_TYPE).dispatch();
        QVERIFY(settled());
        QCOMPARE(panel.typeButtons().size(), 3);

        // Reopened, the menu lists the first theme again.
        XbyxPanel again;
        QVERIFY(settled());
        QCOMPARE(IM::self()->curXbyxType(), 1);
        QCOMPARE(taskIds(again), (QList<int>{5, 6, 8}));
    }

    // Identifiers that go into paths are integers: other themes, tasks and
    // targets are left out.
    void identifiersAreIntegers()
    {
        logIn();
        // One of the five entries is usable: the text 2 is a whole number and passes. The others
        // are a path, a fraction, an object without id and a bare number in place of an object.
        m_public.on("GET", gamePath("themes"), FakeAppServer::ok(QJsonArray{
            QJsonObject{{"id", "1/../2"}, {"title", "坏"}}, QJsonObject{{"id", 1.5}, {"title", "坏"}},
            QJsonObject{{"title", "无"}}, QJsonObject{{"id", "2"}, {"title", "海洋"}}, QJsonValue(4)}));
        // 1e12 is whole but does not fit an int. The text 10 does and is kept next to the number
        // 9.
        m_public.on("GET", gamePath("2/taskList"), FakeAppServer::ok(QJsonArray{
            task("7?x=1", 2), task(1e12, 2), task(9, 2), task("10", 2)}));
        XbyxPanel panel;
        QVERIFY(settled());
        QCOMPARE(titles(panel), QStringList{"2:海洋"});
        // The first theme that passes counts as the first one, so its tasks are loaded although
        // its entry stands fourth in the reply.
        QCOMPARE(count("2/taskList"), 1);
        QCOMPARE(taskIds(panel), (QList<int>{9, 10}));

        // A target needs three good numbers: its own id, its exhibit and its task. Each of the
        // entries left out breaks one of them, and 61 alone has all three.
        m_public.on("GET", gamePath("2/exhibitList"), FakeAppServer::ok(QJsonArray{
            target("x", 7, 700, 2, 1, 1), target(61, 7, 700, 2, 1, 1),
            QJsonObject{{"id", 62}, {"relationshipId", "7/0"}, {"gameTaskId", 7}},
            QJsonObject{{"id", 63}, {"relationshipId", 700}, {"gameTaskId", 0.5}}}));
        begin(7);
        const auto targets = IM::self()->curXbyxMapPointVec();
        QCOMPARE(targets->count(), 1);
        QCOMPARE(targets->itemAt<PointVO>(0)->id(), 61);

        // Text must be plain digits with at most a minus sign: an exponent, a leading space or a
        // plus is refused. 3e9 is above the largest int, 2147483647, and true and null do not
        // count as numbers.
        for (const QJsonValue &bad : {QJsonValue("1e3"), QJsonValue(" 7"), QJsonValue("+7"), QJsonValue(3e9),
                                      QJsonValue(true), QJsonValue()})
            QVERIFY2(!XbyxCommand::idOf(bad).has_value(), qPrintable(bad.toVariant().toString()));
        QCOMPARE(XbyxCommand::idOf(QJsonValue("-3")), std::optional<int>(-3));
    }

    // A card opens the detail; its close control closes it; the begin
    // control begins the shown task, or without a login makes the detour.
    void detailAndBegin()
    {
        IM *im = IM::self();
        XbyxPanel panel;
        QVERIFY(settled());
        panel.typeButtons().at(1)->click();
        QVERIFY(settled());
        panel.taskCards().at(0)->press();
        // The shared field points to the card's own record, so the detail and the card show the
        // same object.
        QCOMPARE(im->curSelTaskVO(), panel.taskCards().at(0)->taskVo());
        panel.closeDetail();
        QCOMPARE(im->curSelTaskVO(), nullptr);

        panel.taskCards().at(0)->press();
        // No login has been made yet. The press goes to the other menu instead and notes this one
        // as the menu to return to; no request is sent.
        panel.beginHandler();
        QCOMPARE(im->loginPreMenuName(), IM::Menu_xbyx);
        QCOMPARE(im->curMenuName(), IM::Menu_xtgl);
        QCOMPARE(im->curMenuLev(), 2);
        QVERIFY(settled());
        QCOMPARE(count("7"), 0);

        logIn();
        // The card is not pressed again: the task chosen before the detour is still selected, so
        // the login alone makes the same call begin it.
        panel.beginHandler();
        QVERIFY(settled());
        QCOMPARE(count("7"), 1);
        QCOMPARE(im->curXbyxBeginId(), 7);
    }

    // The information group slides out and back; a press while it moves
    // does nothing.
    void infoGroup()
    {
        // Created before the panel, so that its slides are run by this driver and stand still
        // between the calls to run().
        ManualAnimationDriver driver;
        XbyxPanel panel;
        QCOMPARE(panel.infoX(), 0.0);
        panel.infoPressHandler();
        // Stops the slide part of the way. The hidden place is negative, so the group is then
        // between it and 0.
        driver.run(100);
        const double midway = panel.infoX();
        QVERIFY(midway < 0 && midway > XbyxPanel::INFO_HIDDEN_X);
        // If this press counted, it would turn the slide around and the group would end at 0. It
        // has to arrive at the hidden place instead.
        panel.infoPressHandler();
        driver.run(XbyxPanel::EFFECT_MS);
        QCOMPARE(panel.infoX(), XbyxPanel::INFO_HIDDEN_X);
        panel.infoPressHandler();
        // The extra 50 ms run past the end of the slide; the group must rest at exactly 0 and not
        // overshoot.
        driver.run(XbyxPanel::EFFECT_MS + 50);
        QCOMPARE(panel.infoX(), 0.0);
    }
};

QTEST_MAIN(XbyxTest)
#include "tst_xbyx.moc"
