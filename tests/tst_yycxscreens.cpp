/*
 * Drives one running app through taps and polls, checking both the visible items and the state
 * held by the IM singleton. The slots run in declared order and share that app, so each starts
 * from the menu, login and booking the previous one left: the booking made for two is later looked
 * up by its code, then cancelled. Helpers find visible items, reach the C++ panel behind a skin,
 * and pair each screenshot with a check of the window. Waits go through the ZV_TRY macros because
 * panels and lists fill in after a tap.
 */
#include "ZodavIzarevOdu.h"
#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "platform/LocalStore.h"
#include "support/AppHarness.h"
#include "support/ReaderWalk.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "view/MapPointsLayer.h"
#include "view/MapPositioning.h"
#include "view/MapView.h"
#include "view/TickTimer.h"
#include "view/SkinHost.h"
#include "view/itemRender/yycx/YycxMapItemRender.h"
#include "view/menuView/XtglPanel.h"
#include "view/menuView/YycxDetailPanel.h"
#include "view/menuView/YycxPanel.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/YycxChangCiVO.h"
#include "vo/YycxVO.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

// A statically linked QML plugin must be referenced explicitly, otherwise the linker may drop it
// and its types never register.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    // The sanitizer runtime calls this hook at startup. Turning off the fast unwinder makes
    // allocation stacks slower to record but complete through frames built without frame pointers.
    return "fast_unwind_on_malloc=0";
}
#endif

