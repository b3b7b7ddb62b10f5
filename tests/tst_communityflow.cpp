/*
 * Plays one visitor's session as a chain of slots that run in the order they are declared, each
 * starting where the one before stopped. The account registered at the start writes everything,
 * the group page opened by the join is where the post is made and found again, and the last slot
 * looks up the texts that the earlier ones sent. Buttons are tapped by part name, while texts are
 * handed to the views through setters. Answers come later than the tap that asks for them, so a
 * step waits on a visible result before it reads details.
 */
#include "ZodavIzarevOdu.h"
#include "controll/event/CloseCurSenceEvent.h"
#include "controll/event/ShowTipSceEvent.h"
#include "platform/Platform.h"
#include "platform/LocalStore.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "support/Doubles.h"
#include "tools/InstanceManager.h"
#include "view/ExhibitCommentForm.h"
#include "view/JinPinGuanCangView.h"
#include "view/MapDetailDispatch.h"
#include "view/MapExhibitHost.h"
#include "view/MapView.h"
#include "view/SkinHost.h"
#include "view/TopUiView.h"
#include "view/SystemPhotoPicker.h"
#include "view/menuView/HdsqPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

// The QML module is linked in statically, so its plugin has to be imported by name or the engine
// would not find the module's types.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    // Makes AddressSanitizer use its slower unwinder, which gets through libraries built without
    // frame pointers, so that suppressions by function name can match.
    return "fast_unwind_on_malloc=0";
}
#endif

