/*
 * Drives the running app through its accessibility interfaces and checks each screen it reaches
 * for reader problems. The test functions are one continuous session: Qt Test runs them in the
 * order they are declared, and each starts from the screen and login state the one before left.
 * press finds a node, insists that it is reachable and showing, and triggers it; check then lets
 * animations run and collects the problems. Moving, skipping or reordering a function therefore
 * breaks those after it.
 */
#include "ZodavIzarevOdu.h"
#include "platform/LocalStore.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "support/ReaderWalk.h"
#include "tools/InstanceManager.h"
#include "view/MapPointsLayer.h"
#include "view/MapMarkersItem.h"
#include "view/MapView.h"
#include "view/MapViewport.h"
#include "view/SkinHost.h"
#include "view/itemRender/MapPointItemRender.h"
#include "view/menuView/XtglPanel.h"
#include "vo/UserVO.h"

#include <QAccessible>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

// Links in the static QML plugin, whose module would otherwise be unavailable when the app loads
// its QML.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// Walks every screen as a screen reader does, through the accessible tree,
// and drives the app by accessible presses alone: every screen must read
// whole, in screen pixels, with no name twice and no password shown.
class AccessibilityTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;
    // Passwords typed so far. The list only grows, so a password typed on one screen is still
    // searched for on all later ones.
    QStringList m_secrets;

    // Null when no item has that name, which inTree, and so readable and press, accept as not in
    // the tree.
    QAccessibleInterface *node(const QString &objectName) const
    {
        QQuickItem *item = m_app.find(objectName);
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

    // A node is in the tree when its parents lead to the window and each
    // holds the one below.
    bool inTree(QAccessibleInterface *face) const
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_app.window());
        for (QAccessibleInterface *at = face; at; at = at->parent()) {
            if (at == window)
                return true;
            // Checks the link downwards as well: a parent that doesn't list the node as its child
            // would hide it from a reader coming from the window.
            if (!at->parent() || at->parent()->indexOfChild(at) < 0)
                return false;
        }
        // Reached for a null face, as the loop then never runs.
        return false;
    }

    bool readable(const QString &objectName) const
    {
        QAccessibleInterface *face = node(objectName);
        // The order matters: inTree turns away null before isShowing gets the node.
        return inTree(face) && zvtest::isShowing(face);
    }

    // Presses a control the way a screen reader does; false when it is not
    // in the tree, not showing or has no press action.
    bool press(QAccessibleInterface *face)
    {
        // The tests run from cheapest precondition to last: each relies on the one before, so a
        // null node or one without an action interface is never asked for its actions.
        if (!inTree(face) || !zvtest::isShowing(face) || !face->actionInterface()
            || !face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            qWarning().noquote() << "cannot press" << zvtest::describeNode(face) << "in tree:" << inTree(face);
            return false;
        }
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Lets the animations a press starts move on, so callers look at the state after them.
        // Results that take longer still need a ZV_TRY wait.
        m_app.runAnimations(500);
        return true;
    }
    bool press(const QString &objectName) { return press(node(objectName)); }

    // Types into a field through the keyboard, the field focused.
    void type(const QString &objectName, const QString &text)
    {
        // Key clicks go to the window and reach whichever item has focus, hence the forced focus.
        // Characters must be Latin-1, since toLatin1 turns others into 0. The closing comparison
        // covers the field's whole text, so the field has to be empty beforehand.
        QQuickItem *field = m_app.find(objectName);
        QVERIFY2(field, qPrintable(objectName));
        field->forceActiveFocus();
        for (const QChar ch : text)
            QTest::keyClick(m_app.window(), ch.toLatin1());
        QCOMPARE(field->property("text").toString(), text);
    }

    // Animations run first because an item still moving or fading could be judged at a passing
    // place. The screen name only labels the failure message, above one line for each problem.
    void check(const char *screen)
    {
        m_app.runAnimations(600);
        const QStringList problems = zvtest::readerProblems(m_app.window(), m_secrets);
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1:\n  ").arg(QLatin1String(screen))
                                                + problems.join(QStringLiteral("\n  "))));
    }

    // The first marker a reader finds showing, among the markers item's
    // children.
    QAccessibleInterface *firstMarker() const
    {
        QAccessibleInterface *markers = QAccessible::queryAccessibleInterface(m_app.markers());
        if (!markers)
            return nullptr;
        for (int i = 0; i < markers->childCount(); ++i) {
            QAccessibleInterface *face = markers->child(i);
            if (face && zvtest::isShowing(face))
                return face;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Comes before the app starts, so that standard paths looked up from then on are the test
        // ones and not the user's.
        QStandardPaths::setTestModeEnabled(true);
        // A stored user from an earlier run would change the login and registration steps, which
        // expect to begin logged out.
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        QVERIFY(m_app.start());
        ZV_TRY_VERIFY(m_app, m_app.app()->mapView()->points()->layerItems().size() > 10);
    }

    void startScreen()
    {
        // The map is brought over a marker, as a visitor's drag would.
        MapView *mapView = m_app.app()->mapView();
        // Takes the middle item of the list: with 11 items, the least the start-up wait accepts,
        // that is index 5.
        const auto &markers = mapView->points()->layerItems();
        auto *some = static_cast<MapPointItemRender *>(markers.at(markers.size() / 2));
        mapView->viewport()->focusMap(QPointF(some->markerX(), some->markerY()));
        // Which markers show depends on where the map stands, so the move has to end before a
        // marker is looked for.
        ZV_TRY_VERIFY(m_app, mapView->viewport()->groupTween()->state() != QAbstractAnimation::Running);
        ZV_TRY_VERIFY(m_app, firstMarker());
        check("start");
        // The map is a node of its own, with its floor and zoom, and holds
        // the markers.
        QAccessibleInterface *map = node(QStringLiteral("map_gp"));
        QVERIFY(inTree(map));
        // The name must hold the current floor code followed by the floor sign, such as 2楼 for
        // floor 2.
        QVERIFY(map->text(QAccessible::Name).contains(QStringLiteral("%1楼").arg(IM::self()->curShowFloorCode())));
        QVERIFY(!map->text(QAccessible::Description).isEmpty());
        QAccessibleInterface *marker = firstMarker();
        // Climbs from the marker to the map node. If the map isn't among its ancestors, up ends as
        // null and the comparison fails.
        QAccessibleInterface *up = marker;
        while (up && up != map)
            up = up->parent();
        QCOMPARE(up, map);
        // The filters are toggles with their state.
        QAccessibleInterface *hunt = node(QStringLiteral("icon_xb"));
        QVERIFY(hunt->state().checkable);
        // Accessible state flags are integer bit-fields, so the cast gives QCOMPARE two values of
        // the same type.
        QCOMPARE(bool(hunt->state().checked), IM::self()->showXbIcon());
        QAccessibleInterface *specimen = node(QStringLiteral("icon_bb"));
        const bool before = specimen->state().checked;
        QVERIFY(press(specimen));
        QCOMPARE(bool(specimen->state().checked), !before);
        // The second press undoes the first and leaves the filter as it was for the functions that
        // follow.
        QVERIFY(press(specimen));
        QCOMPARE(bool(specimen->state().checked), before);
    }

    void bubbleAndGuide()
    {
        // Relies on startScreen having brought the map over a marker; there may be none showing
        // otherwise.
        QAccessibleInterface *face = firstMarker();
        QVERIFY(face);
        auto *marker = qobject_cast<MapPointItemRender *>(face->object());
        QVERIFY(marker);
        QVERIFY(press(face));
        // The tip can be up while the bubble's effect is still going, so both are awaited before
        // the screen is read.
        ZV_TRY_VERIFY(m_app, marker->tipShown() && !IM::self()->qiPaoEffStart());
        check("bubble");
        QVERIFY(press(QStringLiteral("info_btn")));
        check("guide card");
        // Puts the guide card away before the map is pressed, as press refuses a node that isn't
        // showing.
        QVERIFY(press(QStringLiteral("info_tip")));
        // A press on the map closes the bubble.
        QVERIFY(press(QStringLiteral("map_gp")));
        ZV_TRY_VERIFY(m_app, !marker->tipShown());
    }

    void rightMenu()
    {
        QVERIFY(press(QStringLiteral("showMenu_btn")));
        ZV_TRY_COMPARE(m_app, IM::self()->curMenuLev(), 1);
        check("right menu");
        // The drawer hides the map buttons under it.
        QVERIFY(!readable(QStringLiteral("compass_btn")));
        // The floor button stays readable, which shows that the menu at level 1 covers only part
        // of the map.
        QVERIFY(readable(QStringLiteral("floor_btn")));
    }

    void routesMenu()
    {
        // Needs the menu that rightMenu left open.
        QVERIFY(press(QStringLiteral("menuBtn_cgls")));
        ZV_TRY_VERIFY(m_app, m_app.find(QStringLiteral("cglxPanel")));
        ZV_TRY_VERIFY(m_app, m_app.find(QStringLiteral("show_btn")));
        check("routes, most praised");
        // The panel hides the whole map.
        for (const QString &covered : {QStringLiteral("map_gp"), QStringLiteral("floor_btn"),
                                       QStringLiteral("icon_bb"), QStringLiteral("compass_btn")})
            QVERIFY2(!readable(covered), qPrintable(covered));
        QAccessibleInterface *parise = node(QStringLiteral("pariseTab_btn"));
        QAccessibleInterface *all = node(QStringLiteral("allTab_btn"));
        // The two tabs exclude each other, so both states are checked before and after the press.
        QVERIFY(parise->state().selected && !all->state().selected);
        QVERIFY(press(all));
        QVERIFY(all->state().selected && !parise->state().selected);
        check("routes, recommended");
        // Goes back to the first tab, the one routeBuilder starts from.
        QVERIFY(press(QStringLiteral("pariseTab_btn")));
    }

    void routeBuilder()
    {
        QVERIFY(press(QStringLiteral("menu_btn")));
        QVERIFY(press(QStringLiteral("buildMode_btn")));
        check("route builder");
        QAccessibleInterface *add = node(QStringLiteral("add_btn"));
        // The button may be absent or hidden at this point; only when a reader could reach it must
        // it be disabled.
        if (inTree(add) && zvtest::isShowing(add))
            QVERIFY(add->state().disabled);
        // Compared directly, because the duplicate-name check in readerProblems covers only nodes
        // that show at the same moment.
        QVERIFY(node(QStringLiteral("go_btn"))->text(QAccessible::Name)
                != node(QStringLiteral("create_btn"))->text(QAccessible::Name));
        QVERIFY(press(QStringLiteral("ggssMode_btn")));
        check("facility route");
        // The shade closes the side menu.
        QVERIFY(press(QStringLiteral("menuShadeClose")));
        QVERIFY(!readable(QStringLiteral("create_btn")));
        QVERIFY(press(QStringLiteral("hideMenu_btn")));
        // Leaves the menu closed, since loginAndPopup begins by opening it with showMenu_btn.
        ZV_TRY_COMPARE(m_app, IM::self()->curMenuLev(), 0);
    }

    void loginAndPopup()
    {
        QVERIFY(press(QStringLiteral("showMenu_btn")));
        QVERIFY(press(QStringLiteral("menuBtn_xtgl")));
        ZV_TRY_VERIFY(m_app, m_app.find(QStringLiteral("login_gp")));
        check("login");
        QAccessibleInterface *password = node(QStringLiteral("psw_txt"));
        // The empty field is named by its prompt. Its name must not turn into the typed text,
        // which the check after typing looks for.
        QCOMPARE(password->text(QAccessible::Name), QStringLiteral("请输入密码"));
        QVERIFY(password->state().passwordEdit);
        type(QStringLiteral("account_txt"), QStringLiteral("nobody_here"));
        // Joins the list before it is typed, so the next check already searches for it.
        m_secrets << QStringLiteral("Wr0ng-pass");
        type(QStringLiteral("psw_txt"), m_secrets.last());
        check("login, typed");
        // Created before the press so that it is there when the login's pop-up comes; its last
        // text is then what the alert node must read out.
        AlertRecorder alerts;
        QVERIFY(press(QStringLiteral("login_btn")));
        ZV_TRY_VERIFY(m_app, m_app.find(QStringLiteral("alertBox")));
        QAccessibleInterface *alert = node(QStringLiteral("alertBox"));
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QVERIFY(!alerts.texts().isEmpty());
        QCOMPARE(alert->text(QAccessible::Name), alerts.texts().last());
        check("pop-up");
        // The pop-up hides the form under it.
        QVERIFY(!readable(QStringLiteral("login_btn")));
        QVERIFY(press(QStringLiteral("okBtn")));
        ZV_TRY_VERIFY(m_app, !m_app.find(QStringLiteral("alertBox")));
    }

    void registrationAndAccount()
    {
        // Carries on from the login form that closing the pop-up uncovered.
        QVERIFY(press(QStringLiteral("toReg_btn")));
        type(QStringLiteral("reg_account_txt"), QStringLiteral("reader_01"));
        m_secrets << QStringLiteral("reader-Pw1");
        type(QStringLiteral("reg_psw_txt"), m_secrets.last());
        // Chinese cannot be typed by key clicks offscreen.
        auto *panel = qobject_cast<XtglPanel *>(m_app.find(QStringLiteral("xtglPanel"))->property("view").value<QObject *>());
        QVERIFY(panel);
        panel->setNick_txt(QStringLiteral("读者"));
        type(QStringLiteral("mail_txt"), QStringLiteral("reader@museum.example.cn"));
        type(QStringLiteral("mobile_txt"), QStringLiteral("13800138001"));
        check("registration");
        QVERIFY(press(QStringLiteral("regHead_btn")));
        check("avatar chooser");
        QVERIFY(press(QStringLiteral("closeHead_btn")));
        QVERIFY(press(QStringLiteral("reg_btn")));
        ZV_TRY_VERIFY(m_app, IM::self()->userVO() != nullptr);
        // Registration may end with a pop-up. When there is one it is dismissed first, as it would
        // cover the user panel read next.
        if (m_app.find(QStringLiteral("okBtn")))
            QVERIFY(press(QStringLiteral("okBtn")));
        ZV_TRY_VERIFY(m_app, m_app.find(QStringLiteral("userinfo_gp"))->isVisible());
        check("user info");
        QVERIFY(press(QStringLiteral("menu_btn")));
        check("user menu");
        QVERIFY(press(QStringLiteral("editUser_btn")));
        check("profile form");
        QVERIFY(press(QStringLiteral("closeEdit_btn")));
        QVERIFY(press(QStringLiteral("openChangePsw_btn")));
        m_secrets << QStringLiteral("0ld-secret") << QStringLiteral("n3w-secret");
        // Two passwords were just added to the two from before, so size 4 gives the old one at
        // index 2 and the new one at index 3.
        type(QStringLiteral("old_psw_ti"), m_secrets.at(m_secrets.size() - 2));
        type(QStringLiteral("new_psw_ti"), m_secrets.last());
        check("password form");
        QVERIFY(press(QStringLiteral("changePswClose_area")));
        // The closed panel stays in the item tree and is only hidden, so its visibility is tested
        // instead of its absence.
        QVERIFY(!m_app.find(QStringLiteral("changePsw_panel"))->isVisible());
    }

    // The own routes' tab asks for a login first; logged in, it opens.
    void ownRoutes()
    {
        // Returns from the account panel to the menu. The login made by registrationAndAccount is
        // still in force, which lets the tab open at once.
        QVERIFY(press(QStringLiteral("changeMenu_btn")));
        QVERIFY(press(QStringLiteral("menuBtn_cgls")));
        ZV_TRY_VERIFY(m_app, m_app.find(QStringLiteral("customTab_btn")));
        QVERIFY(press(QStringLiteral("customTab_btn")));
        QVERIFY(node(QStringLiteral("customTab_btn"))->state().selected);
        check("routes, own");
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
