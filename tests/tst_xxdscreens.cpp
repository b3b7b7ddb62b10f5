/*
 * Drives the xxd menu end to end through simulated clicks and drags, checking after each step both
 * what is visible and what the shared IM singleton holds. Qt Test runs the private slots in
 * declaration order, and here they form one continuous session: each slot starts from the screen,
 * login and selection the one before it left. Reordering slots, or running one alone, therefore
 * breaks the later ones. Small helpers look the live panel and its parts up by name, and the
 * waiting macros cover changes that don't finish within the tap itself.
 */
#include "ZodavIzarevOdu.h"
#include "platform/LocalStore.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "support/ReaderWalk.h"
#include "tools/InstanceManager.h"
#include "view/Carousel.h"
#include "view/SkinHost.h"
#include "view/menuView/XtglPanel.h"
#include "view/menuView/XxdPanel.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

// A statically linked QML plugin needs this reference, otherwise the linker may drop it and its
// QML types would not be registered.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    // The sanitizer runtime looks this function up by its unmangled name at startup. The slower
    // unwinder gives complete allocation stacks even through libraries built without frame
    // pointers.
    return "fast_unwind_on_malloc=0";
}
#endif

// Boots the app against the sample server, opens the study sheets, turns the
// ring, logs in through the detour, answers a whole sheet, sees the rankings
// and the review, and steps back out with the top bar's back control.
class XxdScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;

    // Looked up afresh on every call, because the panel goes away and comes back during the run.
    // Null means no such skin was found or its view is of another type, and the tests use that as
    // the sign that the menu has closed.
    XxdPanel *panel() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("xxdPanel"));
        return skin ? qobject_cast<XxdPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    XtglPanel *userCentre() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("xtglPanel"));
        return skin ? qobject_cast<XtglPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    QQuickItem *part(const QString &name) const { return SkinHost::instance().partOf(panel(), name); }
    // isVisible() is the effective state, so a part inside a hidden parent also counts as not
    // shown.
    bool shown(const QString &name) const
    {
        QQuickItem *item = part(name);
        return item && item->isVisible();
    }

    // Taps the open area of the bubble at the front of the ring.
    void tapFrontBubble()
    {
        QQuickItem *ring = part(QStringLiteral("carousel"));
        QVERIFY(ring);
        const CarouselSlot *front = panel()->carousel()->slotAt(panel()->carousel()->selectedIndex());
        // The offset is added to the slot's own position inside the ring: a slot at (100, 50)
        // gives (411, 960). mapToScene then turns that into the window coordinates mouseClick
        // expects.
        const QPointF inRing(front->x() + 311, front->y() + 910);
        QTest::mouseClick(m_app.window(), Qt::LeftButton, Qt::NoModifier, ring->mapToScene(inRing).toPoint());
    }

    void openMenu()
    {
        QVERIFY(m_app.openMenu(QStringLiteral("xxd")));
        ZV_TRY_VERIFY(m_app, panel());
        // The panel can exist before its bubbles do, so they are waited for separately.
        ZV_TRY_VERIFY(m_app, panel()->bubbles().size() >= 3);
        m_app.runAnimations(100);
    }

