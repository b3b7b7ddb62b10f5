/*
 * Drives one user account through its whole life in a running app, with synthetic taps and key
 * clicks on a real window. The test slots form a single story and run in declaration order, so
 * each one starts on the screen, with the typed text and account state, that the previous one
 * left. The shared state is the harness, which owns the running app, and the panel pointer found
 * during setup, through which form items are looked up by name. Results are checked on both sides:
 * in what the items show and in the user object held by IM. Moving, skipping or running a slot
 * alone breaks the ones that build on it.
 */
#include "ZodavIzarevOdu.h"
#include "platform/LocalStore.h"
#include "platform/Platform.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "tools/InstanceManager.h"
#include "view/SkinHost.h"
#include "view/SystemPhotoPicker.h"
#include "view/menuView/MenuPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/UserVO.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The QML module is linked statically, so its plugin has to be imported by name or its types would
// not be registered.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// Boots the app against the sample server, opens the user centre and walks
// through its forms: login, registration, the user menu, the profile form
// and the password form, photographing each.
class AccountScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;
    // Set at the end of initTestCase() and not owned here; part() and shown() depend on it.
    XtglPanel *m_panel = nullptr;

    QQuickItem *part(const QString &name) const { return SkinHost::instance().partOf(m_panel, name); }

    // False for an item that is missing as well as for one that is hidden. isVisible() also takes
    // the parents into account, so an item inside a hidden group counts as not shown.
    bool shown(const QString &name) const
    {
        QQuickItem *item = part(name);
        return item && item->isVisible();
    }

    // The smallest font size of the stage's theme.
    static constexpr int kSmallestFont = 24;

    QQuickItem *libraryEntry(const QString &name) const { return m_app.photoLibraryEntry(name); }

    // Types into an input through the window, as the visitor does.
    void type(const QString &name, const QString &text)
    {
        // A failed check here returns from this helper only; the calling test is marked as failed
        // but carries on with its next line.
        QQuickItem *field = part(name);
        QVERIFY2(field, qPrintable(name));
        QVERIFY(m_app.tap(field));
        // Key clicks go to the window, which hands them to the focused item, so typing must wait
        // until this field has the focus.
        ZV_TRY_VERIFY(m_app, field->hasActiveFocus());
        // toLatin1() gives 0 for a character outside Latin-1, so only Latin-1 text can be passed
        // in.
        for (const QChar ch : text)
            QTest::keyClick(m_app.window(), ch.toLatin1());
    }

