#include "ZodavIzarevOdu.h"
#include "support/AppHarness.h"
#include "tools/InstanceManager.h"
#include "view/SkinHost.h"
#include "view/TopUiView.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/CglxRouteItemRender.h"
#include "view/menuView/CglxPanel.h"
#include "vo/UserVO.h"
#include "vo/PathPointVO.h"
#include "vo/SearchItemVO.h"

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

// Boots the app against the sample server, opens the routes menu from the
// right menu bar and goes through its tabs, build mode and facility mode,
// photographing each, and the routes that it sends to the map.
class CglxScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;

    CglxPanel *panel() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("cglxPanel"));
        return skin ? qobject_cast<CglxPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }

    QQuickItem *part(const QString &name) const { return SkinHost::instance().partOf(panel(), name); }

    void shoot(const QString &name)
    {
        m_app.settle(500);
        QVERIFY2(!m_app.saveScreenshot(name).isEmpty(), qPrintable(name));
    }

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
        if (IM::self()->curMenuLev() != 1)
            QVERIFY(m_app.tap(QStringLiteral("showMenu_btn")));
        m_app.settle(400);
        QVERIFY(m_app.tap(QStringLiteral("menuBtn_cgls")));
        QTRY_VERIFY(panel());
        QTRY_COMPARE(panel()->pariseList().size(), 1);
        // The card list lays its new card out on its next layout.
        QTRY_VERIFY(part(QStringLiteral("show_btn")));
    }

    // Looks the keyword up and taps the first suggestion.
    void lookUpAndPick(const QString &keyword)
    {
        // Chinese cannot be typed by key clicks offscreen: the text reaches
        // the panel the way the field forwards an edit.
        panel()->keyTextEdited(keyword);
        QTRY_VERIFY(!panel()->popupRows().isEmpty() && panel()->popupRows().first()->curData()->pointTitle().contains(keyword));
        const QString title = panel()->popupRows().first()->curData()->pointTitle();
        QTRY_VERIFY(keyRow(title) && keyRow(title)->isVisible());
        m_app.settle(300);
        QVERIFY(m_app.tap(keyRow(title)));
        QTRY_VERIFY(panel()->curSelPoint());
        QCOMPARE(panel()->curSelPoint()->pointTitle(), title);
        QCOMPARE(part(QStringLiteral("key_txt"))->property("text").toString(), title);
    }

    // Waits for the route's drawing on the map to end.
    void waitForRoute(const PathPointVO *before)
    {
        QTRY_VERIFY_WITH_TIMEOUT(IM::self()->curPathBeginPoint() && IM::self()->curPathBeginPointObject() != before, 5000);
        // The map ends an animated drawing with the stop list over the map.
        if (!QTest::qWaitFor([] { return IM::self()->curMenuLev() == -1; }, 15000))
            qInfo("the map has not shown the route's stop list");
        m_app.settle(800);
    }

