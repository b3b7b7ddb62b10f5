/*
 * Checks the alert queue and the pop-ups attached to its messages: the order of open messages,
 * when a handler runs, how text and alignment are normalised, and how long a pop-up lives. A test
 * shows messages through AlertQueue, presses confirm or cancel on the message or on its pop-up,
 * and then reads the queue. Tests that need a pop-up call CustomAlert::showQueue with a stage
 * object before showing the message, because the pop-up is looked up as a child of that message.
 * AlertRecorder is likewise created before the messages it has to report.
 */
#include "support/AlertRecorder.h"
#include "support/TestEnvironment.h"
#include "tools/AlertQueue.h"
#include "view/CustomAlert.h"

#include <QPointer>
#include <QTest>
#include <memory>

class AlertTest : public QObject
{
    Q_OBJECT
private:
    // The pop-up that shows a message (made while a view layer shows the queue).
    static CustomAlert *viewOf(AlertMessage *message)
    {
        // The type alone selects the child, and the search stops at the message's direct children.
        // The result is null when the message has no pop-up, which popUpsFollowTheQueue relies on.
        return message->findChild<CustomAlert *>(QString(), Qt::FindDirectChildrenOnly);
    }

private slots:
    // Qt Test calls this before each test function and also before each data row, so every row of
    // a table starts from a reset app.
    void init() { zvtest::resetApp(); }

    void popUpsStackAndCloseTopFirst()
    {
        AlertMessage *first = AlertQueue::show("一");
        AlertMessage *second = AlertQueue::show("二");
        QCOMPARE(AlertQueue::instance().messages(), (QList<AlertMessage *>{first, second}));
        // Closing the newer message must leave the older one queued and open, so confirm can still
        // be pressed on it afterwards.
        second->cancel();
        QCOMPARE(AlertQueue::instance().messages(), QList<AlertMessage *>{first});
        first->confirm();
        QVERIFY(AlertQueue::instance().messages().isEmpty());
    }

