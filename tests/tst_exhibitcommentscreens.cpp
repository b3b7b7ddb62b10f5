/*
 * Runs the whole app in an AppHarness and works it as a visitor would, by tapping named items, to
 * write one comment on an exhibit's page and one at a station. initTestCase starts the app and
 * registers a visitor whose login both tests rely on. Each test opens a map point, goes to the
 * comments tab, opens the form and sends through write(), then waits until lists() finds the text
 * among the form's rows. cleanup closes what a test left open, so that the next one starts from
 * the map.
 */
#include "ZodavIzarevOdu.h"
#include "controll/event/CloseCurSenceEvent.h"
#include "controll/event/ShowTipSceEvent.h"
#include "platform/LocalStore.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "tools/InstanceManager.h"
#include "view/ExhibitCommentForm.h"
#include "view/JinPinGuanCangView.h"
#include "view/KanXueViewPanel.h"
#include "view/MapDetailDispatch.h"
#include "view/MapExhibitHost.h"
#include "view/MapView.h"
#include "view/menuView/XtglPanel.h"
#include "vo/JpListVO.h"
#include "vo/PointVO.h"
#include "vo/UserVO.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

// A statically linked QML plugin has to be named in the program, or the linker may leave its types
// out.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    // The slower unwinder can follow allocation stacks through libraries built without frame
    // pointers. The sanitizer runtime calls this hook at start-up.
    return "fast_unwind_on_malloc=0";
}
#endif