private slots:
    void initTestCase()
    {
        // Start logged out, whatever an earlier run left in the store.
        QStandardPaths::setTestModeEnabled(true);
        // Must come before start(), so that the app finds no stored user when it boots; the null
        // userVO() check below relies on it.
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        QVERIFY(m_app.start());
        QVERIFY(!IM::self()->userVO());
        IM *im = IM::self();
        // The top bar's host opens the user centre.
        im->setCurMenuName(IM::Menu_xtgl);
        im->setCurMenuLev(2);
        ZV_TRY_VERIFY(m_app, m_app.find(QStringLiteral("xtglPanel")));
        m_app.runAnimations(300);
        QQuickItem *skin = m_app.find(QStringLiteral("xtglPanel"));
        // The skin item carries its C++ view in the "view" property; the cast gives null if that
        // object is not an XtglPanel.
        m_panel = qobject_cast<XtglPanel *>(skin->property("view").value<QObject *>());
        QVERIFY(m_panel);
    }

    void loginView()
    {
        QVERIFY(shown("login_gp"));
        QVERIFY(!shown("reg_gp"));
        QVERIFY(!shown("userinfo_gp"));
        ZV_SHOOT(m_app, QStringLiteral("account_login"), 400);
        // Tapping login with nothing typed says so.
        AlertRecorder alerts;
        // The recorder already exists when the button is tapped, and comparing whole lists means
        // exactly one alert with this text is accepted.
        QVERIFY(m_app.tap(part("login_btn")));
        QCOMPARE(alerts.texts(), QStringList{XtglPanel::NAME_EMPTY});
        QVERIFY(m_app.tap(m_app.find("okBtn")));
        m_app.runAnimations(200);
    }

    void registrationView()
    {
        QVERIFY(m_app.tap(part("toReg_btn")));
        QVERIFY(shown("reg_gp"));
        QVERIFY(!shown("login_gp"));
        type("reg_account_txt", QStringLiteral("visitor_01"));
        // Reading the value back from the panel proves that typing in the input reaches the view's
        // property, the opposite direction to the nickname check below.
        QCOMPARE(m_panel->reg_account_txt(), QStringLiteral("visitor_01"));
        type("reg_psw_txt", QStringLiteral("secret"));
        QCOMPARE(m_panel->reg_psw_txt(), QStringLiteral("secret"));
        // Chinese text cannot be typed by key clicks offscreen; it goes in
        // through the property the input shows.
        m_panel->setNick_txt(QStringLiteral("博物馆之友"));
        QCOMPARE(part("nick_txt")->property("text").toString(), QStringLiteral("博物馆之友"));
        type("mail_txt", QStringLiteral("friend@museum.example.cn"));
        type("mobile_txt", QStringLiteral("13800138000"));
        ZV_SHOOT(m_app, QStringLiteral("account_reg"), 400);
    }

    void avatarChooser()
    {
        QVERIFY(m_app.tap(part("regHead_btn")));
        QVERIFY(shown("headSet_panel"));
        ZV_SHOOT(m_app, QStringLiteral("account_avatar"), 400);

        // The library opens the file dialog on the stage, at the pictures
        // folder; a picture chosen there is uploaded to the sample server and
        // previewed.
        auto *picker = dynamic_cast<SystemPhotoPicker *>(m_app.platform()->photoPicker.get());
        QVERIFY(picker);
        // Made only to ask for the pictures folder, so it needs no callback.
        const PhotoRequest probe(nullptr);
        const QString pictures = PhotoRequest::localPath(probe.picturesFolder());
        // The X's are replaced to give a unique folder name. The folder is deleted with its
        // contents when this slot returns, also after a failed check.
        QTemporaryDir dir(QDir(pictures).filePath(QStringLiteral("library-XXXXXX")));
        QVERIFY(dir.isValid());
        QImage face(200, 200, QImage::Format_RGB32);
        face.fill(QColor("#C98B4E"));
        // Paints a lighter block 80 pixels wide (60 to 139) and 70 high (40 to 109), so the
        // picture is not one flat colour.
        for (int y = 40; y < 110; ++y)
            for (int x = 60; x < 140; ++x)
                face.setPixelColor(x, y, QColor("#F3D9B1"));
        const QString file = dir.filePath(QStringLiteral("face.png"));
        QVERIFY(face.save(file));
        QVERIFY(m_app.tap(part("photo_btn")));
        ZV_TRY_VERIFY(m_app, picker->openRequest());
        QQuickItem *dialog = nullptr;
        // The assignment inside the condition keeps the item found by the last attempt for the
        // checks that follow.
        ZV_TRY_VERIFY(m_app, (dialog = m_app.find(QStringLiteral("photoLibraryDialog"))));
        ZV_TRY_VERIFY(m_app, libraryEntry(QFileInfo(dir.path()).fileName()));
        ZV_SHOOT(m_app, QStringLiteral("account_library"), 400);
        // It fills the stage and is scaled with it, with the stage's font
        // sizes: no text under the smallest size of the theme.
        QQuickItem *stage = m_app.find(QStringLiteral("stage"));
        QVERIFY(stage && stage->isAncestorOf(dialog));
        // Both rectangles are mapped to the scene, so they match only if the dialog covers the
        // stage after all scaling is applied.
        QCOMPARE(dialog->mapRectToScene(dialog->boundingRect()), stage->mapRectToScene(stage->boundingRect()));
        // Breadth-first walk over the visual tree: an item is taken from the front and its
        // children join the end, until the list is empty.
        QList<QQuickItem *> pending{dialog};
        int texts = 0;
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            pending.append(item->childItems());
            // The text class is matched by name, which also accepts types derived from it. Hidden
            // and empty texts are not measured.
            if (!item->isVisible() || !item->inherits("QQuickText") || item->property("text").toString().isEmpty())
                continue;
            ++texts;
            // pixelSize() is -1 for a font set in points, so such a text fails too; 24 passes and
            // 23 does not.
            QVERIFY2(item->property("font").value<QFont>().pixelSize() >= kSmallestFont,
                     qPrintable(item->property("text").toString()));
        }
        // Guards against a walk that met hardly any text and so passed without measuring anything.
        QVERIFY(texts >= 4);

        // A folder opens, with a way up; its picture is picked.
        QVERIFY(m_app.tap(libraryEntry(QFileInfo(dir.path()).fileName())));
        ZV_TRY_VERIFY(m_app, libraryEntry(QStringLiteral("face.png")));
        QVERIFY(m_app.find(QStringLiteral("photoLibraryUp"))->isVisible());
        QCOMPARE(m_app.find(QStringLiteral("photoLibraryFolder"))->property("text").toString(), dir.path());
        m_app.runAnimations(200);
        QVERIFY(m_app.tap(libraryEntry(QStringLiteral("face.png"))));
        // The upload finishes later, so this waits before comparing: headImg() then holds the
        // server's path, headImg2() the URL of the local file.
        ZV_TRY_VERIFY(m_app, m_panel->haveHead());
        QVERIFY(m_panel->headImg().startsWith(QStringLiteral("upload/")));
        QCOMPARE(m_panel->headImg2(), QUrl::fromLocalFile(file).toString());
        QVERIFY(IM::self()->loading().isEmpty());
        ZV_SHOOT(m_app, QStringLiteral("account_avatar_done"), 400);
        QVERIFY(m_app.tap(part("closeHead_btn")));
        QVERIFY(!shown("headSet_panel"));
    }

    // The camera page: a live picture with its shutter and a way out. The
    // offscreen machine has no camera, so the picture stays black.
    void cameraPage()
    {
        bool picked = false;
        auto *request = new PhotoRequest([&](const QString &) { picked = true; });
        // Becomes null when the request is destroyed, which is how the test sees that cancelling
        // disposes of it. The callback refers to a local variable, so the request should be gone
        // before this slot returns.
        QPointer<PhotoRequest> alive(request);
        QVERIFY(SkinHost::instance().present(request, SkinHost::instance().layer(QStringLiteral("alerts")),
                                             QStringLiteral("PhotoCameraPage")));
        QQuickItem *cancel = m_app.find(QStringLiteral("camera_cancel_btn"));
        QVERIFY(cancel);
        QCOMPARE(cancel->property("text").toString(), QStringLiteral("取消"));
        ZV_SHOOT(m_app, QStringLiteral("account_camera"), 400);
        QVERIFY(m_app.tap(cancel));
        ZV_TRY_VERIFY(m_app, !alive);
        QVERIFY(!picked);
        // The page may be removed or merely hidden after cancelling; both count as closed.
        QVERIFY(!m_app.find(QStringLiteral("camera_cancel_btn")) || !m_app.find(QStringLiteral("camera_cancel_btn"))->isVisible());
    }

    void menuView()
    {
        AlertRecorder alerts;
        QVERIFY(m_app.tap(part("reg_btn")));
        // Registration submits what the two previous slots typed and uploaded. If no user appears
        // in time, the recorded alerts are put in the failure message to show the reason.
        QVERIFY2(m_app.waitFor([] { return IM::self()->userVO() != nullptr; }), qPrintable(alerts.texts().join(',')));
        const std::shared_ptr<UserVO> user = IM::self()->userVO();
        QCOMPARE(user->account(), QStringLiteral("visitor_01"));
        QCOMPARE(user->nickname(), QStringLiteral("博物馆之友"));
        QVERIFY(user->portrait().startsWith(QStringLiteral("upload/")));
        ZV_TRY_VERIFY(m_app, shown("userinfo_gp"));
        QVERIFY(!shown("reg_gp"));
        QVERIFY(m_app.tap(part("menu_btn")));
        QVERIFY(shown("menu_gp"));
        ZV_SHOOT(m_app, QStringLiteral("account_menu"), 400);
    }

    void editView()
    {
        QVERIFY(m_app.tap(part("editUser_btn")));
        QVERIFY(shown("edituser_gp"));
        QVERIFY(!shown("menu_gp"));
        // type() does not clear the input itself, so the later comparison with 13900139000 holds
        // only if the new digits replace the registered 13800138000 instead of joining it.
        type("edit_mobile_ti", QStringLiteral("13900139000"));
        ZV_SHOOT(m_app, QStringLiteral("account_edit"), 400);
        AlertRecorder alerts;
        QVERIFY(m_app.tap(part("editSave_btn")));
        ZV_TRY_COMPARE(m_app, alerts.texts(), QStringList{XtglPanel::SAVE_OK});
        QCOMPARE(IM::self()->userVO()->mobile(), QStringLiteral("13900139000"));
        ZV_TRY_VERIFY(m_app, shown("userinfo_gp"));
        QVERIFY(m_app.tap(m_app.find("okBtn")));
        m_app.runAnimations(200);
        ZV_SHOOT(m_app, QStringLiteral("account_info"), 400);
    }

    void passwordView()
    {
        QVERIFY(m_app.tap(part("openChangePsw_btn")));
        QVERIFY(shown("changePsw_panel"));
        // The old password must be the one typed in registrationView().
        type("old_psw_ti", QStringLiteral("secret"));
        type("new_psw_ti", QStringLiteral("n3w-pass"));
        type("retype_ti", QStringLiteral("n3w-pass"));
        ZV_SHOOT(m_app, QStringLiteral("account_password"), 400);
        // Taken before submitting, because the panel closes at once while the stored value changes
        // later; the wait below looks for any difference from it.
        const QString before = IM::self()->userVO()->pwd();
        QVERIFY(m_app.tap(part("submitPsw_btn")));
        QVERIFY(!shown("changePsw_panel"));
        ZV_TRY_VERIFY(m_app, IM::self()->userVO()->pwd() != before);
    }

    void logoutAndLoginAgain()
    {
        QVERIFY(m_app.tap(part("menu_btn")));
        QVERIFY(m_app.tap(part("exit_btn")));
        QVERIFY(!IM::self()->userVO());
        QVERIFY(shown("login_gp"));
        type("account_txt", QStringLiteral("visitor_01"));
        type("psw_txt", QStringLiteral("n3w-pass"));
        QVERIFY(m_app.tap(part("login_btn")));
        ZV_TRY_VERIFY(m_app, IM::self()->userVO() != nullptr);
        // The number saved in editView() comes back after a fresh login with the new password, so
        // both changes outlived the logout.
        QCOMPARE(IM::self()->userVO()->mobile(), QStringLiteral("13900139000"));
        ZV_TRY_VERIFY(m_app, shown("userinfo_gp"));
    }

};

// Supplies main() with an application object and runs the slots. The moc output is included
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(AccountScreensTest)
#include "tst_accountscreens.moc"
