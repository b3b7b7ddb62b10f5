/*
 * Drives a TopUiView without a window and checks how the menu name and menu level kept in the IM
 * singleton decide which panel it hosts, where the bar stands and what goes out on the event bus.
 * Tests write name and level directly or go through the view's own methods, buttons and bus
 * events, then read back IM's fields, the view's panel references and recorded events. Panels come
 * from a table that init() overrides, so hosting a menu builds a StandInPanel whose counters show
 * what happened to it. Because IM, the bus, the panel table and the panel counter are shared by
 * the whole program, init() resets them before it makes the view.
 */
#include "AppConfig.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Handler.h"
#include "controll/Lifetime.h"
#include "controll/event/CloseCurSenceEvent.h"
#include "controll/event/MapControllEvent.h"
#include "controll/event/MapZoomEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "support/AlertRecorder.h"
#include "support/Doubles.h"
#include "support/RouteFixtures.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/MapLineMenu.h"
#include "view/MapRouteLayer.h"
#include "view/MapView.h"
#include "view/TopUiView.h"
#include "view/itemRender/MenuBtnItemRender.h"
#include "view/menuView/MenuPanel.h"
#include "vo/AreaTipVO.h"
#include "vo/PathPointVO.h"
#include "vo/UserVO.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// A stand-in for a menu panel: counts how often each kind is made, listens
// to one result on the bus, and can step back inside itself a few times.
class StandInPanel : public MenuPanel
{
    Q_OBJECT
public:
    // Static, so the counts outlive the panels they count. A key appears once the first panel of
    // that kind is made, which is why made.size() gives the number of different kinds and
    // isEmpty() means that no panel was built.
    static inline QHash<QString, int> made;
    // The tests dispatch this same type to find out whether a panel still hears the bus.
    static inline QString resultType = QStringLiteral("standInResult");

    explicit StandInPanel(const QString &key) : key(key)
    {
        ++made[key];
        // The panel itself is passed as the listener's owner. The drop test relies on this: once
        // the panel is dropped, a further result must leave resultsHeard at 0.
        EventBus::instance().listen(resultType, this, [this](BusEvent &) { ++resultsHeard; });
    }

    // True means that the panel used up the request itself and stays open. With backSteps at 2,
    // two calls return true and the third returns false, which lets the view close the panel. The
    // default of 0 gives way at the first call.
    bool stepBack() override
    {
        if (backSteps <= 0)
            return false;
        --backSteps;
        return true;
    }

    // What a list entry's button does: close the menus, then send its
    // request with an answer handler bound to the panel, touching the panel
    // on the way.
    void closeMenusThenRequest(const std::function<void()> &closeMenus, Handler<int> *request)
    {
        // This drops the panel while its own method is still running. The lines below use members,
        // so they work only because a drop puts off the actual delete.
        closeMenus();
        // Reads the QObject part and a member, then writes another, so memory freed too early
        // would be touched here. With no object name set, the panel for cgls ends up with
        // "touchedcgls".
        touched = objectName() + QStringLiteral("touched") + key;
        *request = Handler<int>(this, [this](int value) { answer = value; });
        // Comes last, so a count of 1 shows that the method ran to its end after the menus were
        // closed.
        ++handlerRuns;
    }

    QString key;
    // How many requests for level 1 the panel still takes for itself.
    int backSteps = 0;
    int resultsHeard = 0;
    int handlerRuns = 0;
    // Stays 0 when the answer is discarded, so tests have to send values other than 0.
    int answer = 0;
    QString touched;
};

