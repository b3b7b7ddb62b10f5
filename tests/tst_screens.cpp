#include "support/AppHarness.h"
#include "tools/InstanceManager.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QTest>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// Boots the whole app against the sample server and photographs its screens.
class ScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void startScreen()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        QVERIFY(harness.find(QStringLiteral("stage")));
        QCOMPARE(IM::self()->appScaleX(), 0.5);
        harness.runAnimations(800);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("start")).isEmpty());
    }
};

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
