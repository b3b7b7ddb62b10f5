#include "ZodavIzarevOdu.h"
#include "platform/LocalStore.h"
#include "support/AppHarness.h"
#include "support/RouteFixtures.h"
#include "tools/InstanceManager.h"
#include "view/MapLineMenu.h"
#include "view/MapRouteLayer.h"
#include "view/MapView.h"
#include "view/SkinHost.h"
#include "view/TopUiView.h"
#include "view/itemRender/CglxCreateItemRender.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/CglxRouteItemRender.h"
#include "view/menuView/CglxPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/UserVO.h"
#include "vo/PathPointVO.h"
#include "vo/SearchItemVO.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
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

// Boots the app against the sample server, opens the routes menu from the
// right menu bar and goes through its tabs, build mode and facility mode,
// photographing each, and the routes that it sends to the map.
class CglxScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;
    ManualClock *m_clock = nullptr; // the map's route layer owns it

    CglxPanel *panel() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("cglxPanel"));
        return skin ? qobject_cast<CglxPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }

    QQuickItem *part(const QString &name) const { return SkinHost::instance().partOf(panel(), name); }

    // The shown suggestion row with the title.
    QQuickItem *keyRow(const QString &title) const
    {
        QQuickItem *popup = part(QStringLiteral("popup_gp"));
        if (!popup)
            return nullptr;
        QList<QQuickItem *> pending{popup};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == QLatin1String("keyRow")) {
                auto *row = qobject_cast<CglxKeyItemRender *>(item->property("view").value<QObject *>());
                if (row && row->curData() && row->curData()->pointTitle() == title)
                    return item;
            }
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // Opens the routes menu the way the visitor does: the menu list, then
    // its entry.
    void openMenu()
    {
        QVERIFY(m_app.openMenu(QStringLiteral("cgls")));
        ZV_TRY_VERIFY(m_app, panel());
        ZV_TRY_COMPARE(m_app, panel()->pariseList().size(), 1);
        // The card list lays its new card out on its next layout.
        ZV_TRY_VERIFY(m_app, part(QStringLiteral("show_btn")));
    }

    // Looks the keyword up and taps the first suggestion.
    void lookUpAndPick(const QString &keyword)
    {
        // Chinese cannot be typed by key clicks offscreen: the text reaches
        // the panel the way the field forwards an edit.
        panel()->keyTextEdited(keyword);
        ZV_TRY_VERIFY(m_app, !panel()->popupRows().isEmpty() && panel()->popupRows().first()->curData()->pointTitle().contains(keyword));
        const QString title = panel()->popupRows().first()->curData()->pointTitle();
        ZV_TRY_VERIFY(m_app, keyRow(title) && keyRow(title)->isVisible());
        m_app.runAnimations(300);
        QVERIFY(m_app.tap(keyRow(title)));
        ZV_TRY_VERIFY(m_app, panel()->curSelPoint());
        QCOMPARE(panel()->curSelPoint()->pointTitle(), title);
        QCOMPARE(part(QStringLiteral("key_txt"))->property("text").toString(), title);
    }

    // Draws the route the map has been sent on the manual clock: 400 ms after
    // the floor change, one step a frame.
    void drawRoute(const PathPointVO *before)
    {
        ZV_TRY_VERIFY(m_app, IM::self()->curPathBeginPoint() && IM::self()->curPathBeginPointObject() != before);
        MapRouteLayer *route = m_app.app()->mapView()->route();
        ZV_TRY_VERIFY(m_app, route->drawPending());
        m_clock->elapse();
        QVERIFY(route->isAnimating());
        QVERIFY(m_clock->runOut() > 0);
        QVERIFY(!route->isAnimating());
        // The map ends an animated drawing with the stop list over the map.
        QVERIFY(route->lineMenu()->shown());
        QCOMPARE(IM::self()->curMenuLev(), -1);
        m_app.runAnimations(800);
    }

