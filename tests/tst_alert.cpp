#include "support/AlertRecorder.h"
#include "support/TestEnvironment.h"
#include "view/CustomAlert.h"

#include <QTest>

class AlertTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { zvtest::resetApp(); }

    void popUpsStackAndCloseTopFirst()
    {
        CustomAlert *first = CustomAlert::show("一");
        CustomAlert *second = CustomAlert::show("二");
        QCOMPARE(AlertStack::instance().alerts(), (QList<CustomAlert *>{first, second}));
        second->caneclHandler();
        QCOMPARE(AlertStack::instance().alerts(), QList<CustomAlert *>{first});
        first->okHandler();
        QVERIFY(AlertStack::instance().alerts().isEmpty());
    }

    void handlerRuns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("calls");
        QTest::newRow("kind 1 confirm") << 1 << true << 1;
        QTest::newRow("kind 1 cancel") << 1 << false << 0;
        QTest::newRow("kind 0 button") << 0 << true << 0;
    }
    void handlerRuns()
    {
        QFETCH(int, kind);
        QFETCH(bool, confirm);
        QFETCH(int, calls);
        int called = 0;
        CustomAlert *alert = CustomAlert::show("确认？", kind, Handler<>(this, [&] { ++called; }));
        if (confirm)
            alert->okHandler();
        else
            alert->caneclHandler();
        QCOMPARE(called, calls);
        QVERIFY(AlertStack::instance().alerts().isEmpty());
    }

    void confirmWithoutHandlerOnlyCloses()
    {
        CustomAlert *alert = CustomAlert::show("x", 1);
        alert->okHandler();
        alert->okHandler(); // a second press on a closed pop-up does nothing
        QVERIFY(AlertStack::instance().alerts().isEmpty());
    }

    void textAndAlignmentAsGiven()
    {
        AlertRecorder recorder;
        CustomAlert::show("有新版本了！\n更新说明：修复", 1, {}, "left");
        CustomAlert::show(QString());
        CustomAlert::show("<b>不是粗体</b>", 0, {}, "sideways");
        QCOMPARE(recorder.count(), 3);
        QCOMPARE(recorder.shown()[0].text, QString("有新版本了！\n更新说明：修复"));
        QCOMPARE(recorder.shown()[0].align, QString("left"));
        QCOMPARE(recorder.shown()[1].text, QString(""));
        QCOMPARE(recorder.shown()[1].align, QString("center"));
        QCOMPARE(recorder.shown()[2].text, QString("<b>不是粗体</b>"));
        QCOMPARE(recorder.shown()[2].align, QString("center"));
    }
};

QTEST_MAIN(AlertTest)
#include "tst_alert.moc"
