/*
 * Runs the whole app and walks through the community by synthetic taps, checking after each step
 * what the panel holds and what its skin shows. One started app serves all the slots, which Qt
 * Test calls in the order they are declared, so a slot begins in the section and with the lists
 * that the one before it left. Waiting checks stand mainly where an answer or an animation is due;
 * plain ones stand where the tap itself must have changed the state.
 */
#include "ZodavIzarevOdu.h"
#include "platform/LocalStore.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "support/ReaderWalk.h"
#include "tools/InstanceManager.h"
#include "view/SkinHost.h"
#include "view/menuView/HdsqPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqSubjectVO.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    // AddressSanitizer calls this function as the process starts, before main, so the option holds
    // without an environment variable. It selects the slower unwinder for allocation stacks, which
    // can walk through libraries built without frame pointers.
    return "fast_unwind_on_malloc=0";
}
#endif

// Boots the app against the sample server and opens the community: the
// groups, a search, the expert questions with their filters and subject
// menu, and the photo cards.
class HdsqScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;

    // Looked up anew at each call, because groupPage leaves the community for the login page and
    // comes back. The result is null while the skin is not there, so a slot waits for it before
    // using it.
    HdsqPanel *panel() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("hdsqPanel"));
        return skin ? qobject_cast<HdsqPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    XtglPanel *userCentre() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("xtglPanel"));
        return skin ? qobject_cast<XtglPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    // Taps the group entry of that name and lets the page slide in.
    bool openGroup(const QString &name)
    {
        // The entries are not all of one class: a search fills the same list with content entries.
        // The cast skips those, and an entry without a record is passed over too.
        for (QObject *entry : panel()->groupEntries()) {
            auto *group = qobject_cast<HdsqGroupItemRender *>(entry);
            if (group && group->vo() && group->vo()->name() == name) {
                group->tap();
                m_app.runAnimations(400);
                return true;
            }
        }
        return false;
    }
    QQuickItem *part(const QString &name) const { return SkinHost::instance().partOf(panel(), name); }
    // A part that does not exist counts as not shown, just like one that is hidden or sits in a
    // hidden parent. A check for false therefore says nothing about whether the name is right.
    bool shown(const QString &name) const
    {
        QQuickItem *item = part(name);
        return item && item->isVisible();
    }
    bool tapPart(const QString &name)
    {
        QQuickItem *item = part(name);
        return item && m_app.tap(item);
    }
    // A failed QVERIFY2 returns from this helper, not from the slot that called it: the slot is
    // marked as failed but goes on with its next line.
    void shoot(const QString &name)
    {
        m_app.runAnimations(300);
        QVERIFY2(!m_app.saveScreenshot(name).isEmpty(), qPrintable(name));
        const QStringList problems = zvtest::readerProblems(m_app.window());
        QVERIFY2(problems.isEmpty(), qPrintable(name + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))));
    }