// One visitor's way through the community against the sample server: joins
// a group and writes a post with a picture there, replies to it and praises
// it, posts a quick photo from the top bar, comments on an exhibit, and
// finds the posts and the comment in the user centre's lists.
class CommunityFlowTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;
    // The folder on disk is deleted together with this object, so it has to live as long as the
    // pictures in it are used.
    std::unique_ptr<QTemporaryDir> m_library;
    QString m_picture;
    // Texts with the characters that a form or an address could take apart.
    const QString m_postTitle = QStringLiteral("恐龙化石 & 100% 真#");
    const QString m_postText = QStringLiteral("今天看到了 a&b=c+d 的骨架 ~*'()!");
    const QString m_replyText = QStringLiteral("我也去看了 张三");
    const QString m_photoTitle = QStringLiteral("霸王龙的脚印");
    const QString m_commentText = QStringLiteral("骨架真大 & 看了两遍 100%");
    // Has to equal the name of a group that the server lists, since joinAGroup() finds its group
    // by this text.
    const QString m_group = QStringLiteral("恐龙迷俱乐部");
    // Not owned: once initTestCase() has installed it, the platform's photoPicker holds and
    // deletes it.
    StandInCamera *m_camera = nullptr;

    // Goes from the skin item to the view object in its "view" property. The result is null while
    // no such skin is found or when its view is of another type, so callers can poll it until a
    // menu has opened.
    template <class Panel>
    Panel *panelOf(const QString &skinName) const
    {
        QQuickItem *skin = m_app.find(skinName);
        return skin ? qobject_cast<Panel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    HdsqPanel *community() const { return panelOf<HdsqPanel>(QStringLiteral("hdsqPanel")); }
    XtglPanel *centre() const { return panelOf<XtglPanel>(QStringLiteral("xtglPanel")); }
    QQuickItem *part(QObject *view, const QString &name) const { return SkinHost::instance().partOf(view, name); }
    bool tapPart(QObject *view, const QString &name) { return m_app.tap(part(view, name)); }

    // The group page's entry that shows the post with the title.
    HdsqPostEntry *entryTitled(const QString &title) const
    {
        // The community menu must be open, as community() is used here without a null check.
        // Entries that have no post are passed over, and the title must match exactly.
        for (HdsqGroupContentItemRender *entry : community()->groupContentEntries())
            if (entry->vo() && entry->vo()->title() == title)
                return entry;
        return nullptr;
    }
    // Writes a one-colour picture into m_library, which must exist by now, and returns its full
    // path. The file type follows from the suffix in the name; a failed save gives an empty
    // string.
    QString picture(const QString &name, const QColor &ground) const
    {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(ground);
        const QString file = m_library->filePath(name);
        return image.save(file) ? file : QString();
    }
    // Tells whether any row of the list satisfies the match. A null list counts as empty and null
    // rows are skipped, so it can be polled before the server has answered, and the match never
    // gets a null pointer.
    static bool holds(const std::shared_ptr<RecordList> &list, const std::function<bool(HdsqGrupContentVO *)> &match)
    {
        for (int i = 0; list && i < list->count(); ++i)
            if (const auto row = list->itemAt<HdsqGrupContentVO>(i); row && match(row.get()))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        // Has to come before anything asks for a standard path, so that the test keeps away from
        // the user's own data and settings.
        QStandardPaths::setTestModeEnabled(true);
        // A user stored by an earlier run would otherwise still be there when the app starts, and
        // this flow begins with a registration.
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        // Pictures in a folder of the photo library.
        const PhotoRequest probe(nullptr);
        // The X's are a template that QTemporaryDir fills with random characters, giving something
        // like flow-a1B2c3, so runs do not collide. The probe request serves just to name the
        // pictures folder.
        m_library = std::make_unique<QTemporaryDir>(
            QDir(PhotoRequest::localPath(probe.picturesFolder())).filePath(QStringLiteral("flow-XXXXXX")));
        QVERIFY(m_library->isValid());
        m_picture = picture(QStringLiteral("skeleton.png"), QColor("#6B8F5E"));
        QVERIFY(!m_picture.isEmpty());

        QVERIFY(m_app.start());
        // A reference to the platform's own pointer, so the reset below changes which picker the
        // running app uses.
        std::unique_ptr<PhotoPicker> &picker = m_app.platform()->photoPicker;
        m_camera = new StandInCamera(std::move(picker));
        picker.reset(m_camera);
        // Set up before the registration so that, if that fails, the alerts raised on the way are
        // printed as the reason.
        AlertRecorder alerts;
        QVERIFY2(m_app.registerVisitor(QStringLiteral("flow_visitor"), QStringLiteral("社区新人")),
                 qPrintable(alerts.texts().join(',')));
    }

    void joinAGroup()
    {
        QVERIFY(m_app.openMenu(IM::Menu_hdsq));
        ZV_TRY_VERIFY(m_app, community());
        HdsqPanel *panel = community();
        m_app.runAnimations(400);
        ZV_TRY_VERIFY(m_app, panel->groupEntries().size() >= 5);
        bool opened = false;
        // The flag limits this to one tap even if two groups share the name; the loop then runs
        // through the rest without acting. Entries that are not group rows cast to null and are
        // skipped.
        for (QObject *entry : panel->groupEntries()) {
            auto *group = qobject_cast<HdsqGroupItemRender *>(entry);
            if (!opened && group && group->vo() && group->vo()->name() == m_group) {
                group->tap();
                opened = true;
            }
        }
        QVERIFY(opened);
        m_app.runAnimations(400);
        ZV_TRY_VERIFY(m_app, part(panel, QStringLiteral("join_btn"))->isVisible());
        QVERIFY(tapPart(panel, QStringLiteral("join_btn")));
        // The exit button appearing is the sign that the join went through. After that wait the
        // join button can be checked once, without polling.
        ZV_TRY_VERIFY(m_app, part(panel, QStringLiteral("exit_btn"))->isVisible());
        QVERIFY(!part(panel, QStringLiteral("join_btn"))->isVisible());
    }

    // A post written on the group page, with a picture from the library.
    void writeAPostWithAPicture()
    {
        // Relies on joinAGroup() having left the group's page open.
        HdsqPanel *panel = community();
        QVERIFY(tapPart(panel, QStringLiteral("groupNewPost_btn")));
        m_app.runAnimations(400);
        QVERIFY(panel->formShown());
        // Chinese cannot be typed by key clicks offscreen: the texts reach
        // the panel the way the fields forward an edit.
        QVERIFY(tapPart(panel, QStringLiteral("title_txt")));
        panel->setTitle_txt(m_postTitle);
        panel->setContent_txt(m_postText);
        QVERIFY(tapPart(panel, QStringLiteral("library_btn")));
        QVERIFY(m_app.pickFromLibrary(m_picture));
        // The picture's upload path arrives some time after the pick. Publishing waits for it, so
        // that the post is sent with its picture.
        ZV_TRY_VERIFY(m_app, panel->addImgStr().startsWith(QStringLiteral("upload/")));
        QCOMPARE(panel->previews().size(), 1);
        ZV_SHOOT(m_app, QStringLiteral("flow_post_form"));
        QVERIFY(tapPart(panel, QStringLiteral("faBiao_btn")));
        ZV_TRY_VERIFY(m_app, !panel->formShown());
        // The group page lists it at once.
        ZV_TRY_VERIFY(m_app, entryTitled(m_postTitle));
        // Safe to dereference after the wait above, because entryTitled() returns just entries
        // that hold a post.
        const auto post = entryTitled(m_postTitle)->vo();
        QCOMPARE(post->postContent(), m_postText);
        QCOMPARE(post->pics().size(), 1);
        // The nickname given to registerVisitor() in initTestCase(), not the account name.
        QCOMPARE(post->postUserName(), QStringLiteral("社区新人"));
        ZV_SHOOT(m_app, QStringLiteral("flow_group_page"));
    }

    // The post's detail: a reply, then praise.
    void replyAndPraise()
    {
        HdsqPanel *panel = community();
        HdsqPostEntry *entry = entryTitled(m_postTitle);
        QVERIFY(entry);
        entry->tap();
        m_app.runAnimations(400);
        // The label with a zero count shows that the detail is filled in and sets the starting
        // point: after the reply the same label must read 1.
        ZV_TRY_COMPARE(m_app, panel->otherLabel(), QStringLiteral("其他 0 条回答"));
        QVERIFY(tapPart(panel, QStringLiteral("huiFu_btn")));
        m_app.runAnimations(400);
        QVERIFY(panel->formShown());
        panel->setContent_txt(m_replyText);
        ZV_SHOOT(m_app, QStringLiteral("flow_reply_form"));
        QVERIFY(tapPart(panel, QStringLiteral("faBiao_btn")));
        ZV_TRY_COMPARE(m_app, panel->otherLabel(), QStringLiteral("其他 1 条回答"));
        QCOMPARE(panel->otherReplies().size(), 1);
        QCOMPARE(panel->otherReplies().first()->vo()->replyContent(), m_replyText);
        QCOMPARE(panel->otherReplies().first()->vo()->userName(), QStringLiteral("社区新人"));

        // The count is taken before the tap and compared relatively, so a post that starts at 0
        // must reach 1. openPost() is asked again for the new count rather than kept from before.
        const int praised = panel->openPost()->praiseNum();
        QVERIFY(tapPart(panel, QStringLiteral("zan_btn")));
        ZV_TRY_COMPARE(m_app, panel->openPost()->praiseNum(), praised + 1);
        m_app.runAnimations(300);
        ZV_SHOOT(m_app, QStringLiteral("flow_detail"));
        QVERIFY(tapPart(panel, QStringLiteral("detailBack_btn")));
    }

    // The top bar's camera: a photo, a title and a text, published.
    void quickPhoto()
    {
        // The step before ends inside the community, so the menus are closed before the top bar is
        // used.
        m_app.closeMenus();
        TopUiView *top = m_app.app()->topUi();
        QVERIFY(m_app.tap(SkinHost::instance().partOf(top, QStringLiteral("camera_btn"))));
        // A pending request proves that the tap reached the camera; shoot() then answers it with a
        // freshly made picture.
        QVERIFY(m_camera->pending);
        QVERIFY(m_camera->shoot(picture(QStringLiteral("footprint.png"), QColor("#8A6A4B"))));
        ZV_TRY_VERIFY(m_app, top->suiShouPaiShown() && top->img_hg().size() == 1);
        top->setTitle_ti(m_photoTitle);
        top->setContent_ti(QStringLiteral("二楼的脚印化石"));
        ZV_SHOOT(m_app, QStringLiteral("flow_quick_photo"), 400);
        QVERIFY(m_app.tap(SkinHost::instance().partOf(top, QStringLiteral("faBiao_btn"))));
        // The form closing is all that is checked here. That the post was stored shows later, when
        // userCentreLists() looks for its title.
        ZV_TRY_VERIFY(m_app, !top->suiShouPaiShown());
    }

    // A single exhibit's comments tab and its form.
    void commentOnAnExhibit()
    {
        QVERIFY(m_app.openFirstPoint(1));
        MapExhibitHost *host = m_app.exhibitHost();
        QVERIFY(host);
        // The panel and the selected exhibit are both awaited, since the form is fetched through
        // the panel right after.
        ZV_TRY_VERIFY(m_app, host->jinPinPanel() && IM::self()->curSelJpListVO());
        ExhibitCommentForm *form = host->jinPinPanel()->comments();
        QVERIFY(m_app.tap(QStringLiteral("jp_comments_tab")));
        QVERIFY(m_app.tap(QStringLiteral("jp_comments_write")));
        form->setTitle(QStringLiteral("看展笔记"));
        form->setContent(m_commentText);
        m_app.runAnimations(300);
        // The search for the send button starts at this form, which ties the tap to the form just
        // filled in.
        QVERIFY(m_app.tap(SkinHost::findItem(m_app.find(QStringLiteral("jp_form")), QStringLiteral("comment_send"))));
        // Matches by text among all rows, so comments already on the exhibit do not disturb the
        // check.
        ZV_TRY_VERIFY(m_app, std::any_of(form->rows().begin(), form->rows().end(), [this](HdsqReplyItemRender *row) {
            return row->vo() && row->vo()->replyContent() == m_commentText;
        }));
        // Three close events go out with no check in between; what counts is that the panel is
        // gone at the end.
        for (int i = 0; i < 3; ++i) {
            CloseCurSenceEvent close;
            close.dispatch();
        }
        ZV_TRY_VERIFY(m_app, !host->jinPinPanel());
    }

    // The user centre lists the two posts among the visitor's posts, and the
    // reply and the exhibit comment among the comments, as they were written.
    void userCentreLists()
    {
        m_app.closeMenus();
        QVERIFY(m_app.openMenu(IM::Menu_xtgl));
        ZV_TRY_VERIFY(m_app, centre());
        IM *im = IM::self();
        // Title and text must both come back exactly as typed, so a special character lost while
        // sending or listing fails here.
        ZV_TRY_VERIFY(m_app, holds(im->xtglQuesList(), [this](HdsqGrupContentVO *row) {
            return row->title() == m_postTitle && row->postContent() == m_postText;
        }));
        // Needs no wait of its own: it reads the list that the check above has just found filled.
        QVERIFY(holds(im->xtglQuesList(), [this](HdsqGrupContentVO *row) { return row->title() == m_photoTitle; }));
        // A comment row carries the reply as its content and the title of the post it answers, so
        // this also proves that the reply hangs on the right post.
        ZV_TRY_VERIFY(m_app, holds(im->xtglPinLunList(), [this](HdsqGrupContentVO *row) {
            return row->content() == m_replyText && row->title() == m_postTitle;
        }));
        QVERIFY(holds(im->xtglPinLunList(), [this](HdsqGrupContentVO *row) { return row->content() == m_commentText; }));
        // The checks above read the shared lists directly; the tabs are opened for the
        // photographs.
        QVERIFY(tapPart(centre(), QStringLiteral("xtglTab3_btn")));
        ZV_SHOOT(m_app, QStringLiteral("flow_user_posts"));
        QVERIFY(tapPart(centre(), QStringLiteral("xtglTab4_btn")));
        ZV_SHOOT(m_app, QStringLiteral("flow_user_comments"));
    }
};

QTEST_MAIN(CommunityFlowTest)
#include "tst_communityflow.moc"
