/*
 * Builds each control from a line of QML in a real window and then examines it through Qt's
 * accessibility interfaces, the way assistive software would. The engine and the window serve all
 * cases, while the scene around the control is made by make() for one case and destroyed in
 * cleanup(). Data slots supply the QML and the expected role, name or state to the slot of the
 * same name. Handlers in the QML count on the surrounding scene, which is how a press is seen to
 * have had its effect.
 */
#include "support/TestEnvironment.h"
#include "view/SkinHost.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <memory>

// Registers the statically linked QML module; without it the "import Zodav" in make() would fail.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// The shared skin controls as a screen reader sees them: each is named and
// has its role, its press action does what a tap does (once, and not while
// disabled), tabs tell whether they are current, and a password field never
// gives its text away.
class ControlsTest : public QObject
{
    Q_OBJECT
private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
    // Declared last so that it is destroyed first, while the engine and the window it depends on
    // still exist.
    std::unique_ptr<QQuickItem> m_scene;

    // Makes a control on the window inside an item that counts its taps:
    // "taps++" in the control's QML counts one.
    QQuickItem *make(const QString &control)
    {
        // For example "onClicked: taps++" turns into "onClicked: scene.taps++", which names the
        // outer item by its id. The replacement works on a copy because replace() edits the string
        // in place.
        QQmlComponent component(&m_engine);
        component.setData(QStringLiteral("import QtQuick\nimport Zodav\n"
                                         "Item { id: scene; property int taps: 0\n%1 }")
                              .arg(QString(control).replace(QStringLiteral("taps++"), QStringLiteral("scene.taps++")))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/tst_controls/Scene.qml")));
        // An error in the QML gives a null object. The reset also drops the scene of an earlier
        // call.
        m_scene.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_scene) {
            // This prints the cause and, through the rule set in init(), also fails the case.
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        // Places the scene in the window so that it can be shown and take focus. A parent item
        // does not own its children, so m_scene still deletes it.
        m_scene->setParentItem(m_window.contentItem());
        // The control is the scene's first child; value(0) gives null instead of failing when
        // there is none, which callers check.
        return m_scene->childItems().value(0);
    }

    int taps() const { return m_scene->property("taps").toInt(); }

private slots:
    void initTestCase()
    {
        // The module lives at qrc:/Zodav.
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_window.resize(540, 960);
        m_window.show();
        // Key clicks and focus need a window that is really on screen, so the cases do not begin
        // before it is.
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    // Runs before every data row, not just once per slot. The warning rule has to be set here
    // because it lasts for a single run.
    void init()
    {
        zvtest::resetApp();
        // Any warning, from QML or elsewhere, fails the case.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    // Runs after failed rows too, so the next row finds no leftover control in the window.
    void cleanup() { m_scene.reset(); }

    void pressActionDoesWhatATapDoes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // 1 for a control that reacts, 0 for a disabled one, and -1 as a marker for a sheet, whose
        // press is made on its veil.
        QTest::addColumn<int>("tapsAfterPress");

        QTest::newRow("primary button")
            << "ZvButton { primary: true; text: \"登 录\"; onClicked: taps++ }"
            << int(QAccessible::Button) << "登 录" << 1;
        QTest::newRow("plain button") << "ZvButton { plain: true; text: \"取消\"; onClicked: taps++ }"
                                      << int(QAccessible::Button) << "取消" << 1;
        QTest::newRow("disabled button")
            << "ZvButton { primary: true; enabled: false; text: \"注 册\"; onClicked: taps++ }"
            << int(QAccessible::Button) << "注 册" << 0;
        QTest::newRow("style's button") << "ZvButtonBase { text: \"知道了\"; onClicked: taps++ }"
                                        << int(QAccessible::Button) << "知道了" << 1;
        QTest::newRow("tab") << "ZvTab { width: 300; caption: \"热门路线\"; onTapped: taps++ }"
                             << int(QAccessible::PageTab) << "热门路线" << 1;
        // Sets no name, so the expected text is the control's built-in one; the next row shows
        // that a given name replaces it.
        QTest::newRow("close button") << "ZvCloseButton { onTapped: taps++ }" << int(QAccessible::Button) << "关闭"
                                      << 1;
        QTest::newRow("delete button") << "ZvCloseButton { name: \"删除站点\"; onTapped: taps++ }"
                                       << int(QAccessible::Button) << "删除站点" << 1;
        QTest::newRow("picture button") << "ZvPictureButton { name: \"放大地图\"; onTapped: taps++ }"
                                        << int(QAccessible::Button) << "放大地图" << 1;
        QTest::newRow("pressable") << "ZvPressable { width: 110; height: 110; name: \"菜单\"; onTapped: taps++ }"
                                   << int(QAccessible::Button) << "菜单" << 1;
        QTest::newRow("disabled pressable")
            << "ZvPressable { width: 110; height: 110; enabled: false; name: \"设置头像\"; onTapped: taps++ }"
            << int(QAccessible::Button) << "设置头像" << 0;
        QTest::newRow("closable sheet")
            << "ZvSheet { title: \"修改密码\"; closable: true; veilName: \"veil\"; onCloseTapped: taps++ }"
            << int(QAccessible::Dialog) << "修改密码" << -1;
    }
    void pressActionDoesWhatATapDoes()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, tapsAfterPress);

        QQuickItem *item = make(control);
        QVERIFY(item);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
        QVERIFY(face);
        QCOMPARE(int(face->role()), role);
        QCOMPARE(face->text(QAccessible::Name), name);
        // The sheet itself has been checked as a dialog by now. From here item and face stand for
        // its veil, and the marker -1 becomes 1, so the shared checks below expect one tap from
        // it.
        if (tapsAfterPress < 0) {
            // A sheet closes through its veil.
            item = SkinHost::findItem(item, QStringLiteral("veil"));
            QVERIFY(item);
            face = QAccessible::queryAccessibleInterface(item);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::Button);
            tapsAfterPress = 1;
        }
        QVERIFY(face->actionInterface());
        // Holds for disabled controls as well: they still offer the action, but using it must
        // leave the count at 0.
        QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // An exact count, so a control that handled one press twice would fail with 2.
        QCOMPARE(taps(), tapsAfterPress);
    }

    void tabsTellWhetherTheyAreCurrent_data()
    {
        QTest::addColumn<bool>("current");
        QTest::newRow("current") << true;
        QTest::newRow("not current") << false;
    }
    void tabsTellWhetherTheyAreCurrent()
    {
        QFETCH(bool, current);
        QQuickItem *tab = make(QStringLiteral("ZvTab { width: 300; caption: \"推荐路线\"; current: %1 }")
                                   .arg(current ? QStringLiteral("true") : QStringLiteral("false")));
        QVERIFY(tab);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(tab);
        QVERIFY(face);
        QVERIFY(face->state().checkable);
        // The state's flags are one-bit integers; the conversion gives the comparison a bool on
        // both sides.
        QCOMPARE(bool(face->state().checked), current);
        // The state follows the tab.
        tab->setProperty("current", !current);
        // state() returns a snapshot, so it is asked again after the change. A tab that started as
        // current must now read unchecked, and the other way round.
        QCOMPARE(bool(face->state().checked), !current);
    }

    void fieldsAreNamedAndPasswordsStaySecret_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("password");

        // With both texts present the caption is the expected name; the rows without a caption
        // expect the placeholder.
        QTest::newRow("password with caption")
            << "ZvField { width: 800; caption: \"密码\"; placeholderText: \"请输入密码\"; password: true }" << "密码"
            << true;
        QTest::newRow("password without caption")
            << "ZvField { width: 800; placeholderText: \"请输入密码\"; password: true }" << "请输入密码" << true;
        QTest::newRow("plain field") << "ZvField { width: 800; placeholderText: \"请输入用户名\" }" << "请输入用户名"
                                     << false;
    }
    void fieldsAreNamedAndPasswordsStaySecret()
    {
        QFETCH(QString, control);
        QFETCH(QString, label);
        QFETCH(bool, password);

        QQuickItem *field = make(control);
        QVERIFY(field);
        // The key clicks below are sent to the window, which passes them to the item with focus.
        field->forceActiveFocus();
        const QString secret = QStringLiteral("s3cret-word");
        // Typed key by key, as a user would. The word is plain ASCII, so converting each character
        // to Latin-1 loses nothing.
        for (const QChar ch : secret)
            QTest::keyClick(&m_window, ch.toLatin1());
        // The real text stays in the property even for a password, so the masking tested below
        // concerns what is shown and read out.
        QCOMPARE(field->property("text").toString(), secret);

        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(field);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::EditableText);
        QCOMPARE(bool(face->state().passwordEdit), password);
        // A password field is named like any other.
        QCOMPARE(face->text(QAccessible::Name), label);
        QVERIFY(!face->text(QAccessible::Description).contains(secret));
        // A password reads as the dots on the screen, in every way a reader asks.
        const QString expected = password ? field->property("displayText").toString() : secret;
        // Guards the comparisons that follow: if the display text of a password were the word
        // itself, they would pass while giving it away.
        QVERIFY(expected != secret || !password);
        QCOMPARE(face->text(QAccessible::Value), expected);
        QAccessibleTextInterface *text = face->textInterface();
        QVERIFY(text);
        // The length is not hidden: the 11 characters typed count as 11 for a password too, one
        // dot for each.
        QCOMPARE(text->characterCount(), int(secret.size()));
        QCOMPARE(text->text(0, text->characterCount()), expected);
    }
};

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