private slots:
    void initTestCase()
    {
        // Has to come before anything asks for a standard path: from here on those paths lead to
        // test locations.
        QStandardPaths::setTestModeEnabled(true);
        // The app must start logged out: groupPage expects the join button to lead to the login.
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        QVERIFY(m_app.start());
        if (IM::self()->curMenuLev() != 1)
            QVERIFY(m_app.tap(QStringLiteral("showMenu_btn")));
        m_app.runAnimations(400);
        QVERIFY(m_app.tap(QStringLiteral("menuBtn_hdsq")));
        ZV_TRY_VERIFY(m_app, panel());
    }

    void groups()
    {
        ZV_TRY_VERIFY(m_app, panel()->groupEntries().size() >= 5);
        QVERIFY(shown(QStringLiteral("groupList")));
        QVERIFY(!shown(QStringLiteral("zhuanJiaFilters")));
        shoot(QStringLiteral("hdsq_groups"));
    }

    void search()
    {
        QQuickItem *field = part(QStringLiteral("search_txt"));
        QVERIFY(field);
        QVERIFY(m_app.tap(field));
        // The field has to start empty, or the two keys below would not add up to exactly ph. Keys
        // sent without a modifier give lower-case letters.
        QCOMPARE(panel()->search_txt(), QString(""));
        // Each keystroke asks again; the list ends with the last answer.
        QTest::keyClick(m_app.window(), Qt::Key_P);
        QTest::keyClick(m_app.window(), Qt::Key_H);
        QCOMPARE(panel()->search_txt(), QStringLiteral("ph"));
        panel()->searchChanged(QStringLiteral("龙"));
        // The size is tested first, so first() is not reached while the list is empty. The class
        // shows that the entry is a search result and not a group left from the earlier list.
        ZV_TRY_VERIFY(m_app, panel()->groupEntries().size() == 1
                                 && qobject_cast<HdsqGroupContentItemRender *>(panel()->groupEntries().first()));
        shoot(QStringLiteral("hdsq_search"));
        // An empty search lists the groups again.
        panel()->searchChanged(QString());
        ZV_TRY_VERIFY(m_app, panel()->groupEntries().size() >= 5
                                 && qobject_cast<HdsqGroupItemRender *>(panel()->groupEntries().first()));
    }

    void experts()
    {
        QVERIFY(tapPart(QStringLiteral("sectionTab2")));
        QCOMPARE(IM::self()->curHdsqMenuName(), 2);
        ZV_TRY_VERIFY(m_app, panel()->zhuanJiaEntries().size() >= 5);
        QVERIFY(shown(QStringLiteral("zhuanJiaFilters")));
        shoot(QStringLiteral("hdsq_experts"));

        QVERIFY(tapPart(QStringLiteral("zhuanJiaFilter1")));
        // No wait here: the filter has to pick from the experts already loaded.
        QCOMPARE(panel()->zhuanJiaEntries().size(), 2);
        shoot(QStringLiteral("hdsq_experts_hot"));

        QVERIFY(tapPart(QStringLiteral("zhuanJiaFilter3")));
        ZV_TRY_VERIFY(m_app, panel()->subjectMenu().size() >= 6);
        QVERIFY(shown(QStringLiteral("sz_menu")));
        shoot(QStringLiteral("hdsq_subject_menu"));

        panel()->subjectMenu().at(1)->press();
        // The menu closes within the press itself, whereas the subject's list is waited for.
        QVERIFY(!shown(QStringLiteral("sz_menu")));
        ZV_TRY_VERIFY(m_app, panel()->zhuanJiaEntries().size() == 1);
        QCOMPARE(IM::self()->curSelSubjectVO()->value(), QStringLiteral("古生物"));
        shoot(QStringLiteral("hdsq_experts_subject"));

        // The essence filter works on the whole list, not on the subject's.
        QVERIFY(tapPart(QStringLiteral("zhuanJiaFilter2")));
        // Two entries again, although the list before this tap held one: the filter cannot have
        // worked on that shorter list.
        QCOMPARE(panel()->zhuanJiaEntries().size(), 2);
    }

    void photos()
    {
        QVERIFY(tapPart(QStringLiteral("sectionTab3")));
        ZV_TRY_VERIFY(m_app, panel()->leftCards().size() >= 3 && panel()->rightCards().size() >= 2);
        // Every card with a picture takes its picture's proportions.
        ZV_TRY_VERIFY(m_app, [this] {
            // The lambda is called in place, so each evaluation of the condition walks both
            // columns again. A card that shows no picture is left out, as it has no proportions to
            // take.
            for (auto *card : panel()->leftCards() + panel()->rightCards())
                if (card->titlePicShown() && card->titlePicHeight() <= 0)
                    return false;
            return true;
        }());
        shoot(QStringLiteral("hdsq_photos"));
    }

    // A card's tap opens the detail; at the end of its slide the replies load.
    void detail()
    {
        // Uses the cards that photos() loaded; first() needs a column that is not empty.
        HdpGroupContentItemRender *card = panel()->leftCards().first();
        card->tap();
        QCOMPARE(panel()->openPost(), card->vo());
        QVERIFY(shown(QStringLiteral("hdsqDetail")));
        m_app.runAnimations(400);
        ZV_TRY_VERIFY(m_app, panel()->otherLabel() == QStringLiteral("其他 0 条回答"));
        QVERIFY(!shown(QStringLiteral("bestBox")));
        shoot(QStringLiteral("hdsq_detail"));
        QVERIFY(tapPart(QStringLiteral("detailBack_btn")));
        QVERIFY(!panel()->openPost());
        QVERIFY(!shown(QStringLiteral("hdsqDetail")));
    }

    // The new-question form with its subject chooser open.
    void form()
    {
        QVERIFY(tapPart(QStringLiteral("sectionTab2")));
        auto user = zv::makeRecord<UserVO>();
        // With a user set by hand the form opens without going through the login. The user is
        // taken out again at the end, because groupPage starts as a guest.
        user->setUid(1);
        IM::self()->setUserVO(user);
        QVERIFY(tapPart(QStringLiteral("menu_btn")));
        QVERIFY(shown(QStringLiteral("menu_gp")));
        QVERIFY(tapPart(QStringLiteral("newPost_btn")));
        QVERIFY(panel()->formShown());
        QVERIFY(!shown(QStringLiteral("menu_gp")));
        // The form slides in before its choosers can be tapped.
        m_app.runAnimations(400);
        QVERIFY(tapPart(QStringLiteral("xk_btn")));
        ZV_TRY_VERIFY(m_app, panel()->postSubjectMenu().size() >= 6);
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("xk_menu")));
        shoot(QStringLiteral("hdsq_form"));
        QVERIFY(tapPart(QStringLiteral("cancel_btn")));
        QVERIFY(!panel()->formShown());
        IM::self()->setUserVO(nullptr);
    }

    // A group's page: logged out it offers the join, which leads to the
    // login; back in the community the visitor joins, filters the hot posts
    // and leaves.
    void groupPage()
    {
        QVERIFY(tapPart(QStringLiteral("sectionTab0")));
        ZV_TRY_VERIFY(m_app, panel()->groupEntries().size() >= 5);
        QVERIFY(openGroup(QStringLiteral("恐龙迷俱乐部")));
        QVERIFY(shown(QStringLiteral("hdsqGroupPage")));
        ZV_TRY_VERIFY(m_app, panel()->groupPostsShown() && panel()->groupContentEntries().size() == 2);
        QVERIFY(shown(QStringLiteral("join_btn")));
        QVERIFY(!shown(QStringLiteral("exit_btn")));
        QCOMPARE(part(QStringLiteral("groupName"))->property("text").toString(), QStringLiteral("恐龙迷俱乐部"));
        shoot(QStringLiteral("hdsq_group"));

        // Records from before the first join to the end of the slot. Its texts explain a failed
        // wait on the way, and the check near the end wants none: registering, joining and leaving
        // must raise no alert.
        AlertRecorder alerts;
        QVERIFY(tapPart(QStringLiteral("join_btn")));
        ZV_TRY_VERIFY(m_app, userCentre());
        XtglPanel *centre = userCentre();
        QVERIFY2(m_app.registerIn(centre, QStringLiteral("group_fan"), QStringLiteral("恐龙迷")),
                 qPrintable(alerts.texts().join(',')));
        // The community again, with no group page open.
        ZV_TRY_VERIFY(m_app, panel() && panel()->groupEntries().size() >= 5);
        QVERIFY(!panel()->openGroup());

        QVERIFY(openGroup(QStringLiteral("恐龙迷俱乐部")));
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("join_btn")));
        QVERIFY(tapPart(QStringLiteral("join_btn")));
        QVERIFY2(m_app.waitFor([this] { return shown(QStringLiteral("exit_btn")); }), qPrintable(alerts.texts().join(',')));
        QVERIFY(!shown(QStringLiteral("join_btn")));

        QVERIFY(tapPart(QStringLiteral("groupFilter1")));
        QCOMPARE(panel()->showGroupType(), 1);
        QCOMPARE(panel()->groupContentEntries().size(), 1);
        QCOMPARE(panel()->groupContentEntries().first()->vo()->title(), QStringLiteral("霸王龙的牙齿有多长？"));
        shoot(QStringLiteral("hdsq_group_hot"));

        // A post opens its detail over the page; back from it, the page.
        panel()->groupContentEntries().first()->tap();
        QVERIFY(shown(QStringLiteral("hdsqDetail")));
        m_app.runAnimations(400);
        ZV_TRY_VERIFY(m_app, panel()->otherLabel() == QStringLiteral("其他 0 条回答"));
        shoot(QStringLiteral("hdsq_group_detail"));
        QVERIFY(tapPart(QStringLiteral("detailBack_btn")));
        QVERIFY(!shown(QStringLiteral("hdsqDetail")));
        QVERIFY(shown(QStringLiteral("hdsqGroupPage")));

        // The membership is the server's: reopened, the page checks again.
        QVERIFY(tapPart(QStringLiteral("groupBack_btn")));
        QVERIFY(!shown(QStringLiteral("hdsqGroupPage")));
        QVERIFY(openGroup(QStringLiteral("恐龙迷俱乐部")));
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("exit_btn")));
        // The filter chosen before leaving is not kept: a reopened page starts at 0, not at 1.
        QCOMPARE(panel()->showGroupType(), 0);
        QVERIFY(tapPart(QStringLiteral("exit_btn")));
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("join_btn")));
        QVERIFY(tapPart(QStringLiteral("groupFilter2")));
        QCOMPARE(panel()->groupContentEntries().size(), 1);
        shoot(QStringLiteral("hdsq_group_left"));
        QVERIFY(alerts.texts().isEmpty());
        QVERIFY(tapPart(QStringLiteral("groupBack_btn")));
        IM::self()->setUserVO(nullptr);
    }
};

// The class is declared in a .cpp file, so moc's output for it has to be included below; without
// it the program does not link.
QTEST_MAIN(HdsqScreensTest)
#include "tst_hdsqscreens.moc"
