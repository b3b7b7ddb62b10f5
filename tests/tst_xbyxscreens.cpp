#include "ZodavIzarevOdu.h"
#include "platform/LocalStore.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "support/DatagramSender.h"
#include "support/ReaderWalk.h"
#include "tools/AlertQueue.h"
#include "tools/Clock.h"
#include "tools/InstanceManager.h"
#include "view/MapPointsLayer.h"
#include "view/MapView.h"
#include "view/MapViewport.h"
#include "view/SkinHost.h"
#include "view/TickTimer.h"
#include "view/itemRender/MapPointItemRender.h"
#include "view/menuView/XbyxPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/GameTaskVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/MyselfMapPointVO.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif

// Boots the app against the sample server, inside the building: logs in
// through the hunt's detour, lists the themes and tasks, begins a task, sees
// its targets on the map, reopens the menu on the running clock, walks to a
// wrong exhibit and then to the right one, and ends the game with the find.
class XbyxScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;
    std::unique_ptr<DatagramSender> m_sender;

    XbyxPanel *panel() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("xbyxPanel"));
        return skin ? qobject_cast<XbyxPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    XtglPanel *userCentre() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("xtglPanel"));
        return skin ? qobject_cast<XtglPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }
    QQuickItem *part(const QString &name) const { return SkinHost::instance().partOf(panel(), name); }
    bool shown(const QString &name) const
    {
        QQuickItem *item = m_app.find(name);
        return item && item->isVisible();
    }
    MapView *map() const { return m_app.app()->mapView(); }

    void shoot(const QString &name)
    {
        QVERIFY2(!m_app.saveScreenshot(name).isEmpty(), qPrintable(name));
        const QStringList problems = zvtest::readerProblems(m_app.window());
        QVERIFY2(problems.isEmpty(), qPrintable(name + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))));
    }

    // The visitor stands at a point of the map, in map units.
    void walkTo(double x, double y, int floor)
    {
        QVERIFY(m_sender->sendPosition(x * 3.125, y * 3.125, floor, QStringLiteral("A100")));
        ZV_TRY_VERIFY(m_app, IM::self()->mySelfPos() && IM::self()->mySelfPos()->locationX() == int(x)
                                 && IM::self()->mySelfPos()->AreaMapId() == floor);
    }

    // Brings a hunt target's marker to the middle of the screen.
    void focusOn(int targetId)
    {
        MapPointItemRender *marker = nullptr;
        for (MapPointItemRender *item : map()->points()->xbyxItems())
            if (item->pointInfo()->id() == targetId)
                marker = item;
        QVERIFY(marker);
        map()->viewport()->focusMap(QPointF(marker->markerX(), marker->markerY()));
        QVERIFY(m_app.waitFor([&] {
            return map()->viewport()->compassNum() == 0
                   && map()->viewport()->groupTween()->state() != QAbstractAnimation::Running;
        }));
        m_app.runAnimations(500);
    }

    void openHuntMenu()
    {
        if (IM::self()->curMenuLev() != 1)
            QVERIFY(m_app.tap(QStringLiteral("showMenu_btn")));
        m_app.runAnimations(400);
        QVERIFY(m_app.tap(QStringLiteral("menuBtn_xbyx")));
    }

    PointVO *target(int id) const
    {
        for (const auto &record : IM::self()->curXbyxMapPointVec()->items())
            if (auto *point = qobject_cast<PointVO *>(record.get()); point && point->id() == id)
                return point;
        return nullptr;
    }

    // Walks to a target, opens its check panel from its bubble and confirms.
    void checkAt(int targetId)
    {
        PointVO *point = target(targetId);
        QVERIFY(point);
        walkTo(point->pointX(), point->pointY(), point->floorCode());
        ZV_TRY_COMPARE(m_app, IM::self()->curShowTip(), targetId);
        focusOn(targetId);
        QVERIFY(m_app.waitFor([] { return !IM::self()->qiPaoEffStart(); }, 3000));
        m_app.runAnimations(300);
        QVERIFY(m_app.tap(QStringLiteral("tip1")));
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("xbyx_panel")));
        // The panel's title is the clue of the target's exhibit.
        QVERIFY(map()->xbyxTitle().contains(point->title().section(QStringLiteral("："), 1).section(QStringLiteral("（"), 0, 0)));
        QVERIFY(m_app.tap(QStringLiteral("xbyx_confirm")));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        QVERIFY(m_app.start());
        m_sender = std::make_unique<DatagramSender>(m_app.positioningPort());
    }

    // Outside the building the menu refuses; inside, the detour through the
    // login opens the hunt with the first theme's tasks.
    void themesAndTasks()
    {
        AlertRecorder alerts;
        openHuntMenu();
        QCOMPARE(alerts.last(), QStringLiteral("请至馆内链接pelmora-wifi后进行使用。"));
        QVERIFY(!panel());
        alerts.shown().last().alert->confirm();

        walkTo(2182, 1128, 1);
        ZV_TRY_VERIFY(m_app, IM::self()->isIn());
        QVERIFY(m_app.tap(QStringLiteral("menuBtn_xbyx")));
        ZV_TRY_VERIFY(m_app, userCentre());
        QCOMPARE(IM::self()->loginPreMenuName(), IM::Menu_xbyx);
        XtglPanel *centre = userCentre();
        QVERIFY2(m_app.registerIn(centre, QStringLiteral("hunter_01"), QStringLiteral("寻宝者")),
                 qPrintable(alerts.texts().join(',')));
        ZV_TRY_VERIFY(m_app, panel());
        ZV_TRY_VERIFY(m_app, panel()->typeButtons().size() == 3 && panel()->taskCards().size() == 3);
        QCOMPARE(IM::self()->curXbyxType(), 1);
        QCOMPARE(part(QStringLiteral("num_lab"))->property("text").toString(), QStringLiteral("0/3"));
        m_app.runAnimations(200);
        shoot(QStringLiteral("xbyx_themes"));

        QVERIFY(m_app.tap(part(QStringLiteral("type_btn_2"))));
        ZV_TRY_COMPARE(m_app, panel()->taskCards().size(), 2);
        QCOMPARE(panel()->taskCards().at(0)->taskVo()->title(), QStringLiteral("认识抹香鲸"));
        QVERIFY(m_app.tap(part(QStringLiteral("type_btn_1"))));
        ZV_TRY_COMPARE(m_app, panel()->taskCards().size(), 3);
    }

    // The detail of a task, and its begin: the menus close and the theme's
    // targets stand on the visitor's floor.
    void beginTask()
    {
        QVERIFY(m_app.tap(part(QStringLiteral("task_card_13"))));
        QVERIFY(shown(QStringLiteral("task_detail")));
        QCOMPARE(IM::self()->curSelTaskVO()->title(), QStringLiteral("谁偷了恐龙蛋"));
        m_app.runAnimations(200);
        shoot(QStringLiteral("xbyx_detail"));

        QVERIFY(m_app.tap(part(QStringLiteral("begin_btn"))));
        IM *im = IM::self();
        ZV_TRY_VERIFY(m_app, im->showXbIcon() && im->curXbyxMapPointVec());
        QCOMPARE(im->curXbyxBeginId(), 13);
        QCOMPARE(im->curXbyxBeginType(), 1);
        QCOMPARE(im->curMenuLev(), 0);
        QVERIFY(!panel());
        QCOMPARE(im->curXbyxMapPointVec()->count(), 6);
        QCOMPARE(im->curShowFloorCode(), 1);
        ZV_TRY_COMPARE(m_app, map()->points()->xbyxItems().size(), 6);

        // The map, zoomed out, shows the targets around the one to find.
        focusOn(9131);
        // One step out: markers hide at the farthest zoom.
        const int zoom = IM::self()->zoomLev();
        QVERIFY(m_app.tap(QStringLiteral("zoomOut_btn")));
        ZV_TRY_VERIFY(m_app, IM::self()->zoomLev() != zoom
                                 && map()->viewport()->groupTween()->state() != QAbstractAnimation::Running);
        m_app.runAnimations(500);
        shoot(QStringLiteral("xbyx_targets"));
    }

    // Reopened during the game, the menu shows the time since the start.
    void clock()
    {
        const qint64 started = qint64(IM::self()->curXbyxBeginTime());
        zv::clock::setForTests([started] { return QDateTime::fromMSecsSinceEpoch(started + 3725000); });
        openHuntMenu();
        ZV_TRY_VERIFY(m_app, panel() && panel()->taskCards().size() == 3);
        QQuickItem *info = part(QStringLiteral("info_gp"));
        QVERIFY(info && info->isVisible());
        const QString text = part(QStringLiteral("clock_lab"))->property("text").toString();
        QCOMPARE(text, QStringLiteral("01:02:05"));
        zv::clock::setForTests({});
        QCOMPARE(text, panel()->clockText());
        QVERIFY(panel()->timer() && panel()->timer()->isActive());
        m_app.runAnimations(200);
        shoot(QStringLiteral("xbyx_clock"));

        // The group slides out, leaving its handle, and back.
        QVERIFY(m_app.tap(info));
        m_app.runAnimations(XbyxPanel::EFFECT_MS + 50);
        QCOMPARE(panel()->infoX(), XbyxPanel::INFO_HIDDEN_X);
        QVERIFY(m_app.tap(part(QStringLiteral("info_handle"))));
        m_app.runAnimations(XbyxPanel::EFFECT_MS + 50);
        QCOMPARE(panel()->infoX(), 0.0);

        QVERIFY(m_app.tap(QStringLiteral("hideMenu_btn")));
        ZV_TRY_VERIFY(m_app, !panel());
    }

    // A wrong exhibit shows the error picture and the game runs on; the
    // right one shows the success picture, whose press ends the game.
    void checkAtExhibits()
    {
        IM *im = IM::self();
        // The bubbles' visits to the targets are recorded without a word.
        AlertRecorder alerts;
        checkAt(9132);
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("err_img")));
        QCOMPARE(im->curXbyxBeginId(), 13);
        m_app.runAnimations(300);
        shoot(QStringLiteral("xbyx_missed"));
        QVERIFY(m_app.tap(QStringLiteral("err_img")));
        QVERIFY(!shown(QStringLiteral("err_img")));

        checkAt(9131);
        ZV_TRY_VERIFY(m_app, shown(QStringLiteral("success_img")));
        m_app.runAnimations(300);
        shoot(QStringLiteral("xbyx_found"));
        QVERIFY(m_app.tap(QStringLiteral("success_img")));
        QVERIFY2(alerts.texts().isEmpty(), qPrintable(alerts.texts().join(',')));
        QCOMPARE(im->curXbyxBeginId(), 0);
        QVERIFY(!im->showXbIcon());

        // The find counts as done in the hunt menu.
        openHuntMenu();
        ZV_TRY_VERIFY(m_app, panel() && panel()->taskCards().size() == 3);
        QCOMPARE(part(QStringLiteral("num_lab"))->property("text").toString(), QStringLiteral("1/3"));
        QVERIFY(!part(QStringLiteral("info_gp"))->isVisible());
    }
};

QTEST_MAIN(XbyxScreensTest)
#include "tst_xbyxscreens.moc"