// Boots the app against the sample server: the booking menu's tabs and days,
// the detour to log in for the user's bookings, a film booked for two, the
// booking in "my bookings" and in the user centre, its cancel, and the
// session bubbles on the map with their reminder, one of them opening its
// booking.
class YycxScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;

    // Reads the C++ object from the skin's "view" property. The result is null when the skin isn't
    // found or its view is another class, so waits test the pointer before using it.
    template <class Panel>
    Panel *panelOf(const QString &skinName) const
    {
        QQuickItem *skin = m_app.find(skinName);
        return skin ? qobject_cast<Panel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    YycxPanel *yycx() const { return panelOf<YycxPanel>(QStringLiteral("yycxPanel")); }
    XtglPanel *xtgl() const { return panelOf<XtglPanel>(QStringLiteral("xtglPanel")); }
    QQuickItem *skin(const QString &name) const { return m_app.find(name); }

    // The first visible item of that name under an item.
    static QQuickItem *visibleIn(QQuickItem *root, const QString &name)
    {
        // Breadth-first: children join the end of the queue, so the shallowest match wins. A null
        // root is skipped and yields null, which lets one lookup be nested in another.
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item)
                continue;
            if (item->objectName() == name && item->isVisible())
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }
    QQuickItem *shown(const QString &name) const { return visibleIn(m_app.window()->contentItem(), name); }
    bool tapShown(const QString &name)
    {
        QQuickItem *item = shown(name);
        return item && m_app.tap(item);
    }

    void shoot(const QString &name)
    {
        m_app.runAnimations(500);
        QVERIFY2(!m_app.saveScreenshot(name).isEmpty(), qPrintable(name));
        // A screenshot alone proves nothing about the content, so the reader's findings fail the
        // test too, listed one per line under the screenshot's name.
        const QStringList problems = zvtest::readerProblems(m_app.window());
        QVERIFY2(problems.isEmpty(), qPrintable(name + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))));
    }

    void openMenu(const QString &key)
    {
        // The menu buttons are tapped at level 1. From level 2 everything is hidden first, then
        // the level is read again and the menu is brought up only if it isn't already 1.
        if (IM::self()->curMenuLev() == 2) {
            BusEvent hide(GlobalController::HIDE_ALL_MENU);
            hide.dispatch();
            m_app.runAnimations(400);
        }
        if (IM::self()->curMenuLev() != 1)
            QVERIFY(m_app.tap(QStringLiteral("showMenu_btn")));
        m_app.runAnimations(400);
        QVERIFY(m_app.tap(QStringLiteral("menuBtn_") + key));
        ZV_TRY_COMPARE(m_app, IM::self()->curMenuName(), key);
    }

    void confirmAlert()
    {
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("okBtn")));
        m_app.runAnimations(300);
        QVERIFY(tapShown(QStringLiteral("okBtn")));
        m_app.runAnimations(300);
    }

    // Gives -1 without a panel, so a wait for 0 rows can't succeed merely because the panel is
    // gone.
    int rowCount() const { return yycx() ? int(yycx()->rows().size()) : -1; }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Must come before the start: loginDetour relies on no user being remembered from an
        // earlier run.
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        QVERIFY(m_app.start());
        m_app.app()->mapView()->positioning()->setAutoFollow(false);
    }

    void tabsAndDays()
    {
        openMenu(IM::Menu_yycx);
        ZV_TRY_VERIFY(m_app, yycx() && rowCount() == 3);
        QCOMPARE(yycx()->chosenTab(), 0);
        QCOMPARE(yycx()->rows().first()->yycxVO()->name(), QStringLiteral("恐龙的黄昏"));
        shoot(QStringLiteral("yycx_films"));
        QVERIFY(tapShown(QStringLiteral("yycxTab1_btn")));
        // Both tabs hold three rows, so the count alone would already be true before the switch;
        // the type of the first row shows that the new list has arrived. The count goes first to
        // keep first() off an empty list.
        ZV_TRY_VERIFY(m_app, rowCount() == 3 && yycx()->rows().first()->yycxVO()->aType() == 1);
        shoot(QStringLiteral("yycx_activities"));
        QVERIFY(tapShown(QStringLiteral("dateCell_2")));
        ZV_TRY_VERIFY(m_app, yycx()->dates()[2]->chosen() && rowCount() == 3);
        QVERIFY(tapShown(QStringLiteral("dateRight_btn")));
        shoot(QStringLiteral("yycx_date_strip"));
        QVERIFY(tapShown(QStringLiteral("dateLeft_btn")));
    }

    // My bookings without a login: the user centre, and back after it.
    void loginDetour()
    {
        QVERIFY(tapShown(QStringLiteral("yycxTab2_btn")));
        ZV_TRY_VERIFY(m_app, xtgl());
        // The menu to return to is remembered here, which is what brings the booking panel back
        // after registering.
        QCOMPARE(IM::self()->loginPreMenuName(), IM::Menu_yycx);
        XtglPanel *centre = xtgl();
        QVERIFY(m_app.registerIn(centre, QStringLiteral("booker_01"), QStringLiteral("看电影的人")));
        ZV_TRY_VERIFY(m_app, yycx() && yycx()->chosenTab() == 2);
        // A null list means nothing has been loaded yet; a list with count 0 is the real answer
        // for a new user.
        ZV_TRY_VERIFY(m_app, IM::self()->curYycxListArr() && IM::self()->curYycxListArr()->count() == 0);
    }

    void bookAFilmForTwo()
    {
        QVERIFY(tapShown(QStringLiteral("yycxTab0_btn")));
        // Tomorrow: every session of the day is still to come.
        QVERIFY(tapShown(QStringLiteral("dateCell_1")));
        ZV_TRY_VERIFY(m_app, rowCount() == 3 && yycx()->dates()[1]->chosen());
        m_app.runAnimations(300);
        // Looked up inside row 0, so that a button of the same name in another row can't be hit.
        QVERIFY(m_app.tap(visibleIn(shown(QStringLiteral("yycxRow_0")), QStringLiteral("book_btn"))));
        YycxDetailPanel *detail = yycx()->detail();
        // One film an hour over a whole day makes 24 sessions.
        ZV_TRY_VERIFY(m_app, detail->shown() && detail->sessions().size() == 24);
        QCOMPARE(detail->record()->name(), QStringLiteral("恐龙的黄昏"));
        QVERIFY(tapShown(QStringLiteral("cc_field")));
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("cc_vg")));
        shoot(QStringLiteral("yycx_chooser"));
        QVERIFY(tapShown(QStringLiteral("cc_0")));
        // Picking a session has two effects, both awaited: it becomes the current one and the
        // chooser closes.
        ZV_TRY_VERIFY(m_app, IM::self()->curChangCiVo() && !detail->cc_vgShown());
        QVERIFY(tapShown(QStringLiteral("plus_btn")));
        // One tap on plus gives 2, so the count starts at 1; the same 2 is expected in the stored
        // booking later.
        QCOMPARE(detail->num_lab(), QStringLiteral("2"));
        shoot(QStringLiteral("yycx_detail"));
        QVERIFY(tapShown(QStringLiteral("yy_btn")));
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("okBtn")));
        shoot(QStringLiteral("yycx_notice"));
        confirmAlert();
        ZV_TRY_VERIFY(m_app, detail->myYy_gpShown());
        QVERIFY(detail->successText().startsWith(QStringLiteral("剧场预约成功！保留预约码：") + detail->orderCode()));
        QVERIFY(detail->successText().contains(QStringLiteral("2楼恐龙世界展区")));
        // An empty code would satisfy the prefix check above as well, so its length is checked
        // separately.
        QCOMPARE(detail->orderCode().size(), 8);
        shoot(QStringLiteral("yycx_booked"));
    }

    void seeItInMyBookingsAndTheUserCentre()
    {
        // Taken from the detail panel the previous slot left behind, before the tab changes, to
        // identify the booking in both lists.
        const QString code = yycx()->detail()->orderCode();
        QVERIFY(tapShown(QStringLiteral("myy_btn")));
        ZV_TRY_VERIFY(m_app, yycx()->chosenTab() == 2 && rowCount() == 1);
        const auto booking = yycx()->rows().first()->yycxVO();
        QCOMPARE(booking->aType(), 2);
        QCOMPARE(booking->name(), QStringLiteral("恐龙的黄昏"));
        QCOMPARE(booking->bookCode(), code);
        QCOMPARE(booking->bookNum(), 2);
        QVERIFY(yycx()->rows().first()->cancelShown());
        shoot(QStringLiteral("yycx_my_bookings"));

        openMenu(IM::Menu_xtgl);
        ZV_TRY_VERIFY(m_app, xtgl() && shown(QStringLiteral("xtglYycx_gp")));
        // The user centre is checked through the shared list in IM, not through rows of its own;
        // the count is tested before item 0 is read.
        ZV_TRY_VERIFY(m_app, IM::self()->curYycxListArr()->count() == 1
                                 && IM::self()->curYycxListArr()->itemAt<YycxVO>(0)->bookCode() == code);
        shoot(QStringLiteral("yycx_in_user_centre"));
    }

    void cancelIt()
    {
        // This button belongs to the user centre, which the previous slot leaves open.
        QVERIFY(tapShown(QStringLiteral("openYycx_btn")));
        ZV_TRY_VERIFY(m_app, yycx() && yycx()->chosenTab() == 2 && rowCount() == 1);
        m_app.runAnimations(300);
        QVERIFY(m_app.tap(visibleIn(shown(QStringLiteral("yycxRow_0")), QStringLiteral("cancel_btn"))));
        confirmAlert();
        ZV_TRY_COMPARE(m_app, rowCount(), 0);
        // The server has forgotten it too.
        QVERIFY(tapShown(QStringLiteral("yycxTab2_btn")));
        ZV_TRY_VERIFY(m_app, IM::self()->curYycxListArr()->count() == 0);
    }

    void bubblesOnTheMap()
    {
        BusEvent hide(GlobalController::HIDE_ALL_MENU);
        hide.dispatch();
        m_app.runAnimations(400);
        MapPointsLayer *layer = m_app.app()->mapView()->points();
        // Floor 2 has a film every hour and an activity every half past:
        // two sessions within the hour, one of them within half an hour.
        ZV_TRY_VERIFY(m_app, layer->bubbles().size() >= 2 && shown(QStringLiteral("yycxBubble")));
        ZV_TRY_VERIFY(m_app, IM::self()->curYycxTipNum() >= 1);
        for (YycxMapItemRender *bubble : layer->bubbles()) {
            // Bubbles that are not on the layer are exempt; those on it must be counting down with
            // a running timer.
            if (bubble->onLayer())
                QVERIFY(bubble->counting() && bubble->timer()->isActive());
        }
        shoot(QStringLiteral("yycx_map_bubbles"));
        QVERIFY(m_app.tap(QStringLiteral("yycxTip_btn")));
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("okBtn")));
        QVERIFY(AlertQueue::instance().messages().last()->text().startsWith(QStringLiteral("有")));
        shoot(QStringLiteral("yycx_reminder"));
        // Closes the reminder, so the next slot can tap a bubble on the map.
        confirmAlert();
    }

    void aBubbleOpensItsBooking()
    {
        QQuickItem *item = shown(QStringLiteral("yycxBubble"));
        QVERIFY(item);
        auto *bubble = qobject_cast<YycxMapItemRender *>(item->property("view").value<QObject *>());
        QVERIFY(bubble && bubble->vo());
        // Which bubble comes first depends on the time of day, so its id and kind are noted before
        // the tap and compared with whatever opens.
        const int id = bubble->vo()->id();
        const int kind = bubble->vo()->aType();
        QVERIFY(m_app.tap(item));
        ZV_TRY_VERIFY(m_app, yycx() && yycx()->detail()->shown());
        // The kind doubles as the tab index: an activity, type 1, must open on tab 1.
        QCOMPARE(yycx()->chosenTab(), kind);
        QCOMPARE(IM::self()->curYycxVO()->id(), id);
        QCOMPARE(IM::self()->curYycxVO()->aType(), kind);
        // The detail can be shown before its sessions have arrived, hence a second wait.
        ZV_TRY_VERIFY(m_app, !yycx()->detail()->sessions().isEmpty());
        shoot(QStringLiteral("yycx_from_bubble"));
    }
};

// Generates main() with a Qt application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(YycxScreensTest)
#include "tst_yycxscreens.moc"
