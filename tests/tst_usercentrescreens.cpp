#include "ZodavIzarevOdu.h"
#include "platform/LocalStore.h"
#include "support/AppHarness.h"
#include "support/ReaderWalk.h"
#include "support/RouteFixtures.h"
#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "tools/InstanceManager.h"
#include "view/MapRouteLayer.h"
#include "view/MapMarkersItem.h"
#include "view/MapView.h"
#include "view/MapViewport.h"
#include "view/MapPointsLayer.h"
#include "view/MapPositioning.h"
#include "view/SkinHost.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/MapPointItemRender.h"
#include "view/itemRender/RouteItemRender.h"
#include "view/menuView/CglxPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/PathPointVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"
#include "vo/SearchItemVO.h"
#include "vo/UserVO.h"
#include "vo/xtgl/XtglBackVO.h"

#include <QLineF>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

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

// Boots the app against the sample server: registers a visitor, builds and
// saves a route in the routes menu, shows it on the map from its card,
// visits a point, and goes through the user centre's tabs, photographing
// each, down to deleting the saved route.
class UserCentreScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;
    ManualClock *m_clock = nullptr; // the map's route layer owns it

    template <class Panel>
    Panel *panelOf(const QString &skinName) const
    {
        QQuickItem *skin = m_app.find(skinName);
        return skin ? qobject_cast<Panel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    XtglPanel *xtgl() const { return panelOf<XtglPanel>(QStringLiteral("xtglPanel")); }
    CglxPanel *cglx() const { return panelOf<CglxPanel>(QStringLiteral("cglxPanel")); }
    QQuickItem *part(QObject *view, const QString &name) const { return SkinHost::instance().partOf(view, name); }

    // The first visible item of that name under an item.
    static QQuickItem *visibleIn(QQuickItem *root, const QString &name)
    {
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == name && item->isVisible())
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    void showTab(int tab, const QString &shot)
    {
        QVERIFY(m_app.tap(part(xtgl(), QStringLiteral("xtglTab%1_btn").arg(tab))));
        QCOMPARE(IM::self()->curSelXtgl(), tab);
        ZV_SHOOT(m_app, shot);
    }

    // The shown suggestion row with the title.
    QQuickItem *keyRow(const QString &title) const
    {
        QList<QQuickItem *> pending{part(cglx(), QStringLiteral("popup_gp"))};
        while (!pending.isEmpty() && pending.first()) {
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

    void lookUpAndPick(const QString &keyword)
    {
        // Chinese cannot be typed by key clicks offscreen: the text reaches
        // the panel the way the field forwards an edit.
        cglx()->keyTextEdited(keyword);
        ZV_TRY_VERIFY(m_app, !cglx()->popupRows().isEmpty()
                                 && cglx()->popupRows().first()->curData()->pointTitle().contains(keyword));
        const QString title = cglx()->popupRows().first()->curData()->pointTitle();
        ZV_TRY_VERIFY(m_app, keyRow(title) && keyRow(title)->isVisible());
        m_app.runAnimations(300);
        QVERIFY(m_app.tap(keyRow(title)));
        ZV_TRY_VERIFY(m_app, cglx()->curSelPoint());
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        m_clock = new ManualClock;
        m_app.setRouteClock(m_clock);
        QVERIFY(m_app.start());
        m_app.app()->mapView()->positioning()->setAutoFollow(false);
    }

    // A new visitor registers; the user centre then shows the lists, the
    // sample server's seeded posts, comments and game results among them.
    void registerAndSeeTheLists()
    {
        QVERIFY(m_app.openMenu(IM::Menu_xtgl));
        ZV_TRY_VERIFY(m_app, xtgl());
        QVERIFY(m_app.tap(part(xtgl(), QStringLiteral("toReg_btn"))));
        m_app.runAnimations(300);
        xtgl()->setReg_account_txt(QStringLiteral("centre_fan"));
        xtgl()->setReg_psw_txt(QStringLiteral("secret"));
        xtgl()->setNick_txt(QStringLiteral("博物馆之友"));
        xtgl()->setMail_txt(QStringLiteral("fan@museum.example.cn"));
        xtgl()->setMobile_txt(QStringLiteral("13800138002"));
        QVERIFY(m_app.tap(part(xtgl(), QStringLiteral("reg_btn"))));
        QVERIFY(m_app.waitFor([] { return IM::self()->userVO() != nullptr; }, 15000));
        IM *im = IM::self();
        ZV_TRY_VERIFY(m_app, im->xtglQuesList() && im->xtglQuesList()->count() == 3);
        ZV_TRY_VERIFY(m_app, im->xtglPinLunList() && im->xtglPinLunList()->count() == 3);
        ZV_TRY_VERIFY(m_app, im->xtglGameTypeList() && im->xtglGameTypeList()->count() == 2);
        QCOMPARE(im->xtglGameNum(), 3);
        QCOMPARE(im->xtglBackNum(), 0);
        QCOMPARE(im->xtglLuXianNum(), 0);
        QVERIFY(part(xtgl(), QStringLiteral("xtglLists"))->isVisible());
        showTab(1, QStringLiteral("xtgl_tours_empty"));
        showTab(3, QStringLiteral("xtgl_posts"));
        QVERIFY(visibleIn(part(xtgl(), QStringLiteral("xtglQuesList")), QStringLiteral("del_btn")));
        showTab(4, QStringLiteral("xtgl_comments"));
        showTab(5, QStringLiteral("xtgl_games"));
        QQuickItem *types = part(xtgl(), QStringLiteral("xtglGameTypeList"));
        QTRY_VERIFY(visibleIn(types, QStringLiteral("xtglGameTypeItem")));
        // The second type's results.
        QList<QQuickItem *> typeItems;
        for (QQuickItem *item : types->property("contentItem").value<QQuickItem *>()->childItems())
            if (item->objectName() == QLatin1String("xtglGameTypeItem"))
                typeItems << item;
        QCOMPARE(typeItems.size(), 2);
        std::sort(typeItems.begin(), typeItems.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
        QVERIFY(m_app.tap(typeItems.last()));
        ZV_TRY_COMPARE(m_app, im->xtglGameList()->count(), 1);
        ZV_SHOOT(m_app, QStringLiteral("xtgl_games_second"));
    }

    // The routes menu builds a route of two stops and saves it; the saved
    // tab then shows its card.
    void buildAndSaveARoute()
    {
        m_app.closeMenus();
        QVERIFY(m_app.openMenu(IM::Menu_cgls));
        ZV_TRY_VERIFY(m_app, cglx());
        QVERIFY(m_app.tap(part(cglx(), QStringLiteral("menu_btn"))));
        m_app.runAnimations(500);
        QVERIFY(m_app.tap(part(cglx(), QStringLiteral("buildMode_btn"))));
        m_app.runAnimations(300);
        lookUpAndPick(QStringLiteral("龙"));
        QVERIFY(m_app.tap(part(cglx(), QStringLiteral("add_btn"))));
        lookUpAndPick(QStringLiteral("熊猫"));
        QVERIFY(m_app.tap(part(cglx(), QStringLiteral("go_btn"))));
        // Saved, not drawn: the menu stays and lists the new route.
        ZV_TRY_COMPARE(m_app, cglx()->routsList().size(), 1);
        QCOMPARE(IM::self()->xtglLuXianNum(), 1);
        QCOMPARE(cglx()->routsList().first()->title(), QStringLiteral("我的路线1"));
        QCOMPARE(cglx()->routsList().first()->stops().size(), 2);
        QVERIFY(!IM::self()->curPathBeginPoint());
        QVERIFY(m_app.tap(part(cglx(), QStringLiteral("menuClose_btn"))));
        m_app.runAnimations(500);
        QVERIFY(!cglx()->menuShown());
        QVERIFY(m_app.tap(part(cglx(), QStringLiteral("customTab_btn"))));
        QVERIFY(cglx()->customShown());
        ZV_TRY_COMPARE(m_app, cglx()->routsList().size(), 1);
        QCOMPARE(cglx()->routsList().first()->title(), QStringLiteral("我的路线1"));
        ZV_TRY_VERIFY(m_app, visibleIn(part(cglx(), QStringLiteral("custom_gp")), QStringLiteral("savedShow_btn")));
        ZV_SHOOT(m_app, QStringLiteral("cglx_saved"));
    }

    // The card's show button closes the menus and draws the saved route.
    void showTheSavedRoute()
    {
        QVERIFY(m_app.tap(visibleIn(part(cglx(), QStringLiteral("custom_gp")), QStringLiteral("savedShow_btn"))));
        ZV_TRY_VERIFY(m_app, !cglx());
        ZV_TRY_VERIFY(m_app, IM::self()->curPathBeginPoint());
        MapRouteLayer *route = m_app.app()->mapView()->route();
        ZV_TRY_VERIFY(m_app, route->drawPending());
        m_clock->elapse();
        QVERIFY(m_clock->runOut() > 0);
        QCOMPARE(IM::self()->curMenuLev(), -1);
        m_app.runAnimations(800);
        ZV_SHOOT(m_app, QStringLiteral("map_saved_route"));
    }

    // A bubble tap by the logged-in visitor records a visit: today's tours
    // list it.
    void visitAPoint()
    {
        m_app.closeMenus();
        MapView *map = m_app.app()->mapView();
        ZV_TRY_VERIFY(m_app, map->points()->layerItems().size() > 100);
        // A specimen whose marker no other drawn marker overlaps, so that the
        // tap lands on it.
        const auto &drawn = m_app.markers()->drawn();
        MapPointItemRender *specimen = nullptr;
        for (MapPointItemRender *marker : drawn) {
            const QRectF rect = MapMarkersItem::pictureRect(marker);
            if (marker->pointInfo()->type() == 1
                && std::none_of(drawn.begin(), drawn.end(), [&](const MapPointItemRender *other) {
                       return other != marker && MapMarkersItem::pictureRect(other).intersects(rect);
                   })) {
                specimen = marker;
                break;
            }
        }
        QVERIFY(specimen);
        const int pointId = specimen->pointInfo()->id();
        map->viewport()->focusMap(QPointF(specimen->markerX(), specimen->markerY() - 150));
        QVERIFY(m_app.waitFor([&] { return map->viewport()->groupTween()->state() != QAbstractAnimation::Running; }));
        QVERIFY(m_app.tapMarker(specimen));
        QVERIFY(specimen->tipShown());
        QVERIFY(m_app.waitFor([] { return !IM::self()->qiPaoEffStart(); }, 3000));
        QVERIFY(m_app.tap(QStringLiteral("tip1")));
        ZV_TRY_COMPARE(m_app, specimen->pointInfo() ? specimen->pointInfo()->visit() : 0, 1);

        m_app.closeMenus();
        QVERIFY(m_app.openMenu(IM::Menu_xtgl));
        ZV_TRY_VERIFY(m_app, xtgl());
        ZV_TRY_COMPARE(m_app, IM::self()->xtglBackNum(), 1);
        QCOMPARE(IM::self()->xtglBackList()->itemAt<XtglBackVO>(0)->id(), pointId);
        showTab(1, QStringLiteral("xtgl_tours"));
    }

    // The route tab shows the saved route's card; its delete removes it.
    void deleteTheSavedRoute()
    {
        ZV_TRY_COMPARE(m_app, xtgl()->routeCards().size(), 1);
        showTab(2, QStringLiteral("xtgl_routes"));
        QQuickItem *del = nullptr;
        ZV_TRY_VERIFY(m_app, (del = visibleIn(part(xtgl(), QStringLiteral("lx_tj_hg")), QStringLiteral("savedDel_btn"))));
        QVERIFY(m_app.tap(del));
        ZV_TRY_VERIFY(m_app, xtgl()->routeCards().isEmpty());
        QCOMPARE(IM::self()->xtglLuXianNum(), 0);
        ZV_SHOOT(m_app, QStringLiteral("xtgl_routes_deleted"));
    }
};

QTEST_MAIN(UserCentreScreensTest)
#include "tst_usercentrescreens.moc"