private slots:
    void initTestCase()
    {
        // Start logged out, whatever an earlier run left in the store.
        QStandardPaths::setTestModeEnabled(true);
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        m_clock = new ManualClock;
        m_app.setRouteClock(m_clock);
        QVERIFY(m_app.start());
        openMenu();
    }

    void mostPraisedTab()
    {
        CglxPanel *view = panel();
        QVERIFY(view->pariseShown());
        QCOMPARE(view->pariseList().first()->title(), QStringLiteral("最热门参观路线"));
        QVERIFY(!view->pariseList().first()->stops().isEmpty());
        QCOMPARE(part(QStringLiteral("routeTitle"))->property("text").toString(), QStringLiteral("最热门参观路线"));
        QVERIFY(part(QStringLiteral("stopPraise"))->isVisible());
        ZV_SHOOT(m_app, QStringLiteral("cglx_parise"));
    }

    void recommendedTab()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("allTab_btn"))));
        QVERIFY(panel()->allShown());
        ZV_TRY_VERIFY(m_app, panel()->allList().size() >= 2);
        m_app.runAnimations(300);
        QVERIFY(!part(QStringLiteral("stopPraise"))->isVisible());
        // The first card is the current one and its dot is the lit, wide one.
        QCOMPARE(part(QStringLiteral("cardList"))->property("currentIndex").toInt(), 0);
        const QList<QQuickItem *> dots = part(QStringLiteral("cardDots"))->childItems();
        QVERIFY(dots.size() >= 2);
        QVERIFY(dots.first()->width() > dots.at(1)->width());
        ZV_SHOOT(m_app, QStringLiteral("cglx_all"));
    }

    void customTab()
    {
        // Nobody is logged in: the user centre opens with its login form.
        QVERIFY(m_app.tap(part(QStringLiteral("customTab_btn"))));
        ZV_TRY_VERIFY(m_app, m_app.find(QStringLiteral("xtglPanel")));
        QCOMPARE(IM::self()->loginPreMenuName(), QStringLiteral("cgls"));
        QVERIFY(!panel());

        // With a user (the login itself is the user centre's), the tab shows
        // the custom group.
        auto user = zv::makeRecord<UserVO>();
        user->setUid(1);
        user->setAccount(QStringLiteral("route_fan"));
        IM::self()->setUserVO(user);
        IM::self()->setLoginPreMenuName(QString());
        IM::self()->setCurMenuName(IM::Menu_cgls);
        IM::self()->setCurMenuLev(2);
        ZV_TRY_VERIFY(m_app, panel());
        ZV_TRY_COMPARE(m_app, panel()->pariseList().size(), 1);
        QVERIFY(m_app.tap(part(QStringLiteral("customTab_btn"))));
        QVERIFY(panel()->customShown());
        QVERIFY(part(QStringLiteral("custom_gp"))->isVisible());
        ZV_SHOOT(m_app, QStringLiteral("cglx_custom"));
        // The rest goes on without a user.
        IM::self()->setUserVO(nullptr);
        QVERIFY(m_app.tap(part(QStringLiteral("pariseTab_btn"))));
        ZV_TRY_COMPARE(m_app, panel()->pariseList().size(), 1);
    }

    void buildMode()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("menu_btn"))));
        QVERIFY(panel()->menuShown());
        m_app.runAnimations(500);
        QVERIFY(m_app.tap(part(QStringLiteral("buildMode_btn"))));
        QCOMPARE(IM::self()->cglx_route_type(), 1);
        m_app.runAnimations(400);
        ZV_SHOOT(m_app, QStringLiteral("cglx_build"));

        panel()->keyTextEdited(QStringLiteral("龙"));
        ZV_TRY_VERIFY(m_app, panel()->popupRows().size() > 2);
        ZV_TRY_VERIFY(m_app, part(QStringLiteral("popup_gp"))->isVisible());
        ZV_SHOOT(m_app, QStringLiteral("cglx_build_popup"));
        const QString second = panel()->popupRows().at(1)->curData()->pointTitle();
        QVERIFY(m_app.tap(keyRow(second)));
        ZV_TRY_VERIFY(m_app, panel()->curSelPoint());
        QCOMPARE(panel()->key_txt(), second);
        QVERIFY(m_app.tap(part(QStringLiteral("add_btn"))));
        QCOMPARE(panel()->addGroup().size(), 1);
        QVERIFY(part(QStringLiteral("key_txt"))->property("text").toString().isEmpty());

        for (const QString &keyword : {QStringLiteral("熊猫"), QStringLiteral("孔雀"), QStringLiteral("金丝猴")}) {
            lookUpAndPick(keyword);
            QVERIFY(m_app.tap(part(QStringLiteral("add_btn"))));
        }
        QCOMPARE(panel()->addGroup().size(), 4);
        lookUpAndPick(QStringLiteral("鹤"));
        ZV_SHOOT(m_app, QStringLiteral("cglx_build_stops"));
    }

    void facilityMode()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("ggssMode_btn"))));
        QCOMPARE(IM::self()->cglx_route_type(), 2);
        m_app.runAnimations(300);
        QCOMPARE(part(QStringLiteral("next_txt"))->property("text").toString(), QStringLiteral("下一个目标"));
        QVERIFY(m_app.tap(part(QStringLiteral("ggss_btn"))));
        // Before any datagram the list holds the shown floor's facilities.
        ZV_TRY_VERIFY(m_app, !panel()->popupRows().isEmpty());
        ZV_TRY_VERIFY(m_app, part(QStringLiteral("popup_gp"))->isVisible());
        ZV_SHOOT(m_app, QStringLiteral("cglx_ggss_popup"));
        const QString target = panel()->popupRows().last()->curData()->pointTitle();
        QVERIFY(m_app.tap(keyRow(target)));
        QCOMPARE(panel()->next_txt(), target);
        ZV_TRY_VERIFY(m_app, !part(QStringLiteral("popup_gp"))->isVisible());
        ZV_SHOOT(m_app, QStringLiteral("cglx_ggss_target"));
    }

    void facilityRouteOnTheMap()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("create_btn"))));
        // The menus close and the map draws the way.
        ZV_TRY_VERIFY(m_app, !panel());
        drawRoute(nullptr);
        ZV_SHOOT(m_app, QStringLiteral("cglx_ggss_route"));
    }

    void mostPraisedRouteOnTheMap()
    {
        IM::self()->setCurMenuLev(0);
        m_app.runAnimations(300);
        openMenu();
        // The mode outlived the panel.
        QCOMPARE(IM::self()->cglx_route_type(), 2);
        const std::shared_ptr<PathPointVO> before = IM::self()->curPathBeginPoint();
        QVERIFY(m_app.tap(part(QStringLiteral("show_btn"))));
        ZV_TRY_VERIFY(m_app, !panel());
        drawRoute(before.get());
        ZV_SHOOT(m_app, QStringLiteral("cglx_parise_route"));
    }

    void buildCreateAsksForALogin()
    {
        IM::self()->setCurMenuLev(0);
        m_app.runAnimations(300);
        openMenu();
        QVERIFY(m_app.tap(part(QStringLiteral("menu_btn"))));
        m_app.runAnimations(500);
        QVERIFY(m_app.tap(part(QStringLiteral("buildMode_btn"))));
        m_app.runAnimations(300);
        lookUpAndPick(QStringLiteral("龙"));
        QVERIFY(m_app.tap(part(QStringLiteral("add_btn"))));
        QCOMPARE(panel()->addGroup().size(), 1);
        lookUpAndPick(QStringLiteral("三叶虫"));
        QVERIFY(m_app.tap(part(QStringLiteral("go_btn"))));
        ZV_TRY_VERIFY(m_app, m_app.find(QStringLiteral("xtglPanel")));
        QCOMPARE(IM::self()->loginPreMenuName(), QStringLiteral("cgls"));
        QCOMPARE(IM::self()->curMenuName(), QStringLiteral("xtgl"));
        ZV_SHOOT(m_app, QStringLiteral("cglx_build_login"));
    }

    // A registration in the user centre logs in and reopens the routes menu,
    // with the side menu out, the built stop and the pick in the keyword field.
    void builtRouteReturnsAfterLogin()
    {
        QQuickItem *skin = m_app.find(QStringLiteral("xtglPanel"));
        QVERIFY(skin);
        auto *xtgl = qobject_cast<XtglPanel *>(skin->property("view").value<QObject *>());
        QVERIFY(xtgl);
        const CglxDraft draft = IM::self()->cglxDraft();
        const QString title = draft.keyword;
        QVERIFY(!title.isEmpty());
        QCOMPARE(draft.stops.size(), 1);
        const QString stop = draft.stops.first().txt;
        const auto tapXtgl = [&](const QString &name) { return m_app.tap(SkinHost::instance().partOf(xtgl, name)); };
        QVERIFY(tapXtgl(QStringLiteral("toReg_btn")));
        m_app.runAnimations(300);
        xtgl->setReg_account_txt(QStringLiteral("route_builder"));
        xtgl->setReg_psw_txt(QStringLiteral("secret"));
        xtgl->setNick_txt(QStringLiteral("路线规划者"));
        xtgl->setMail_txt(QStringLiteral("builder@museum.example.cn"));
        xtgl->setMobile_txt(QStringLiteral("13800138001"));
        QVERIFY(tapXtgl(QStringLiteral("reg_btn")));
        QVERIFY(m_app.waitFor([] { return IM::self()->userVO() != nullptr; }, 15000));
        ZV_TRY_VERIFY(m_app, panel());
        QVERIFY(!m_app.find(QStringLiteral("xtglPanel")));
        QVERIFY(panel()->menuShown());
        QCOMPARE(panel()->curSelPoint()->pointTitle(), title);
        QCOMPARE(panel()->addGroup().size(), 1);
        QCOMPARE(panel()->addGroup().first()->txt(), stop);
        m_app.runAnimations(500);
        QCOMPARE(part(QStringLiteral("key_txt"))->property("text").toString(), title);
        QVERIFY(part(QStringLiteral("menu_gp"))->isVisible());
        QCOMPARE(part(QStringLiteral("menu_gp"))->x(), 0.0);
        QVERIFY(!part(QStringLiteral("popup_gp")) || !part(QStringLiteral("popup_gp"))->isVisible());
        ZV_SHOOT(m_app, QStringLiteral("cglx_build_after_login"));
    }
};

QTEST_MAIN(CglxScreensTest)
#include "tst_cglxscreens.moc"
