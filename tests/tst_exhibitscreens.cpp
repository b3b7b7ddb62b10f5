#include "ZodavIzarevOdu.h"
#include "controll/event/CloseCurSenceEvent.h"
#include "controll/event/ShowTipSceEvent.h"
#include "support/AppHarness.h"
#include "support/ReaderWalk.h"
#include "tools/InstanceManager.h"
#include "view/JinPinGuanCangView.h"
#include "view/KanXueViewPanel.h"
#include "view/MapDetailDispatch.h"
#include "view/MapExhibitHost.h"
#include "view/MapView.h"
#include "view/VideoPlayerView.h"
#include "view/SkinHost.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"

#include <QQmlExtensionPlugin>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif

// Boots the app against the sample server and opens, as a pressed bubble
// does, a featured group (its list and an exhibit's page) and look-and-learn
// stations in picture, AR and video mode, with the learn side, the study
// information and the portraits; taps through the views and steps back out.
class ExhibitScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;

    MapExhibitHost *host() const { return m_app.exhibitHost(); }
    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    bool shown(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item && item->isVisible();
    }

    void shoot(const QString &name)
    {
        QVERIFY2(!m_app.saveScreenshot(name).isEmpty(), qPrintable(name));
        const QStringList problems = zvtest::readerProblems(m_app.window());
        QVERIFY2(problems.isEmpty(), qPrintable(name + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))));
    }


    void closeScene()
    {
        CloseCurSenceEvent close;
        close.dispatch();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_app.start());
        ZV_TRY_VERIFY(m_app, IM::self()->mapPointDic().size() > 400);
    }

    void cleanup()
    {
        // No scene stays over the map for the next case.
        closeScene();
        closeScene();
        closeScene();
        ZV_TRY_VERIFY(m_app, !host()->kanXuePanel() && !host()->jinPinPanel());
    }

    void featuredGroup()
    {
        QVERIFY(m_app.openFirstPoint(8));
        ZV_TRY_VERIFY(m_app, host()->jinPinPanel());
        JinPinGuanCangView *view = host()->jinPinPanel();
        QCOMPARE(IM::self()->curMenuLev(), -1);
        QCOMPARE(IM::self()->curJpSelIndex(), 0);
        ZV_TRY_VERIFY(m_app, view->tileItems().size() >= 3);
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("jpTile_0")));
        m_app.runAnimations(400);
        shoot(QStringLiteral("exhibits_group_list"));

        // A tile opens the exhibit's page with its pictures.
        QVERIFY(m_app.tap(QStringLiteral("jpTile_1")));
        QCOMPARE(IM::self()->curJpSelIndex(), 2);
        QCOMPARE(IM::self()->curSelJpListVO(), view->tileItems().at(1)->vo());
        ZV_TRY_VERIFY(m_app, !view->pictureItems().isEmpty() && view->pictureItems().at(0)->picHeight() > 0);
        QVERIFY(shown(QStringLiteral("jp_page")));
        m_app.runAnimations(400);
        shoot(QStringLiteral("exhibits_page"));

        // Praise of the group's point: the server's count comes back.
        const int before = IM::self()->jpVO()->point()->praise();
        QVERIFY(m_app.tap(QStringLiteral("jp_zan")));
        ZV_TRY_VERIFY(m_app, IM::self()->jpVO()->point()->praise() == before + 1);

        // The web search, then back steps: page, list, gone.
        QVERIFY(m_app.tap(QStringLiteral("jp_web")));
        ZV_TRY_VERIFY(m_app, view->webViewOpen());
        QCOMPARE(view->webAddress().path(), QStringLiteral("/s"));
        // Offscreen no web engine runs: the page's address stands in for it.
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("webAddress")));
        closeScene();
        QCOMPARE(IM::self()->curJpSelIndex(), 2);
        QVERIFY(!view->webViewOpen());
        closeScene();
        QCOMPARE(IM::self()->curJpSelIndex(), 0);
        closeScene();
        QVERIFY(!host()->jinPinPanel());
        ZV_TRY_VERIFY(m_app, !find(QStringLiteral("jinPinGuanCangView")));
    }

    void lookAndLearnPictures()
    {
        // Pictures on the look side (ids 0 and 3 mod 4), a long picture (0 mod 3).
        QVERIFY(m_app.openFirstPoint(0, [](int id) { return id % 4 != 1 && id % 4 != 2 && id % 3 == 0; }));
        ZV_TRY_VERIFY(m_app, host()->kanXuePanel());
        KanXueViewPanel *view = host()->kanXuePanel();
        ZV_TRY_VERIFY(m_app, view->pageItems().size() == 3);
        QVERIFY(!view->isVideoXue());
        QVERIFY(view->pageItems().at(1)->animated());
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("par_gp")));
        m_app.runAnimations(400);
        shoot(QStringLiteral("exhibits_kanxue_pictures"));

        // A swipe up through the window turns to the animated page.
        QQuickItem *window = find(QStringLiteral("par_gp"));
        const QRectF area = m_app.onWindow(window);
        m_app.drag(area.center().toPoint(), QPoint(0, -int(area.height() / 3)));
        QCOMPARE(IM::self()->curPicShowIndex(), 1);
        m_app.runAnimations(700);
        QCOMPARE(view->columnTop(), -PicItemRender::HEIGHT);

        // The learn side, the study information with its long picture, and the portraits.
        QVERIFY(m_app.tap(QStringLiteral("xue_btn")));
        QVERIFY(view->xueShown());
        m_app.runAnimations(400);
        shoot(QStringLiteral("exhibits_kanxue_learn"));
        QVERIFY(m_app.tap(QStringLiteral("xueInfo_btn")));
        QVERIFY(view->xueInfoShown());
        ZV_TRY_VERIFY(m_app, view->longPicLoaded() && !view->loadingShown());
        ZV_TRY_VERIFY(m_app, IM::self()->curJpList() && IM::self()->curJpList()->count() > 0);
        m_app.runAnimations(400);
        shoot(QStringLiteral("exhibits_kanxue_studyinfo"));
        QVERIFY(m_app.tap(QStringLiteral("portraits_btn")));
        QVERIFY(view->portraitShown());
        ZV_TRY_VERIFY(m_app, view->jinPinGuanCang()->tileItems().size() > 0);
        m_app.runAnimations(400);
        shoot(QStringLiteral("exhibits_kanxue_portraits"));

        // Back: the portraits go first, then the whole view.
        closeScene();
        QVERIFY(host()->kanXuePanel());
        QVERIFY(!view->portraitShown());
        closeScene();
        QVERIFY(!host()->kanXuePanel());
        ZV_TRY_VERIFY(m_app, !find(QStringLiteral("kanXueView")));
    }

    void lookAndLearnArAndVideo_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("AR") << 1;
        QTest::newRow("video") << 2;
    }
    void lookAndLearnArAndVideo()
    {
        QFETCH(int, mode);
        const auto point = m_app.firstPoint(0, [mode](int id) { return id % 4 == mode; });
        QVERIFY(point);
        AppHarness::openPoint(point);
        ZV_TRY_VERIFY(m_app, host()->kanXuePanel() && host()->kanXuePanel()->pointVO() == point);
        KanXueViewPanel *view = host()->kanXuePanel();
        ZV_TRY_VERIFY(m_app, view->isVideoXue());
        QCOMPARE(view->isVideoAr(), mode == 1);
        if (mode == 1) {
            ZV_TRY_VERIFY(m_app, shown(QStringLiteral("videoAr")));
            ZV_TRY_VERIFY(m_app, find(QStringLiteral("videoAr"))->property("status").toInt() == 1);
        } else {
            QVERIFY(view->videoSource().endsWith(QStringLiteral(".flv")));
            ZV_TRY_VERIFY(m_app, shown(QStringLiteral("videoView")));
            // The player of the view plays the sample video from its button.
            VideoPlayerView *player = view->player();
            QCOMPARE(player->source(), QUrl(view->videoSource()));
            ZV_TRY_VERIFY(m_app, shown(QStringLiteral("play_btn")));
            QVERIFY(m_app.tap(QStringLiteral("play_btn")));
            ZV_TRY_VERIFY(m_app, view->videoPlaying() && player->position() > 0.5);
            // Its frames reach the view's display (offscreen draws no video,
            // so the screenshot shows the display black).
            auto *sink = find(QStringLiteral("videoDisplay"))->property("videoSink").value<QVideoSink *>();
            QVERIFY(sink);
            ZV_TRY_VERIFY(m_app, sink->videoFrame().isValid() && sink->videoFrame().width() > 0);
            // Enlarged it covers the whole view; shrunk it is back in place.
            QVERIFY(m_app.tap(QStringLiteral("enlarge_btn")));
            QVERIFY(view->videoBig());
            m_app.runAnimations(100);
            QCOMPARE(m_app.onWindow(find(QStringLiteral("videoPlayer"))),
                     m_app.onWindow(find(QStringLiteral("kanXueView"))));
            QVERIFY(m_app.tap(QStringLiteral("shrink_btn")));
            QVERIFY(!view->videoBig());
            m_app.runAnimations(100);
            QCOMPARE(m_app.onWindow(find(QStringLiteral("videoPlayer"))),
                     m_app.onWindow(find(QStringLiteral("par_gp"))));
        }
        m_app.runAnimations(400);
        shoot(mode == 1 ? QStringLiteral("exhibits_kanxue_ar") : QStringLiteral("exhibits_kanxue_video"));
        // A left swipe opens the learn side, a vertical one moves nothing
        // (away from the player's and the link's buttons).
        const QRectF area = m_app.onWindow(find(QStringLiteral("par_gp")));
        const QPoint from(int(area.center().x()), int(area.top() + area.height() / 4));
        m_app.drag(from, QPoint(0, -int(area.height() / 5)));
        QCOMPARE(view->columnTop(), 0.0);
        QVERIFY(!view->xueShown());
        m_app.drag(from, QPoint(-int(area.width() / 3), 0));
        QVERIFY(view->xueShown());
        QVERIFY(!view->videoPlaying());
        closeScene();
        QVERIFY(!host()->kanXuePanel());
    }

    // Ask-an-expert from a single exhibit's page: the button's own tap drops
    // the view and its skin, which go only once the tap has been handled.
    void askExpertFromExhibitPage()
    {
        QVERIFY(m_app.openFirstPoint(1));
        ZV_TRY_VERIFY(m_app, host()->jinPinPanel() && shown(QStringLiteral("jp_zhuanjia")));
        QCOMPARE(IM::self()->curJpSelIndex(), 2);
        QPointer<JinPinGuanCangView> view = host()->jinPinPanel();
        QVERIFY(m_app.tap(QStringLiteral("jp_zhuanjia")));
        QVERIFY(!host()->jinPinPanel());
        // The community took the question up; nobody is logged in, so its
        // form sends the visitor to the login, and comes back once they are.
        QVERIFY(!IM::self()->haveZhuanJiaTiWen());
        QCOMPARE(IM::self()->curMenuName(), IM::Menu_xtgl);
        QCOMPARE(IM::self()->loginPreMenuName(), IM::Menu_hdsq);
        QCOMPARE(IM::self()->curMenuLev(), 2);
        ZV_TRY_VERIFY(m_app, !view && !find(QStringLiteral("jinPinGuanCangView")));
    }
};

QTEST_MAIN(ExhibitScreensTest)
#include "tst_exhibitscreens.moc"