private slots:
    void initTestCase()
    {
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
        shoot(QStringLiteral("cglx_parise"));
    }

    void recommendedTab()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("allTab_btn"))));
        QVERIFY(panel()->allShown());
        QTRY_VERIFY(panel()->allList().size() >= 2);
        m_app.settle(300);
        QVERIFY(!part(QStringLiteral("stopPraise"))->isVisible());
        shoot(QStringLiteral("cglx_all"));
    }

    void customTab()
    {
        // Nobody is logged in: the user centre opens with its login form.
        QVERIFY(m_app.tap(part(QStringLiteral("customTab_btn"))));
        QTRY_VERIFY(m_app.find(QStringLiteral("xtglPanel")));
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
        QTRY_VERIFY(panel());
        QTRY_COMPARE(panel()->pariseList().size(), 1);
        QVERIFY(m_app.tap(part(QStringLiteral("customTab_btn"))));
        QVERIFY(panel()->customShown());
        QVERIFY(part(QStringLiteral("custom_gp"))->isVisible());
        shoot(QStringLiteral("cglx_custom"));
        // The rest goes on without a user.
        IM::self()->setUserVO(nullptr);
        QVERIFY(m_app.tap(part(QStringLiteral("pariseTab_btn"))));
        QTRY_COMPARE(panel()->pariseList().size(), 1);
    }

    void buildMode()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("menu_btn"))));
        QVERIFY(panel()->menuShown());
        m_app.settle(500);
        QVERIFY(m_app.tap(part(QStringLiteral("buildMode_btn"))));
        QCOMPARE(IM::self()->cglx_route_type(), 1);
        m_app.settle(400);
        shoot(QStringLiteral("cglx_build"));

        panel()->keyTextEdited(QStringLiteral("龙"));
        QTRY_VERIFY(panel()->popupRows().size() > 2);
        QTRY_VERIFY(part(QStringLiteral("popup_gp"))->isVisible());
        shoot(QStringLiteral("cglx_build_popup"));
        const QString second = panel()->popupRows().at(1)->curData()->pointTitle();
        QVERIFY(m_app.tap(keyRow(second)));
        QTRY_VERIFY(panel()->curSelPoint());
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
        shoot(QStringLiteral("cglx_build_stops"));
    }

    void facilityMode()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("ggssMode_btn"))));
        QCOMPARE(IM::self()->cglx_route_type(), 2);
        m_app.settle(300);
        QCOMPARE(part(QStringLiteral("next_txt"))->property("text").toString(), QStringLiteral("下一个目标"));
        QVERIFY(m_app.tap(part(QStringLiteral("ggss_btn"))));
        // Before any datagram the list holds the shown floor's facilities.
        QTRY_VERIFY(!panel()->popupRows().isEmpty());
        QTRY_VERIFY(part(QStringLiteral("popup_gp"))->isVisible());
        shoot(QStringLiteral("cglx_ggss_popup"));
        const QString target = panel()->popupRows().last()->curData()->pointTitle();
        QVERIFY(m_app.tap(keyRow(target)));
        QCOMPARE(panel()->next_txt(), target);
        QTRY_VERIFY(!part(QStringLiteral("popup_gp"))->isVisible());
        shoot(QStringLiteral("cglx_ggss_target"));
    }

    void facilityRouteOnTheMap()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("create_btn"))));
        // The menus close and the map draws the way.
        QTRY_VERIFY(!panel());
        waitForRoute(nullptr);
        shoot(QStringLiteral("cglx_ggss_route"));
    }

    void mostPraisedRouteOnTheMap()
    {
        IM::self()->setCurMenuLev(0);
        m_app.settle(300);
        openMenu();
        // The mode outlived the panel.
        QCOMPARE(IM::self()->cglx_route_type(), 2);
        const std::shared_ptr<PathPointVO> before = IM::self()->curPathBeginPoint();
        QVERIFY(m_app.tap(part(QStringLiteral("show_btn"))));
        QTRY_VERIFY(!panel());
        waitForRoute(before.get());
        shoot(QStringLiteral("cglx_parise_route"));
    }

    void buildCreateAsksForALogin()
    {
        IM::self()->setCurMenuLev(0);
        m_app.settle(300);
        openMenu();
        QVERIFY(m_app.tap(part(QStringLiteral("menu_btn"))));
        m_app.settle(500);
        QVERIFY(m_app.tap(part(QStringLiteral("buildMode_btn"))));
        m_app.settle(300);
        lookUpAndPick(QStringLiteral("龙"));
        QVERIFY(m_app.tap(part(QStringLiteral("go_btn"))));
        QTRY_VERIFY(m_app.find(QStringLiteral("xtglPanel")));
        QCOMPARE(IM::self()->loginPreMenuName(), QStringLiteral("cgls"));
        QCOMPARE(IM::self()->curMenuName(), QStringLiteral("xtgl"));
        shoot(QStringLiteral("cglx_build_login"));
    }
};

QTEST_MAIN(CglxScreensTest)
#include "tst_cglxscreens.moc"
