#include "ZodavIzarevOdu.h"
#include "platform/LocalStore.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "tools/InstanceManager.h"
#include "view/SkinHost.h"
#include "view/SystemPhotoPicker.h"
#include "view/menuView/HdsqPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/RecordList.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

#include <QDir>
#include <QImage>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif

// One visitor's way through the community against the sample server: a
// post with a picture, a reply to it and praise, then the user centre's
// lists, which must hold what was written.
class CommunityFlowTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;
    std::unique_ptr<QTemporaryDir> m_library;
    QString m_picture;
    // Texts with the characters that a form or an address could take apart.
    const QString m_postTitle = QStringLiteral("恐龙化石 & 100% 真#");
    const QString m_postText = QStringLiteral("今天看到了 a&b=c+d 的骨架 ~*'()!");
    const QString m_replyText = QStringLiteral("我也去看了 张三");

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

    // The card of the community's two columns that shows the post with the title.
    HdpGroupContentItemRender *cardTitled(const QString &title) const
    {
        for (HdpGroupContentItemRender *card : community()->leftCards() + community()->rightCards())
            if (card->vo() && card->vo()->title() == title)
                return card;
        return nullptr;
    }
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
        QStandardPaths::setTestModeEnabled(true);
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        // A picture in a folder of the photo library.
        const PhotoRequest probe(nullptr);
        m_library = std::make_unique<QTemporaryDir>(
            QDir(PhotoRequest::localPath(probe.picturesFolder())).filePath(QStringLiteral("flow-XXXXXX")));
        QVERIFY(m_library->isValid());
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor("#6B8F5E"));
        m_picture = m_library->filePath(QStringLiteral("skeleton.png"));
        QVERIFY(picture.save(m_picture));

        QVERIFY(m_app.start());
        AlertRecorder alerts;
        QVERIFY2(m_app.registerVisitor(QStringLiteral("flow_visitor"), QStringLiteral("社区新人")),
                 qPrintable(alerts.texts().join(',')));
    }

    // A post of the activity party with a picture from the library.
    void writeAPostWithAPicture()
    {
        QVERIFY(m_app.openMenu(IM::Menu_hdsq));
        ZV_TRY_VERIFY(m_app, community());
        HdsqPanel *panel = community();
        QVERIFY(tapPart(panel, QStringLiteral("sectionTab1")));
        QVERIFY(tapPart(panel, QStringLiteral("menu_btn")));
        QVERIFY(tapPart(panel, QStringLiteral("newPost_btn")));
        m_app.runAnimations(400);
        QVERIFY(panel->formShown());
        // Chinese cannot be typed by key clicks offscreen: the texts reach
        // the panel the way the fields forward an edit.
        QVERIFY(tapPart(panel, QStringLiteral("title_txt")));
        panel->setTitle_txt(m_postTitle);
        panel->setContent_txt(m_postText);
        QVERIFY(tapPart(panel, QStringLiteral("library_btn")));
        QVERIFY(m_app.pickFromLibrary(m_picture));
        ZV_TRY_VERIFY(m_app, panel->addImgStr().startsWith(QStringLiteral("upload/")));
        QCOMPARE(panel->previews().size(), 1);
        ZV_SHOOT(m_app, QStringLiteral("flow_post_form"));
        QVERIFY(tapPart(panel, QStringLiteral("faBiao_btn")));
        ZV_TRY_VERIFY(m_app, !panel->formShown());
        ZV_TRY_VERIFY(m_app, cardTitled(m_postTitle));
        const auto post = cardTitled(m_postTitle)->vo();
        QCOMPARE(post->postContent(), m_postText);
        QCOMPARE(post->pics().size(), 1);
        QCOMPARE(post->postUserName(), QStringLiteral("社区新人"));
    }

    // The post's detail: a reply, then praise.
    void replyAndPraise()
    {
        HdsqPanel *panel = community();
        HdpGroupContentItemRender *card = cardTitled(m_postTitle);
        QVERIFY(card);
        card->tap();
        m_app.runAnimations(400);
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

        const int praised = panel->openPost()->praiseNum();
        QVERIFY(tapPart(panel, QStringLiteral("zan_btn")));
        ZV_TRY_COMPARE(m_app, panel->openPost()->praiseNum(), praised + 1);
        m_app.runAnimations(300);
        ZV_SHOOT(m_app, QStringLiteral("flow_detail"));
        QVERIFY(tapPart(panel, QStringLiteral("detailBack_btn")));
    }

    // The user centre lists the post among the visitor's posts and the reply
    // among the comments, with the texts as they were written.
    void userCentreLists()
    {
        m_app.closeMenus();
        QVERIFY(m_app.openMenu(IM::Menu_xtgl));
        ZV_TRY_VERIFY(m_app, centre());
        IM *im = IM::self();
        ZV_TRY_VERIFY(m_app, holds(im->xtglQuesList(), [this](HdsqGrupContentVO *row) {
            return row->title() == m_postTitle && row->postContent() == m_postText;
        }));
        ZV_TRY_VERIFY(m_app, holds(im->xtglPinLunList(), [this](HdsqGrupContentVO *row) {
            return row->content() == m_replyText && row->title() == m_postTitle;
        }));
        QVERIFY(tapPart(centre(), QStringLiteral("xtglTab3_btn")));
        ZV_SHOOT(m_app, QStringLiteral("flow_user_posts"));
        QVERIFY(tapPart(centre(), QStringLiteral("xtglTab4_btn")));
        ZV_SHOOT(m_app, QStringLiteral("flow_user_comments"));
    }
};

QTEST_MAIN(CommunityFlowTest)
#include "tst_communityflow.moc"
