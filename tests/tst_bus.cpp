/*
 * Checks the event bus, the handlers bound to an owner, and the controller's table that turns
 * event types into commands. Dispatch is synchronous, so the listener tests read their trace or
 * counter right after it. The controller tests dispatch an event and count the Command objects
 * that appear directly under a GlobalController. Those commands send real requests to a local
 * server, so the tests that start them wait for them to end before the controller goes out of
 * scope.
 */
#include "commands/Command.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Handler.h"
#include "controll/Lifetime.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"

#include <QTest>

class BusTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_server; // commands run by the table talk to it and get 404s

    // Reports class names rather than pointers, so commands can be compared with a table row. It
    // works only while commands are direct children of their controller.
    static QStringList commandsUnder(const QObject &controller)
    {
        QStringList names;
        for (Command *c : controller.findChildren<Command *>(Qt::FindDirectChildrenOnly))
            names << QString::fromLatin1(c->metaObject()->className());
        return names;
    }

private slots:
    // The server starts once for the whole class, while init resets the app before every test.
    void initTestCase() { QVERIFY(m_server.listen(zvtest::publicAddress())); }
    void init() { zvtest::resetApp(); }

    void listenersRunInRegistrationOrderAndReEntrantly()
    {
        QObject owner;
        QStringList trace;
        auto &bus = EventBus::instance();
        bus.listen("outer", &owner, [&](BusEvent &) {
            trace << "outer-1";
            BusEvent("inner").dispatch(); // runs to its end before outer-2
            trace << "outer-1 after inner";
        });
        bus.listen("outer", &owner, [&](BusEvent &) { trace << "outer-2"; });
        bus.listen("inner", &owner, [&](BusEvent &) { trace << "inner"; });
        BusEvent("outer").dispatch();
        QCOMPARE(trace, (QStringList{"outer-1", "inner", "outer-1 after inner", "outer-2"}));
    }

    void removalAndAdditionDuringADispatch()
    {
        QObject owner;
        QStringList trace;
        auto &bus = EventBus::instance();
        int second = 0;
        bus.listen("e", &owner, [&](BusEvent &) {
            trace << "first";
            // The id is captured by reference because the second listener is registered after this
            // lambda is written. By the time of the dispatch it holds the real id.
            bus.unlisten(second);
            bus.listen("e", &owner, [&](BusEvent &) { trace << "added"; });
        });
        second = bus.listen("e", &owner, [&](BusEvent &) { trace << "second"; });
        BusEvent("e").dispatch();
        QCOMPARE(trace, QStringList{"first"}); // removed one not called, added one not seen
        trace.clear();
        // The first listener runs again, so it removes an id that is already gone and adds one
        // more "added". Only the one added during the previous dispatch is heard, which gives
        // "first", "added".
        BusEvent("e").dispatch();
        QCOMPARE(trace, (QStringList{"first", "added"}));
    }

    void listenersGoWithTheirContext()
    {
        int calls = 0;
        auto *owner = new QObject;
        EventBus::instance().listen("e", owner, [&](BusEvent &) { ++calls; });
        delete owner;
        BusEvent("e").dispatch();
        QCOMPARE(calls, 0);

        // A dropped object hears nothing from the moment it is dropped.
        auto *dropped = new QObject;
        EventBus::instance().listen("e", dropped, [&](BusEvent &) { ++calls; });
        zv::Lifetime::drop(dropped);
        BusEvent("e").dispatch();
        QCOMPARE(calls, 0);
        // Neither the deleted context nor the dropped one may leave an entry behind.
        QCOMPARE(EventBus::instance().listenerCount("e"), 0);
    }

    void handlersOfDroppedOwnersAreDiscarded()
    {
        int calls = 0;
        auto *owner = new QObject;
        Handler<int> handler(owner, [&](int v) { calls += v; });
        handler(1);
        // The owner still exists here but counts as gone. The values 1, 10 and 100 show which call
        // got through: a sum of 11 would mean that the mark was ignored.
        zv::Lifetime::markDropped(owner);
        handler(10); // dropped, waiting for deletion
        delete owner;
        handler(100);
        QCOMPARE(calls, 1);
        // A handler without an owner is not treated as dropped and still runs, taking the count
        // from 1 to 2.
        Handler<> unbound(nullptr, [&] { ++calls; });
        unbound();
        QCOMPARE(calls, 2);
    }

    void typeTextsAreExact()
    {
        QObject owner;
        int calls = 0;
        EventBus::instance().listen("showTipSce", &owner, [&](BusEvent &) { ++calls; });
        BusEvent("showtipsce").dispatch();
        BusEvent("ShowTipSce").dispatch();
        BusEvent("nobodyListens").dispatch();
        QCOMPARE(calls, 0);
    }

    // Each registered type creates a fresh command of its row's class.
    void everyRegisteredTypeRunsAFreshCommand()
    {
        GlobalController controller;
        for (const CommandRow &row : GlobalController::commandTable()) {
            // The sample only supplies the class name and is deleted with the loop pass. The
            // counted command is the one the dispatch creates.
            std::unique_ptr<Command> sample(row.make());
            const QString expected = QString::fromLatin1(sample->metaObject()->className());
            // Counted anew for each row, since commands from earlier rows may still be alive under
            // the controller.
            const int before = commandsUnder(controller).count(expected);
            BusEvent(row.type).dispatch();
            QCOMPARE(commandsUnder(controller).count(expected), before + 1);
            // A type that differs only in letter case reaches no command.
            const int total = commandsUnder(controller).size();
            BusEvent(row.type.toUpper()).dispatch();
            // A type already in upper case is the same event again and does create a command, so
            // the comparison is made only when the case differs.
            if (row.type.toUpper() != row.type)
                QCOMPARE(commandsUnder(controller).size(), total);
        }
        // Every command ends on its own, its request answered.
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
    }

    void twoEventsMakeTwoCommands()
    {
        GlobalController controller;
        BusEvent(GlobalController::GET_SYSTEMS).dispatch();
        BusEvent(GlobalController::GET_SYSTEMS).dispatch();
        // Read before the event loop runs, so both commands are still waiting for their replies.
        QCOMPARE(commandsUnder(controller).size(), 2);
        QVERIFY(m_server.waitForRequests(2));
        QTRY_COMPARE(commandsUnder(controller).size(), 0); // both end after their reply
    }

    void tableRegistersEachTypeOnce()
    {
        QSet<QString> seen;
        for (const CommandRow &row : GlobalController::commandTable()) {
            // A repeated type fails at its second row, and the message names it.
            QVERIFY2(!seen.contains(row.type), qPrintable(row.type));
            seen.insert(row.type);
        }
    }
};

QTEST_MAIN(BusTest)
#include "tst_bus.moc"