    // Each press, on the message itself or on its pop-up.
    void handlerRuns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("throughView");
        QTest::addColumn<int>("calls");
        // A handler is passed in all rows, but it runs only for kind 1 with confirm. With kind 0
        // the same confirm press closes the message and leaves the count at 0.
        QTest::newRow("kind 1 confirm") << 1 << true << false << 1;
        QTest::newRow("kind 1 cancel") << 1 << false << false << 0;
        QTest::newRow("kind 0 button") << 0 << true << false << 0;
        QTest::newRow("pop-up kind 1 confirm") << 1 << true << true << 1;
        QTest::newRow("pop-up kind 1 cancel") << 1 << false << true << 0;
        QTest::newRow("pop-up kind 0 button") << 0 << true << true << 0;
    }
    void handlerRuns()
    {
        QFETCH(int, kind);
        QFETCH(bool, confirm);
        QFETCH(bool, throughView);
        QFETCH(int, calls);
        QObject stage;
        CustomAlert::showQueue(&stage);
        int called = 0;
        AlertMessage *message = AlertQueue::show("确认？", kind, Handler<>(this, [&] { ++called; }));
        CustomAlert *view = viewOf(message);
        QVERIFY(view);
        // Both routes must give the same count and leave the message closed, so a press on the
        // pop-up has to end up at its message.
        if (throughView)
            confirm ? view->okHandler() : view->caneclHandler();
        else
            confirm ? message->confirm() : message->cancel();
        QCOMPARE(called, calls);
        QVERIFY(message->isClosed());
        QVERIFY(AlertQueue::instance().messages().isEmpty());
    }

    void confirmWithoutHandlerOnlyCloses()
    {
        // The pointer is used again after the first confirm, so a closed message must outlive the
        // call that closed it.
        AlertMessage *message = AlertQueue::show("x", 1);
        message->confirm();
        message->confirm(); // a second press on a closed pop-up does nothing
        QVERIFY(AlertQueue::instance().messages().isEmpty());
    }

    void textAndAlignmentAsGiven()
    {
        AlertRecorder recorder;
        AlertQueue::show("有新版本了！\n更新说明：修复", 1, {}, "left");
        // With no alignment given the message reports "center", and a null text is recorded as an
        // empty one.
        AlertQueue::show(QString());
        // An unknown alignment falls back to "center", and markup is kept as literal characters.
        AlertQueue::show("<b>不是粗体</b>", 0, {}, "sideways");
        QCOMPARE(recorder.count(), 3);
        QCOMPARE(recorder.shown()[0].text, QString("有新版本了！\n更新说明：修复"));
        QCOMPARE(recorder.shown()[0].align, QString("left"));
        QCOMPARE(recorder.shown()[1].text, QString(""));
        QCOMPARE(recorder.shown()[1].align, QString("center"));
        QCOMPARE(recorder.shown()[2].text, QString("<b>不是粗体</b>"));
        QCOMPARE(recorder.shown()[2].align, QString("center"));
    }

    // A long text is cut at the bound and ends in "…"; a character made of
    // two UTF-16 units is never split.
    void longTextsAreCut_data()
    {
        const qsizetype bound = AlertMessage::MAX_TEXT_CHARS;
        const QString ellipsis(QChar(0x2026));
        // One character outside the basic plane: a QString stores it as two units, which the two
        // pair rows below depend on.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("at the bound") << QString(bound, 'a') << QString(bound, 'a');
        QTest::newRow("one past") << QString(bound + 1, 'a') << QString(bound, 'a') + ellipsis;
        QTest::newRow("a megabyte of letters") << QString(1 << 20, 'x') << QString(bound, 'x') + ellipsis;
        QTest::newRow("line breaks count too") << QString(bound + 5, '\n') << QString(bound, '\n') + ellipsis;
        // After bound - 1 letters only one unit is left, so the pair would be halved. It is
        // dropped whole, and the result is one unit shorter than the bound before the ellipsis.
        QTest::newRow("pair across the bound") << QString(bound - 1, 'a') + emoji + "b"
                                               << QString(bound - 1, 'a') + ellipsis;
        // Here bound - 2 letters plus the pair's two units fill the bound exactly, so the pair
        // stays and just the "b" is cut.
        QTest::newRow("pair just inside") << QString(bound - 2, 'a') + emoji + "b"
                                          << QString(bound - 2, 'a') + emoji + ellipsis;
    }
    void longTextsAreCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QObject stage;
        CustomAlert::showQueue(&stage);
        AlertRecorder recorder;
        AlertMessage *message = AlertQueue::show(text, 1, {}, "left");
        // The message, the recorder and the pop-up must all report the same cut text.
        QCOMPARE(message->text(), shown);
        QCOMPARE(recorder.last(), shown);
        QCOMPARE(viewOf(message)->text(), shown);
    }

    // The pop-up shows its message as it is and goes with it; without a view
    // layer showing the queue, messages still queue and close.
    void popUpsFollowTheQueue()
    {
        auto stage = std::make_unique<QObject>();
        CustomAlert::showQueue(stage.get());
        AlertMessage *message = AlertQueue::show("第一行\n第二行", 1, {}, "left");
        // The QPointer turns null when the pop-up is deleted, which is how its end is noticed
        // below without touching freed memory.
        QPointer<CustomAlert> view = viewOf(message);
        QVERIFY(view);
        QCOMPARE(view->text(), QString("第一行\n第二行"));
        QCOMPARE(view->alertTextAlign(), QString("left"));
        QCOMPARE(view->alertType(), 1);
        AlertQueue::instance().clear();
        QVERIFY(message->isClosed());
        QTRY_VERIFY(!view);

        // Destroying the stage ends the showing, so the next message gets no pop-up.
        stage.reset();
        AlertMessage *unseen = AlertQueue::show("无人显示");
        QVERIFY(!viewOf(unseen));
        QCOMPARE(AlertQueue::instance().messages(), QList<AlertMessage *>{unseen});
        unseen->cancel();
        QVERIFY(AlertQueue::instance().messages().isEmpty());
    }
};

QTEST_MAIN(AlertTest)
#include "tst_alert.moc"
