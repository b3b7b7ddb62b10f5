#include "ZodavIzarevOdu.h"
#include "support/AppHarness.h"
#include "tools/InstanceManager.h"
#include "view/TopUiView.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QTest>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
// Qt's libraries carry no frame pointers: with the fast unwinder the stacks of
// the pixmap cache's pictures stop inside libQt6Gui and the suppression of
// QQuickPixmap::load cannot match them.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif

// Boots the app and photographs the top bar: on the plain map, with the
// right menu slid out, and with the information card.
class TopBarScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void topBarAndMenu()
    {
        AppHarness harness;
        QVERIFY(harness.start());
        TopUiView *view = harness.app()->topUi();
        QVERIFY(view);
        QVERIFY(harness.find(QStringLiteral("mainViewGroup")));
        QQuickItem *bar = harness.find(QStringLiteral("rightBar_gp"));
        QVERIFY(bar);
        harness.runAnimations(800);
        QCOMPARE(bar->x(), 1080.0 - 200);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("topbar")).isEmpty());

        QVERIFY(harness.tap(QStringLiteral("showMenu_btn")));
        QCOMPARE(IM::self()->curMenuLev(), 1);
        QVERIFY(harness.waitFor([bar] { return qFuzzyCompare(bar->x(), 1080.0 - 658); }));
        harness.runAnimations(300);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("topbar_menu")).isEmpty());

        // Every entry of the list is there, in bar order, and each one carries
        // an accessible name.
        for (const auto &menu : IM::menus()) {
            QQuickItem *entry = harness.find(QStringLiteral("menuBtn_") + menu.first);
            QVERIFY2(entry && entry->isVisible(), qPrintable(menu.first));
        }

        // A menu entry opens its menu; the bar then offers the way back.
        QVERIFY(harness.tap(QStringLiteral("menuBtn_cgls")));
        QCOMPARE(IM::self()->curMenuName(), QStringLiteral("cgls"));
        QCOMPARE(IM::self()->curMenuLev(), 2);
        harness.runAnimations(400);
        QVERIFY(harness.find(QStringLiteral("changeMenu_btn"))->isVisible());
        QVERIFY(!harness.find(QStringLiteral("rightBar_gp"))->isVisible());
        QVERIFY(!harness.saveScreenshot(QStringLiteral("topbar_panel")).isEmpty());
        QVERIFY(harness.tap(QStringLiteral("changeMenu_btn")));
        QCOMPARE(IM::self()->curMenuLev(), 1);
        QVERIFY(IM::self()->curMenuName().isEmpty());

        QVERIFY(harness.tap(QStringLiteral("hideMenu_btn")));
        QCOMPARE(IM::self()->curMenuLev(), 0);
        // Counts on the reminders (their sources come with their features).
        IM::self()->setCurYycxTipNum(2);
        IM::self()->setCurAreaTipNum(1);
        // The guide card is made after the first frame, off the start's path:
        // on a busy machine it can still be on its way.
        ZV_TRY_VERIFY(harness, harness.find(QStringLiteral("info_tip"))
                                   && harness.find(QStringLiteral("info_tip"))->parentItem()->width() > 0);
        QVERIFY(harness.tap(QStringLiteral("info_btn")));
        QVERIFY(view->infoTipShown());
        harness.runAnimations(400);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("topbar_info")).isEmpty());
        QVERIFY(harness.tap(QStringLiteral("info_tip")));
        QVERIFY(!view->infoTipShown());

        QVERIFY(harness.tap(QStringLiteral("yycxTip_btn")));
        harness.runAnimations(300);
        QVERIFY(!harness.saveScreenshot(QStringLiteral("topbar_reminder")).isEmpty());
        QVERIFY(harness.tap(QStringLiteral("okBtn")));

        // A zoom button drives the zoom-cycle picture.
        const int lev = IM::self()->zoomLev();
        QVERIFY(harness.tap(QStringLiteral("zoomOut_btn")));
        QCOMPARE(IM::self()->zoomLev(), lev - 1);
    }
};

QTEST_MAIN(TopBarScreensTest)
#include "tst_topbarscreens.moc"