// Frees objects that wait for their deferred delete. The test functions mostly run without
// returning to the event loop, so such objects would otherwise stay in memory and a QPointer to
// them would still be set.
void flushDeletes()
{
    // A null receiver means every object in this thread. Asking for the DeferredDelete type by
    // name makes Qt carry out these deletes here and now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Puts IM into the state of an open menu. The view reacts to the name inside the setter, so its
// panel is there when this returns. Level 2 stands for an open panel, 1 for the menu list, 0 for
// the plain map and -1 for the scene over the map.
void openMenu(const QString &key)
{
    IM::self()->setCurMenuName(key);
    IM::self()->setCurMenuLev(2);
}

// The seven panel references and the key that each belongs to.
using PanelRef = QPointer<MenuPanel> TopUiView::*;
// Pointers to members let setRefs() read the same fields from the view it is given. The order here
// is also the order of its result. The key cgls belongs to the field view_cglx, which is spelled
// differently, so neither can be derived from the other.
const QList<QPair<QString, PanelRef>> &panelRefs()
{
    static const QList<QPair<QString, PanelRef>> refs = {
        {QStringLiteral("cgls"), &TopUiView::view_cglx}, {QStringLiteral("xxd"), &TopUiView::view_xxd},
        {QStringLiteral("yhss"), &TopUiView::view_yhss}, {QStringLiteral("yycx"), &TopUiView::view_yycx},
        {QStringLiteral("xbyx"), &TopUiView::view_xbyx}, {QStringLiteral("hdsq"), &TopUiView::view_hdsq},
        {QStringLiteral("xtgl"), &TopUiView::view_xtgl}};
    return refs;
}

// The keys whose reference is set.
QStringList setRefs(const TopUiView &view)
{
    QStringList keys;
    // A QPointer counts as unset when it is null or when its object has been destroyed. A panel
    // that is dropped but not yet freed would still be listed if the view had kept its reference,
    // so the result shows whether the view let go at once.
    for (const auto &[key, ref] : panelRefs())
        if (view.*ref)
            keys << key;
    return keys;
}

// The route's stops as the route request answers them.
void answerRoute(int stopCount)
{
    PathPointList stops;
    // For a stopCount of 3 this gives the ids 10, 11 and 12 with the names 站点1, 站点2 and 站点3.
    for (int i = 0; i < stopCount; ++i) {
        auto stop = zv::makeRecord<PathPointVO>();
        stop->setPointId(10 + i);
        stop->setPointName(QStringLiteral("站点%1").arg(i + 1));
        stops.append(stop);
    }
    // The success event is sent straight to the bus, so the listeners get their stops without a
    // request or a server.
    BusEvent answer(ShowPathEvent::SHOW_PATH_OK, QVariant::fromValue(stops));
    answer.dispatch();
}

// Finds a button by its menu key. An unknown key gives a null pointer, and the callers use the
// result unchecked, so they must pass a key from IM::menus().
MenuBtnItemRender *buttonFor(const TopUiView &view, const QString &key)
{
    for (MenuBtnItemRender *button : view.menuButtons())
        if (button->btnName() == key)
            return button;
    return nullptr;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and again for each data row, so a
// row starts with a new view and empty counters.
class TopBarTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The order matters: shared state is reset and the panel table filled before the view
        // exists, so a panel that this view asks for is a StandInPanel from the first moment.
        zvtest::resetApp();
        StandInPanel::made.clear();
        PanelTable::clearOverrides();
        for (const auto &menu : IM::menus()) {
            const QString key = menu.first;
            // The key is captured by value because the factory runs later, when a menu is opened,
            // and the loop's variable is gone by then.
            PanelTable::setOverride(key, [key] { return new StandInPanel(key); });
        }
        m_view = new TopUiView;
    }

    void cleanup()
    {
        // The view goes first, so that whatever its destruction leaves for deferred deletion is
        // freed by the flush that follows and does not reach into the next test.
        delete m_view;
        flushDeletes();
        PanelTable::clearOverrides();
        // homePageLink() sets a platform that lives on its own stack. Clearing the pointer here
        // keeps it from outliving the test.
        Platform::setCurrent(nullptr);
    }

    void menuButtonsInBarOrder()
    {
        const auto menus = IM::menus();
        const auto buttons = m_view->menuButtons();
        // A failed QCOMPARE returns from the function, so with the wrong number of buttons the
        // loop below cannot index past the end.
        QCOMPARE(buttons.size(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(buttons[i]->btnName(), menus[i].first);
            QCOMPARE(buttons[i]->title(), menus[i].second);
        }
    }

    // Each key's panel sits under its own reference, and only there.
    void hostsOnePanelUnderItsKind_data()
    {
        QTest::addColumn<QString>("key");
        for (const auto &menu : IM::menus())
            QTest::newRow(qPrintable(menu.first)) << menu.first;
    }
    void hostsOnePanelUnderItsKind()
    {
        QFETCH(QString, key);
        // The hunt, xbyx, would be sent on to the login without a user, and its row would then
        // find the panel of xtgl.
        IM::self()->setUserVO(zv::makeRecord<UserVO>());
        // Opens some other menu first, so that there is a panel to replace: hdsq in general, and
        // cgls when hdsq is the key under test.
        openMenu(QStringLiteral("hdsq") == key ? QStringLiteral("cgls") : QStringLiteral("hdsq"));
        QPointer<MenuPanel> before = m_view->openPanel();
        QVERIFY(before);

        openMenu(key);
        auto *panel = qobject_cast<StandInPanel *>(m_view->openPanel());
        QVERIFY(panel);
        QCOMPARE(panel->key, key);
        // Comparing the complete list checks two things at once: the new reference is set and the
        // previous one is cleared.
        QCOMPARE(setRefs(*m_view), QStringList{key});
        QCOMPARE(m_view->hostedMenu(), key);

        // The previous panel is dropped at once and freed later.
        QVERIFY(before && zv::Lifetime::isDropped(before));
        flushDeletes();
        QVERIFY(!before);
        // The flush must free the replaced panel and leave the new one hosted.
        QVERIFY(m_view->openPanel() == panel);
    }

    void reopeningTheOpenMenuKeepsItsPanel()
    {
        openMenu(QStringLiteral("cgls"));
        QPointer<MenuPanel> panel = m_view->openPanel();
        QVERIFY(panel);
        // A mark on this one object. A panel built again for the same key would have an empty text
        // here.
        qobject_cast<StandInPanel *>(panel.data())->touched = QStringLiteral("state");

        // The menu button of the open menu.
        buttonFor(*m_view, QStringLiteral("cgls"))->clickHandler();
        // If the click had dropped the panel, this would free it and clear the QPointer, so the
        // checks below mean something.
        flushDeletes();
        QVERIFY(panel);
        QVERIFY(!zv::Lifetime::isDropped(panel));
        QCOMPARE(m_view->openPanel(), panel.data());
        QCOMPARE(qobject_cast<StandInPanel *>(panel.data())->touched, QStringLiteral("state"));
        QCOMPARE(StandInPanel::made.value(QStringLiteral("cgls")), 1);
    }

    void unknownOrNoKeyHostsNothing()
    {
        openMenu(QStringLiteral("cgls"));
        QPointer<MenuPanel> panel = m_view->openPanel();
        // Just the name is written here, with no new level, and that must be enough to empty the
        // host.
        IM::self()->setCurMenuName(QStringLiteral("nothing"));
        QVERIFY(!m_view->openPanel());
        QVERIFY(setRefs(*m_view).isEmpty());
        flushDeletes();
        QVERIFY(!panel);
    }

    // The treasure hunt without a user goes to the user centre: one panel,
    // made once, and the host does not run again for its own write.
    void treasureHuntWithoutUserShowsLogin_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("hosted");
        // The menu to come back to after the login. It stays empty when no login is needed.
        QTest::addColumn<QString>("preMenu");
        QTest::newRow("no user") << false << QStringLiteral("xtgl") << QStringLiteral("xbyx");
        QTest::newRow("logged in") << true << QStringLiteral("xbyx") << QString();
    }
    void treasureHuntWithoutUserShowsLogin()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, hosted);
        QFETCH(QString, preMenu);
        IM *im = IM::self();
        // Needed because outside the house the button refuses the hunt before the question of a
        // user comes up.
        im->setIsIn(true);
        if (loggedIn)
            im->setUserVO(zv::makeRecord<UserVO>());
        m_view->senTypeChange(1);
        // Made after the level change above, so that it counts just the name changes caused by the
        // click.
        QSignalSpy names(im, &IM::curMenuNameChanged);

        buttonFor(*m_view, QStringLiteral("xbyx"))->clickHandler();
        flushDeletes();

        QCOMPARE(im->curMenuName(), hosted);
        QCOMPARE(im->curMenuLev(), 2);
        QCOMPARE(im->loginPreMenuName(), preMenu);
        QCOMPARE(StandInPanel::made.value(hosted), 1);
        // A single kind was built. Without a user this means that the redirect took place before a
        // panel for xbyx was made.
        QCOMPARE(StandInPanel::made.size(), 1);
        QCOMPARE(setRefs(*m_view), QStringList{hosted});
        auto *panel = qobject_cast<StandInPanel *>(m_view->openPanel());
        QVERIFY(panel && panel->key == hosted && !zv::Lifetime::isDropped(panel));
        // Without a user the name changes twice, to xbyx and then to xtgl. With a user it changes
        // once, to xbyx.
        QCOMPARE(names.count(), loggedIn ? 1 : 2);
    }

    void loginRedirectOpensTheUserCentre()
    {
        IM *im = IM::self();
        openMenu(QStringLiteral("yycx"));
        // A static call without a view: it can reach m_view only through the name and level that
        // it writes to IM. The key passed in is kept as the menu to return to.
        TopUiView::loginRedirect(QStringLiteral("yycx"));
        QCOMPARE(im->loginPreMenuName(), QStringLiteral("yycx"));
        QCOMPARE(im->curMenuName(), QStringLiteral("xtgl"));
        QCOMPARE(im->curMenuLev(), 2);
        QCOMPARE(setRefs(*m_view), QStringList{QStringLiteral("xtgl")});
        QCOMPARE(StandInPanel::made.value(QStringLiteral("xtgl")), 1);
    }

    // A panel whose own handler closes the menus lives until the handler
    // returns; afterwards it hears nothing and its answers are discarded.
    void panelDroppedInsideItsOwnHandler_data()
    {
        QTest::addColumn<bool>("viaHideAllMenus");
        QTest::newRow("hideAllMenus") << true;
        QTest::newRow("curMenuName write") << false;
    }
    void panelDroppedInsideItsOwnHandler()
    {
        QFETCH(bool, viaHideAllMenus);
        openMenu(QStringLiteral("cgls"));
        QPointer<StandInPanel> panel = qobject_cast<StandInPanel *>(m_view->openPanel());
        QVERIFY(panel);

        // Held by the test and not by the panel, so it can still be called after the panel has
        // been dropped and even after it has been freed.
        Handler<int> answer;
        panel->closeMenusThenRequest(
            [viaHideAllMenus] {
                // Two ways to lose the panel from inside: the bus event makes the view go back to
                // the plain map, while the plain write of another name makes it swap cgls for
                // hdsq.
                if (viaHideAllMenus) {
                    BusEvent hide(GlobalController::HIDE_ALL_MENU);
                    hide.dispatch();
                } else {
                    IM::self()->setCurMenuName(QStringLiteral("hdsq"));
                }
            },
            &answer);

        // Still set, because the drop has marked the panel but nothing has run the deferred delete
        // yet.
        QVERIFY(panel);
        QCOMPARE(panel->handlerRuns, 1);
        QCOMPARE(panel->touched, QStringLiteral("touchedcgls"));
        QVERIFY(zv::Lifetime::isDropped(panel));
        QVERIFY(!setRefs(*m_view).contains(QStringLiteral("cgls")));

        // Later results and answers do not reach it.
        BusEvent result(StandInPanel::resultType);
        result.dispatch();
        // The panel is still in memory at this point, so a handler that looked just for a
        // destroyed owner would deliver the 7. It has to respect the drop as well.
        answer(7);
        QCOMPARE(panel->resultsHeard, 0);
        QCOMPARE(panel->answer, 0);

        flushDeletes();
        QVERIFY(!panel);
        // Now the owner is gone. There is no value left to compare; the call simply must not reach
        // into the freed panel.
        answer(8);
    }

    // The level change: the bar, then the key, then the level, and the
    // scene closes on the way back to the plain map.
    void levelChange_data()
    {
        QTest::addColumn<int>("fromLevel");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("barX");
        // The notifications in the order in which they must arrive. A step that changes nothing is
        // absent: no name when no menu was open, no bar when the bar does not move.
        QTest::addColumn<QStringList>("order");
        const QString bar = QStringLiteral("bar"), name = QStringLiteral("name"), lev = QStringLiteral("lev"),
                      close = QStringLiteral("closeCurSence");
        // At a view width of 1080 the bar stands at 1080 - 200 = 880 when it is in and at 1080 -
        // 658 = 422 when it is out. Of the five rows, the two that end at level 0 also close the
        // scene.
        QTest::newRow("panel to plain map") << 2 << 0 << 880.0 << QStringList{bar, name, lev, close};
        // The bar is already out from level 1 and remains at 422, so it sends no notification
        // here.
        QTest::newRow("panel to menu list") << 2 << 1 << 422.0 << QStringList{name, lev};
        QTest::newRow("panel to scene") << 2 << -1 << 880.0 << QStringList{bar, name, lev};
        QTest::newRow("list to plain map") << 1 << 0 << 880.0 << QStringList{bar, lev, close};
        QTest::newRow("list to scene") << 1 << -1 << 880.0 << QStringList{bar, lev};
    }
    void levelChange()
    {
        QFETCH(int, fromLevel);
        QFETCH(int, level);
        QFETCH(double, barX);
        QFETCH(QStringList, order);
        IM *im = IM::self();
        // Brings the bar out for every row, including those that go on to open a panel.
        m_view->senTypeChange(1);
        if (fromLevel == 2)
            openMenu(QStringLiteral("cgls"));
        QPointer<MenuPanel> panel = m_view->openPanel();

        // One list takes all four kinds of notification, which is what makes their relative order
        // visible. The connections are made after the setup above, so its own changes are not
        // recorded.
        QStringList seen;
        connect(m_view, &TopUiView::rightBarXChanged, m_view, [&] { seen << QStringLiteral("bar"); });
        connect(im, &IM::curMenuNameChanged, m_view, [&] { seen << QStringLiteral("name"); });
        connect(im, &IM::curMenuLevChanged, m_view, [&] { seen << QStringLiteral("lev"); });
        EventBus::instance().listen(CloseCurSenceEvent::CLOSE_CUR_SENCE, m_view,
                                    [&](BusEvent &) { seen << QStringLiteral("closeCurSence"); });

        m_view->senTypeChange(level);
        QCOMPARE(seen, order);
        QCOMPARE(im->curMenuLev(), level);
        QVERIFY(im->curMenuName().isEmpty());
        QVERIFY(!m_view->openPanel());
        QCOMPARE(m_view->rightBarX(), barX);
        if (fromLevel == 2) {
            // The test's own QPointer was taken before the change, so it can follow the panel
            // through both stages: dropped but present, then freed.
            QVERIFY(panel && zv::Lifetime::isDropped(panel));
            flushDeletes();
            QVERIFY(!panel);
        }
    }

    void barPositionFollowsTheViewWidth()
    {
        QSignalSpy moved(m_view, &TopUiView::rightBarXChanged);
        // The position is the view width less 200 while the bar is in and less 658 while it is
        // out, so it has to be worked out again when either the width or the state changes.
        QCOMPARE(m_view->rightBarX(), 1080.0 - 200);
        m_view->senTypeChange(1);
        QCOMPARE(m_view->rightBarX(), 1080.0 - 658);
        // A level that no control asks for leaves the bar where it is.
        m_view->senTypeChange(2);
        QCOMPARE(m_view->rightBarX(), 1080.0 - 658);
        m_view->setViewWidth(900);
        QCOMPARE(m_view->rightBarX(), 900.0 - 658);
        m_view->senTypeChange(-1);
        QCOMPARE(m_view->rightBarX(), 900.0 - 200);
        // Three changes of position: out at level 1, the new width, and in again at level -1. The
        // request for level 2 adds none.
        QCOMPARE(moved.count(), 3);
    }

    void listenersChangeTheLevel_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("closes");
        QTest::newRow("showTipSce") << QStringLiteral("showTipSce") << -1 << 0;
        QTest::newRow("hideAllMenus") << GlobalController::HIDE_ALL_MENU << 0 << 1;
    }
    void listenersChangeTheLevel()
    {
        QFETCH(QString, type);
        QFETCH(int, level);
        QFETCH(int, closes);
        int closed = 0;
        EventBus::instance().listen(CloseCurSenceEvent::CLOSE_CUR_SENCE, m_view, [&](BusEvent &) { ++closed; });
        m_view->senTypeChange(1);
        openMenu(QStringLiteral("xxd"));
        // The back steps answer level 1 only.
        qobject_cast<StandInPanel *>(m_view->openPanel())->backSteps = 3;

        // Sent over the bus and not by calling senTypeChange(), so this also checks that the view
        // listens to the type.
        BusEvent event(type);
        event.dispatch();
        QCOMPARE(IM::self()->curMenuLev(), level);
        QVERIFY(!m_view->openPanel());
        QVERIFY(!m_view->rightBarOut());
        QCOMPARE(closed, closes);
    }

    // Level 1 asks the open panel first; each step it takes keeps the panel.
    void backStepsInsideThePanel()
    {
        IM *im = IM::self();
        m_view->senTypeChange(1);
        openMenu(QStringLiteral("xxd"));
        QPointer<StandInPanel> panel = qobject_cast<StandInPanel *>(m_view->openPanel());
        panel->backSteps = 2;
        for (int step = 0; step < 2; ++step) {
            // stepBack() takes the request, so name, level and panel stay as they are although
            // level 1 was asked for.
            m_view->senTypeChange(1);
            QCOMPARE(m_view->openPanel(), panel.data());
            QCOMPARE(im->curMenuLev(), 2);
            QCOMPARE(im->curMenuName(), QStringLiteral("xxd"));
        }
        // The steps are used up, stepBack() returns false, and now the view closes the panel and
        // goes to the list.
        m_view->senTypeChange(1);
        QVERIFY(!m_view->openPanel());
        QCOMPARE(im->curMenuLev(), 1);
        QVERIFY(m_view->rightBarOut());
    }

    void zoomButtons_data()
    {
        QTest::addColumn<int>("fromLev");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("toLev");
        QTest::addColumn<double>("scale");
        // The level runs from 0 to 3 and is sent as the scale (level + 1) / 4: 0 gives 0.25, 1
        // gives 0.5, 2 gives 0.75 and 3 gives 1.0. Zooming stops at both ends, while the cycle
        // goes from 3 back to 0.
        QTest::newRow("in at 3 stays") << 3 << "in" << 3 << 1.0;
        QTest::newRow("in at 0") << 0 << "in" << 1 << 0.5;
        QTest::newRow("in at 2") << 2 << "in" << 3 << 1.0;
        // At an end the level stays, yet the event still goes out once with the unchanged scale.
        QTest::newRow("out at 0 stays") << 0 << "out" << 0 << 0.25;
        QTest::newRow("out at 3") << 3 << "out" << 2 << 0.75;
        QTest::newRow("out any other value") << 2 << "out5" << 1 << 0.5;
        QTest::newRow("cycle at 3 wraps") << 3 << "cycle" << 0 << 0.25;
        QTest::newRow("cycle at 1") << 1 << "cycle" << 2 << 0.75;
    }
    void zoomButtons()
    {
        QFETCH(int, fromLev);
        QFETCH(QString, button);
        QFETCH(int, toLev);
        QFETCH(double, scale);
        IM::self()->setZoomLev(fromLev);
        QList<double> sent;
        // The cast is unchecked: it relies on events of this type being MapZoomEvent objects.
        EventBus::instance().listen(MapZoomEvent::ZOOM_MAP, m_view,
                                    [&](BusEvent &e) { sent << static_cast<MapZoomEvent &>(e).zoomLev; });
        if (button == QLatin1String("in"))
            m_view->zoomMap(0);
        else if (button == QLatin1String("out"))
            m_view->zoomMap(1);
        else if (button == QLatin1String("out5"))
            m_view->zoomMap(5);
        else
            m_view->clickChangeMap();
        QCOMPARE(IM::self()->zoomLev(), toLev);
        QCOMPARE(sent, QList<double>{scale});
        QCOMPARE(m_view->zoomPicture(), IM::picture(QStringLiteral("mapZoom%1").arg(toLev)));
    }

    void compassLocatesTheVisitor()
    {
        QList<int> types;
        // Starts as true, so that false at the end proves that the listener ran and found no
        // target.
        bool target = true;
        EventBus::instance().listen(MapControllEvent::MAP_CONTROLL, m_view, [&](BusEvent &e) {
            auto &event = static_cast<MapControllEvent &>(e);
            types << event.controllType;
            target = event.targetObj.has_value();
        });
        m_view->compassHandler();
        QCOMPARE(types, QList<int>{1});
        QVERIFY(!target);
    }

    void reminderTexts_data()
    {
        QTest::addColumn<QString>("reminder");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hasTip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("shown");
        const QString none = QStringLiteral("暂无提醒！");
        QTest::newRow("booking none") << "yycx" << 0 << false << QString() << QString() << none;
        QTest::newRow("booking two") << "yycx" << 2 << false << QString() << QString()
                                     << QStringLiteral("有2个预约还有半个小时就要开始了，请及时预约和进场检票。");
        QTest::newRow("area none") << "area" << 0 << false << QString() << QString() << none;
        // A record with neither title nor contents reads like no record at all.
        QTest::newRow("area empty record") << "area" << 0 << true << QString() << QString() << none;
        // The colon is written as soon as one part is there, even if the other is empty: a title
        // alone ends in it and contents alone begin with it.
        QTest::newRow("area title only") << "area" << 0 << true << QStringLiteral("恐龙厅") << QString()
                                         << QStringLiteral("恐龙厅:");
        QTest::newRow("area contents only") << "area" << 0 << true << QString() << QStringLiteral("闭馆维护")
                                            << QStringLiteral(":闭馆维护");
        QTest::newRow("area both") << "area" << 0 << true << QStringLiteral("恐龙厅") << QStringLiteral("化石展")
                                   << QStringLiteral("恐龙厅:化石展");
        // Count and area tip are both set here, to show that this reminder takes no notice of
        // them.
        QTest::newRow("further reminder") << "other" << 3 << true << QStringLiteral("x") << QStringLiteral("y")
                                          << none;
    }
    void reminderTexts()
    {
        QFETCH(QString, reminder);
        QFETCH(int, count);
        QFETCH(bool, hasTip);
        QFETCH(QString, title);
        QFETCH(QString, contents);
        QFETCH(QString, shown);
        IM *im = IM::self();
        im->setCurYycxTipNum(count);
        if (hasTip) {
            auto tip = zv::makeRecord<AreaTipVO>();
            tip->setTitle(title);
            tip->setContents(contents);
            im->setCurAreaTip(tip);
        }
        // Has to exist before the call below so that it can record the alert.
        AlertRecorder alerts;
        if (reminder == QLatin1String("yycx"))
            m_view->showYycxTipInfo();
        else if (reminder == QLatin1String("area"))
            m_view->showAreaTipInfo();
        else
            m_view->showNoTipInfo();
        QCOMPARE(alerts.texts(), QStringList{shown});
        QCOMPARE(alerts.shown().first().kind, 0);
    }

    void routeButton_data()
    {
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("lineShown");
        QTest::addColumn<bool>("lineMenuClosed");
        // The button decides in two steps. Without a drawn route it opens the menu cgls. With one
        // it switches the line: a shown line is hidden and the level becomes 0, a hidden line is
        // shown and the level becomes -1.
        QTest::newRow("no route: routes menu") << false << true << QStringLiteral("cgls") << 2 << true << true;
        QTest::newRow("route shown: hide it") << true << true << QString() << 0 << false << true;
        QTest::newRow("route hidden: show it") << true << false << QString() << -1 << true << false;
    }
    void routeButton()
    {
        QFETCH(bool, drawn);
        QFETCH(bool, shown);
        QFETCH(QString, menu);
        QFETCH(int, level);
        QFETCH(bool, lineShown);
        QFETCH(bool, lineMenuClosed);
        IM *im = IM::self();
        // A begin point in IM is all that makes a route count as drawn in this test; no map is
        // involved.
        if (drawn)
            im->setCurPathBeginPoint(zv::makeRecord<PathPointVO>());
        im->setShowMapLine(shown);
        // Starts as closed, so just the row that shows the line again has to change it.
        im->setLineMenuIsClose(true);

        m_view->openLuXian();
        QCOMPARE(im->curMenuName(), menu);
        QCOMPARE(im->curMenuLev(), level);
        QCOMPARE(im->showMapLine(), lineShown);
        QCOMPARE(im->lineMenuIsClose(), lineMenuClosed);
        QCOMPARE(setRefs(*m_view), menu.isEmpty() ? QStringList() : QStringList{menu});
    }

    // The route button hides a drawn route and shows it again, line and
    // stop list, as the scene over the map.
    void routeShowsAgainWithItsStopList_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("from the plain map") << 0;
        QTest::newRow("from the menu list") << 1;
    }
    void routeShowsAgainWithItsStopList()
    {
        QFETCH(int, level);
        IM *im = IM::self();
        auto *clock = new ManualClock;
        MapView map(0, nullptr, clock);
        MapRouteLayer *route = map.route();
        zvtest::cacheRoute({{2, {{0, 0}, {60, 0}}}}, 2, {0, 0}, 2, {60, 0});
        answerRoute(3);
        // The drawing runs on the manual clock. Once it has run out, the stop list is shown and
        // the level is -1.
        clock->elapse();
        clock->runOut();
        QVERIFY(route->lineMenu()->shown());
        QCOMPARE(im->curMenuLev(), -1);

        // Back to the plain map closes the scene; the button hides the line.
        m_view->senTypeChange(0);
        QVERIFY(!route->lineMenu()->shown());
        QVERIFY(im->lineMenuIsClose());
        // The second row slides the menu list out before the route button is used, as a different
        // starting level must not change the result.
        if (level == 1)
            m_view->senTypeChange(1);
        m_view->openLuXian();
        QVERIFY(!route->lineVisible());

        m_view->openLuXian();
        QVERIFY(route->lineVisible());
        QVERIFY(route->lineMenu()->shown());
        QCOMPARE(route->lineMenu()->rows().size(), 3);
        QVERIFY(!im->lineMenuIsClose());
        QCOMPARE(im->curMenuLev(), -1);
        QVERIFY(!m_view->rightBarOut());
        // A pan keeps it so; the plain map closes it again.
        map.route()->panStarted();
        map.route()->panEnded();
        QVERIFY(route->lineMenu()->shown());
        m_view->senTypeChange(0);
        QVERIFY(!route->lineMenu()->shown());
    }

    // Level -1 written by the map or by the route button takes the bar's
    // rule, as showTipSce does: the panel goes and the list slides in.
    void sceneLevelTakesTheBarsRule_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("fromLevel");
        QTest::newRow("route drawn, list out") << "drawing" << 1;
        QTest::newRow("route drawn, panel open") << "drawing" << 2;
        QTest::newRow("route button, list out") << "button" << 1;
        QTest::newRow("any writer, panel open") << "field" << 2;
    }
    void sceneLevelTakesTheBarsRule()
    {
        QFETCH(QString, writer);
        QFETCH(int, fromLevel);
        IM *im = IM::self();
        auto *clock = new ManualClock;
        MapView map(0, nullptr, clock);
        zvtest::cacheRoute({{2, {{0, 0}, {60, 0}}}}, 2, {0, 0}, 2, {60, 0});
        // Sets the map to draw the cached route, which goes on until the clock is run below. The
        // other writers start with a hidden line, which the route button then shows.
        if (writer == "drawing")
            map.changeFloor(2);
        else
            im->setShowMapLine(false);
        m_view->senTypeChange(1);
        if (fromLevel == 2)
            openMenu(QStringLiteral("xxd"));
        QPointer<MenuPanel> panel = m_view->openPanel();
        QCOMPARE(bool(panel), fromLevel == 2);
        int closed = 0;
        EventBus::instance().listen(CloseCurSenceEvent::CLOSE_CUR_SENCE, m_view, [&](BusEvent &) { ++closed; });

        // Three sources of level -1. The last one writes IM's field and nothing else, so the view
        // has just that change to react to.
        if (writer == "drawing") {
            clock->elapse();
            clock->runOut();
        } else if (writer == "button") {
            m_view->openLuXian();
        } else {
            im->setCurMenuLev(-1);
        }
        QCOMPARE(im->curMenuLev(), -1);
        QVERIFY(im->curMenuName().isEmpty());
        QVERIFY(!m_view->openPanel());
        QVERIFY(m_view->hostedMenu().isEmpty());
        QCOMPARE(setRefs(*m_view), QStringList());
        QVERIFY(!m_view->rightBarOut());
        QCOMPARE(m_view->rightBarX(), 1080.0 - 200);
        // The scene is being entered here, so no request to close it may go out.
        QCOMPARE(closed, 0);
        // Null in the rows that start from the list, which have no panel to free.
        if (panel) {
            QVERIFY(zv::Lifetime::isDropped(panel));
            flushDeletes();
            QVERIFY(!panel);
        }
    }

    // Without the in-house network the treasure hunt refuses; the others open.
    void menuButtonNeedsInHouseNetworkForTheHunt_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("isIn");
        QTest::addColumn<bool>("refused");
        QTest::newRow("hunt outside") << QStringLiteral("xbyx") << false << true;
        QTest::newRow("hunt inside") << QStringLiteral("xbyx") << true << false;
        QTest::newRow("routes outside") << QStringLiteral("cgls") << false << false;
    }
    void menuButtonNeedsInHouseNetworkForTheHunt()
    {
        QFETCH(QString, key);
        QFETCH(bool, isIn);
        QFETCH(bool, refused);
        IM *im = IM::self();
        im->setIsIn(isIn);
        // With a user set, the row inside the house opens the hunt itself and is not sent to the
        // login.
        im->setUserVO(zv::makeRecord<UserVO>());
        m_view->senTypeChange(1);
        AlertRecorder alerts;

        buttonFor(*m_view, key)->clickHandler();
        if (refused) {
            QCOMPARE(alerts.texts(), QStringList{QStringLiteral("请至馆内链接pelmora-wifi后进行使用。")});
            QVERIFY(im->curMenuName().isEmpty());
            // A refused click leaves the list out, so the visitor can choose another entry.
            QCOMPARE(im->curMenuLev(), 1);
            QVERIFY(StandInPanel::made.isEmpty());
        } else {
            QCOMPARE(alerts.count(), 0);
            QCOMPARE(im->curMenuName(), key);
            QCOMPARE(im->curMenuLev(), 2);
            QCOMPARE(setRefs(*m_view), QStringList{key});
        }
    }

    void homePageLink_data()
    {
        QTest::addColumn<QString>("webHost");
        QTest::addColumn<QString>("opened");
        QTest::newRow("configured host") << QStringLiteral("127.0.0.1:8090") << QStringLiteral("http://127.0.0.1:8090");
        QTest::newRow("no host") << QString() << QString();
    }
    void homePageLink()
    {
        QFETCH(QString, webHost);
        QFETCH(QString, opened);
        TestPlatform device;
        Platform::setCurrent(device.platform.get());
        // The whole configuration is copied and put back before the comparison, because a failed
        // QCOMPARE returns at once and would leave the changed host to later tests.
        const AppConfig saved = AppConfig::current();
        AppConfig::current().webHost = webHost;
        m_view->openHomePage();
        AppConfig::current() = saved;
        Platform::setCurrent(nullptr);
        QCOMPARE(device.urls->opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    }

    void editFormCloseControl()
    {
        // Set to true first, so that the close has something to change.
        IM::self()->setShowXtgl_editUserinfo(true);
        m_view->closeEditUserinfo();
        QVERIFY(!IM::self()->showXtgl_editUserinfo());
    }

private:
    // Made in init() and deleted in cleanup(), so it is valid only while a test function runs.
    TopUiView *m_view = nullptr;
};

// Both classes with Q_OBJECT are defined in this .cpp, so the moc output has to be included after
// them.
QTEST_MAIN(TopBarTest)
#include "tst_topbar.moc"