// Boots the app against the sample server, registers a visitor and writes
// comments where the exhibit views take them: on a single exhibit's page
// and at a look-and-learn station; each comment shows in its list.
class ExhibitCommentScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;

    MapExhibitHost *host() const { return m_app.exhibitHost(); }
    XtglPanel *userCentre() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("xtglPanel"));
        // The named item is the QML skin; its "view" property holds the C++ object. Null means
        // that there is no skin or that the object has another type.
        return skin ? qobject_cast<XtglPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    // A part inside a named part (both views have a comment form of their
    // own), through the items' visual children.
    static QQuickItem *below(QQuickItem *item, const QString &name)
    {
        // Depth first: a child is compared before its own children are searched, and the item
        // passed in is not compared itself.
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = below(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *inside(const QString &outer, const QString &name) const
    {
        QQuickItem *parent = m_app.find(outer);
        return parent ? below(parent, name) : nullptr;
    }
    bool shown(QQuickItem *item) const { return item && item->isVisible(); }

    static void closeScene()
    {
        CloseCurSenceEvent close;
        close.dispatch();
    }
    static bool lists(const ExhibitCommentForm *form, const QString &text)
    {
        for (const HdsqReplyItemRender *row : form->rows()) {
            if (row && row->vo() && row->vo()->replyContent() == text)
                return true;
        }
        return false;
    }
    // Fills the form and presses its send.
    void write(ExhibitCommentForm *form, const QString &formName, const QString &text, const QString &shot)
    {
        form->setTitle(QStringLiteral("看展笔记"));
        form->setContent(text);
        m_app.runAnimations(300);
        ZV_SHOOT(m_app, shot);
        QVERIFY(m_app.tap(inside(formName, QStringLiteral("comment_send"))));
        // The send waits for its answer: a second press sends nothing more.
        QVERIFY(form->sending());
        QVERIFY(m_app.tap(inside(formName, QStringLiteral("comment_send"))));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A user entry left by an earlier run is removed before the app starts, so that the
        // registration below begins with nobody logged in.
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        QVERIFY(m_app.start());
        ZV_TRY_VERIFY(m_app, IM::self()->mapPointDic().size() > 400);

        // A visitor of their own.
        AlertRecorder alerts;
        QVERIFY2(m_app.registerVisitor(QStringLiteral("commenter_01"), QStringLiteral("爱看展的人")),
                 qPrintable(alerts.texts().join(',')));
        ZV_TRY_VERIFY(m_app, !userCentre());
    }

    void cleanup()
    {
        // One close may go back a single step inside a view, so several are sent before both
        // panels have to be gone.
        closeScene();
        closeScene();
        closeScene();
        ZV_TRY_VERIFY(m_app, !host()->kanXuePanel() && !host()->jinPinPanel());
    }

    // A single exhibit's comments tab, its form, and the comment in the list.
    void exhibitPage()
    {
        QVERIFY(m_app.openFirstPoint(1));
        ZV_TRY_VERIFY(m_app, host()->jinPinPanel() && IM::self()->curSelJpListVO());
        JinPinGuanCangView *view = host()->jinPinPanel();
        ExhibitCommentForm *form = view->comments();
        QVERIFY(m_app.tap(QStringLiteral("jp_comments_tab")));
        // Stage 1 is the comments list and stage 4 the form; a comment that was accepted leads
        // back to 1.
        QCOMPARE(IM::self()->curJpSelIndex(), 1);
        QVERIFY(m_app.tap(QStringLiteral("jp_comments_write")));
        QCOMPARE(IM::self()->curJpSelIndex(), 4);
        // A raw &, # or % would cut or garble the text in a request, so finding it unchanged in
        // the list shows that it was encoded and decoded correctly.
        const QString text = QStringLiteral("骨架好大 & 很#清楚 100%");
        write(form, QStringLiteral("jp_form"), text, QStringLiteral("comments_exhibit_form"));
        // A check that fails inside write() returns from write() alone, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        ZV_TRY_VERIFY(m_app, lists(form, text));
        QCOMPARE(IM::self()->curJpSelIndex(), 1);
        QVERIFY(!form->sending());
        // A single row also shows that the second press in write() stored no second comment.
        QCOMPARE(form->rows().size(), 1);
        QCOMPARE(form->replyCount(), 1);
        QCOMPARE(form->rows().at(0)->vo()->userName(), QStringLiteral("爱看展的人"));
        QVERIFY(shown(inside(QStringLiteral("jp_comments"), QStringLiteral("hdsqReplyItem"))));
        m_app.runAnimations(300);
        ZV_SHOOT(m_app, QStringLiteral("comments_exhibit_list"));
    }

    // A look-and-learn station: the study information's comments tab, the
    // write button, the form, and the comment under the station's specimen.
    void station()
    {
        // The id must be divisible by 3 and leave neither 1 nor 2 when divided by 4: 12 and 15
        // pass, while 6 (remainder 2) and 9 (remainder 1) do not.
        const auto point = m_app.firstPoint(0, [](int id) { return id % 4 != 1 && id % 4 != 2 && id % 3 == 0; });
        QVERIFY(point);
        AppHarness::openPoint(point);
        ZV_TRY_VERIFY(m_app, host()->kanXuePanel() && host()->kanXuePanel()->pointVO() == point);
        KanXueViewPanel *view = host()->kanXuePanel();
        ExhibitCommentForm *form = view->comments();
        QVERIFY(m_app.tap(QStringLiteral("xue_btn")));
        m_app.runAnimations(400);
        QVERIFY(m_app.tap(QStringLiteral("xueInfo_btn")));
        // Opening the study information can raise a loading cover, so the wait is for both: the
        // page shown and the cover gone.
        ZV_TRY_VERIFY(m_app, view->xueInfoShown() && !view->loadingShown());
        m_app.runAnimations(400);
        QVERIFY(m_app.tap(QStringLiteral("pl_tab")));
        QVERIFY(view->plShown());
        // Station comments are filed under the point's relationship id, not its own id. The same
        // check after the send shows that sending left it in place.
        QCOMPARE(IM::self()->curSelBackReplyId(), point->relationshipId());
        QVERIFY(m_app.tap(QStringLiteral("pl_write")));
        QVERIFY(view->formShown());
        const QString text = QStringLiteral("在这里学到了很多");
        write(form, QStringLiteral("kx_form"), text, QStringLiteral("comments_station_form"));
        if (QTest::currentTestFailed())
            return;
        ZV_TRY_VERIFY(m_app, lists(form, text));
        QVERIFY(!view->formShown());
        QCOMPARE(form->rows().size(), 1);
        QCOMPARE(IM::self()->curSelBackReplyId(), point->relationshipId());
        QVERIFY(shown(inside(QStringLiteral("pl_img"), QStringLiteral("hdsqReplyItem"))));
        m_app.runAnimations(300);
        ZV_SHOOT(m_app, QStringLiteral("comments_station_list"));
    }
};

QTEST_MAIN(ExhibitCommentScreensTest)
#include "tst_exhibitcommentscreens.moc"