private slots:
    void initTestCase()
    {
        // Redirects the standard paths to test locations, keeping the run away from the user's
        // real data. It has to come before anything resolves a storage path.
        QStandardPaths::setTestModeEnabled(true);
        // Clears any login kept from an earlier run before the app starts, since loginDetour
        // relies on starting logged out.
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        QVERIFY(m_app.start());
        openMenu();
    }

    void ring()
    {
        Carousel *ring = panel()->carousel();
        QCOMPARE(ring->selectedIndex(), 0);
        QVERIFY(!ring->rotating());
        ZV_SHOOT(m_app, QStringLiteral("xxd_ring"), 0);
        // A drag to the right brings the bubble left of the front to the front.
        QQuickItem *area = part(QStringLiteral("carousel"));
        const QPoint centre = area->mapToScene(QPointF(540, 600)).toPoint();
        // The distance follows the window width: 135 pixels in a window 1080 wide.
        m_app.drag(centre, QPoint(m_app.window()->width() / 8, 0));
        // The selection changes on release, ahead of the turning animation, so the index is
        // checked before any animation time is run.
        QCOMPARE(ring->selectedIndex(), 1);
        ZV_TRY_VERIFY(m_app, ring->rotating());
        // Short enough to stop in mid-turn for the picture; the 600 that follow let the turn
        // finish.
        m_app.runAnimations(160);
        QVERIFY(ring->rotating());
        ZV_SHOOT(m_app, QStringLiteral("xxd_ring_turning"), 0);
        m_app.runAnimations(600);
        QVERIFY(!ring->rotating());
        QCOMPARE(ring->slotAt(1)->scale(), 1.0);
    }

    // Without a login the front bubble opens the user centre; after the
    // registration the study sheets open again.
    void loginDetour()
    {
        tapFrontBubble();
        ZV_TRY_VERIFY(m_app, userCentre());
        // The menu to return to is noted when the detour begins, and the return is checked below.
        QCOMPARE(IM::self()->loginPreMenuName(), IM::Menu_xxd);
        XtglPanel *centre = userCentre();
        // Created before registering so that alerts raised on the way can be quoted if it fails.
        AlertRecorder alerts;
        QVERIFY2(m_app.registerIn(centre, QStringLiteral("student_01"), QStringLiteral("小学生")),
                 qPrintable(alerts.texts().join(',')));
        ZV_TRY_VERIFY(m_app, panel());
        ZV_TRY_VERIFY(m_app, panel()->bubbles().size() >= 3);
        m_app.runAnimations(100);
    }

    void answerSheet()
    {
        tapFrontBubble();
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("all_gp")));
        // Read once and used for the number of rounds, the last button label and the number of
        // time cells. At least three questions also guarantees that piece_1 and time_cell_1 exist.
        const int count = IM::self()->xxdQuestionsArr()->count();
        QVERIFY(count >= 3 && count <= 10);
        QVERIFY(!shown(QStringLiteral("rank_img")));
        ZV_SHOOT(m_app, QStringLiteral("xxd_sheet"), 0);

        QVERIFY(m_app.tap(part(QStringLiteral("piece_1"))));
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("question_gp")));
        ZV_SHOOT(m_app, QStringLiteral("xxd_question"), 0);
        // Each round picks the first option, waits for the notice and presses its button, whether
        // or not the answer was right. With a count of 5, rounds 0 to 3 expect the "next question"
        // label and round 4 the "finish test" one.
        for (int answered = 0; answered < count; ++answered) {
            ZV_TRY_VERIFY(m_app, part(QStringLiteral("option_0")) && shown(QStringLiteral("option_0")));
            QVERIFY(m_app.tap(part(QStringLiteral("option_0"))));
            ZV_TRY_VERIFY(m_app, shown(QStringLiteral("answer_gp")));
            const bool last = answered == count - 1;
            QCOMPARE(panel()->answerAlertBtn_lab(), last ? QStringLiteral("完成测试") : QStringLiteral("下一题"));
            if (answered == 0) {
                m_app.runAnimations(100);
                ZV_SHOOT(m_app, QStringLiteral("xxd_notice"), 0);
            }
            QVERIFY(m_app.tap(part(QStringLiteral("answerAlertBtn"))));
        }
        // Finishing must clear the current question, reveal the rankings button that was hidden at
        // the start, and leave one time cell per question.
        ZV_TRY_VERIFY(m_app, !IM::self()->xxdCurSelQuestionVO());
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("rank_img")));
        ZV_TRY_COMPARE(m_app, panel()->timeCells().size(), count);
    }

    void rankings()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("rank_img"))));
        QVERIFY(shown(QStringLiteral("rank_gp")));
        // The rankings group is expected at once, but its rows may come later.
        ZV_TRY_VERIFY(m_app, !panel()->rankRows().isEmpty());
        QVERIFY(m_app.tap(part(QStringLiteral("sheetRank_tab"))));
        QCOMPARE(IM::self()->xxdSeeRankType(), 1);
        ZV_TRY_VERIFY(m_app, !panel()->rankRows().isEmpty());
        m_app.runAnimations(300);
        ZV_SHOOT(m_app, QStringLiteral("xxd_rankings"), 0);
    }

    void review()
    {
        // Pressed with the rankings still open, which is why backOut finds them again beneath the
        // review.
        QVERIFY(m_app.tap(part(QStringLiteral("seeAnswer_btn"))));
        QVERIFY(IM::self()->xxdSeeAnswer());
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("time_cells")));
        QVERIFY(m_app.tap(part(QStringLiteral("time_cell_1"))));
        // Cell names and question indexes count from the same base, so time_cell_1 selects index
        // 1.
        QCOMPARE(IM::self()->xxdCurSelQuestionIndex(), 1);
        m_app.runAnimations(100);
        ZV_SHOOT(m_app, QStringLiteral("xxd_review"), 0);
    }

    // The back control closes the review, the rankings and the sheet, one a
    // press, then the menu.
    void backOut()
    {
        // Each layer has to close within its own tap, so these checks don't wait; only the removal
        // of the panel at the end does.
        QVERIFY(m_app.tap(QStringLiteral("changeMenu_btn")));
        QVERIFY(!IM::self()->xxdSeeAnswer());
        QVERIFY(shown(QStringLiteral("rank_gp")));
        QVERIFY(m_app.tap(QStringLiteral("changeMenu_btn")));
        QVERIFY(!shown(QStringLiteral("rank_gp")));
        QVERIFY(shown(QStringLiteral("all_gp")));
        QVERIFY(m_app.tap(QStringLiteral("changeMenu_btn")));
        QVERIFY(!shown(QStringLiteral("all_gp")));
        // The third press closes just the sheet; the menu has to survive it.
        QVERIFY(panel());
        QVERIFY(m_app.tap(QStringLiteral("changeMenu_btn")));
        ZV_TRY_VERIFY(m_app, !panel());
        QCOMPARE(IM::self()->curMenuLev(), 1);
    }
};

// Generates main() with the application object the GUI tests need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(XxdScreensTest)
#include "tst_xxdscreens.moc"
