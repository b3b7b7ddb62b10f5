#include "ZodavIzarevOdu.h"
#include "platform/LocalStore.h"
#include "platform/Platform.h"
#include "support/AlertRecorder.h"
#include "support/AppHarness.h"
#include "support/Doubles.h"
#include "tools/InstanceManager.h"
#include "view/SkinHost.h"
#include "view/SystemPhotoPicker.h"
#include "view/TopUiView.h"
#include "view/itemRender/hdsq/HdsqPostEntry.h"
#include "view/menuView/HdsqPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// A statically linked QML plugin has to be referenced by name, or the linker may drop it and its
// types would be missing at run time.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    // Makes AddressSanitizer record allocation stacks with the slower unwinder, which can also
    // follow frames of libraries built without frame pointers.
    return "fast_unwind_on_malloc=0";
}
#endif

namespace {

// Draws a 160 by 120 light block in the middle of a 400 by 300 ground and saves it in the format
// the name's suffix gives. Returns the full path, or an empty string if saving fails.
QString picture(const QDir &dir, const QString &name, const QColor &ground)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(ground);
    for (int y = 90; y < 210; ++y)
        for (int x = 120; x < 280; ++x)
            image.setPixelColor(x, y, QColor("#F3E6C4"));
    const QString file = dir.filePath(name);
    return image.save(file) ? file : QString();
}

} // namespace

// Boots the app against the sample server: the camera button logged out,
// then logged in a photo, a library picture and the publish.
class QuickPhotoScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;
    // Not owned here: the platform's photoPicker pointer holds the object.
    StandInCamera *m_camera = nullptr;
    QTemporaryDir m_shots;

    TopUiView *top() const { return m_app.app()->topUi(); }
    QQuickItem *part(const QString &name) const { return SkinHost::instance().partOf(top(), name); }
    bool tapPart(const QString &name)
    {
        QQuickItem *item = part(name);
        return item && m_app.tap(item);
    }
    // Reaches the view object through the skin's "view" property. Gives null while the skin can't
    // be found or when its view is of another type, so callers can poll it.
    template <typename Panel>
    Panel *panelOf(const QString &skinName) const
    {
        QQuickItem *skin = m_app.find(skinName);
        return skin ? qobject_cast<Panel *>(skin->property("view").value<QObject *>()) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Redirects the standard paths to test locations, so it has to run before the store is
        // opened. Removing "user" before the start keeps a login stored by an earlier run from
        // breaking the check at the end.
        QStandardPaths::setTestModeEnabled(true);
        SettingsLocalStore(ZodavIzarevOdu::STORE_NAME).remove(QStringLiteral("user"));
        QVERIFY(m_shots.isValid());
        QVERIFY(m_app.start());
        std::unique_ptr<PhotoPicker> &picker = m_app.platform()->photoPicker;
        m_camera = new StandInCamera(std::move(picker));
        picker.reset(m_camera);
        QVERIFY(!IM::self()->userVO());
    }

    void loggedOut()
    {
        AlertRecorder alerts;
        QVERIFY(tapPart(QStringLiteral("camera_btn")));
        QCOMPARE(alerts.texts(), QStringList{TopUiView::LOGIN_FIRST});
        QVERIFY(!m_camera->pending);
        QVERIFY(IM::self()->curMenuName().isEmpty());
        // Closes the message so that it doesn't stay in the way of the next slot's taps.
        QVERIFY(m_app.tap(QStringLiteral("okBtn")));
        m_app.runAnimations(300);
    }

    void logIn()
    {
        QVERIFY(m_app.openMenu(IM::Menu_xtgl));
        XtglPanel *xtgl = nullptr;
        // The assignment sits inside the polled condition, so xtgl is set once the panel has been
        // found.
        ZV_TRY_VERIFY(m_app, (xtgl = panelOf<XtglPanel>(QStringLiteral("xtglPanel"))));
        QVERIFY(m_app.tap(SkinHost::instance().partOf(xtgl, QStringLiteral("toReg_btn"))));
        m_app.runAnimations(300);
        xtgl->setReg_account_txt(QStringLiteral("snapshot_01"));
        xtgl->setReg_psw_txt(QStringLiteral("secret"));
        xtgl->setNick_txt(QStringLiteral("随手拍的人"));
        xtgl->setMail_txt(QStringLiteral("snap@museum.example.cn"));
        xtgl->setMobile_txt(QStringLiteral("13800138009"));
        QVERIFY(m_app.tap(SkinHost::instance().partOf(xtgl, QStringLiteral("reg_btn"))));
        // Registering also logs the visitor in, so the user appearing is the sign that the server
        // accepted it.
        QVERIFY(m_app.waitFor([] { return IM::self()->userVO() != nullptr; }, 15000));
        m_app.closeMenus();
        QCOMPARE(IM::self()->curMenuLev(), 0);
    }

    void photoAndLibrary()
    {
        QVERIFY(!top()->suiShouPaiShown());
        QVERIFY(tapPart(QStringLiteral("camera_btn")));
        QVERIFY(m_camera->pending);
        const QString shot = picture(QDir(m_shots.path()), QStringLiteral("shot.png"), QColor("#5B7F6A"));
        QVERIFY(m_camera->shoot(shot));
        ZV_TRY_VERIFY(m_app, top()->suiShouPaiShown() && top()->img_hg().size() == 1);
        // The two lists differ: addImgStr holds the server's paths, which the post carries, and
        // img_hg the local file URLs.
        QVERIFY(top()->addImgStr().startsWith(QStringLiteral("upload/")));
        QCOMPARE(top()->img_hg().first(), QUrl::fromLocalFile(shot).toString());
        // The panel fades in.
        m_app.runAnimations(300);
        QVERIFY(part(QStringLiteral("suiShouPai_sc"))->isVisible());
        QCOMPARE(part(QStringLiteral("title_ti"))->property("text").toString(), TopUiView::TITLE_PLACEHOLDER);
        ZV_SHOOT(m_app, QStringLiteral("quickphoto_panel"), 400);

        // A tap on the title takes the placeholder away.
        QVERIFY(tapPart(QStringLiteral("title_ti")));
        QCOMPARE(top()->title_ti(), QString(""));
        // Chinese cannot be typed by key clicks offscreen: the texts reach the
        // view the way the inputs forward an edit.
        top()->setTitle_ti(QStringLiteral("霸王龙的牙"));
        top()->setContent_ti(QStringLiteral("二楼展厅里最大的一颗牙齿。\n旁边还有一块脚印化石。"));

        // A picture from the library, in a folder of the pictures folder.
        const PhotoRequest probe(nullptr);
        const QString pictures = PhotoRequest::localPath(probe.picturesFolder());
        // The folder is deleted when this slot ends, so the upload has to be finished before then.
        QTemporaryDir dir(QDir(pictures).filePath(QStringLiteral("quick-XXXXXX")));
        QVERIFY(dir.isValid());
        const QString fromLibrary = picture(QDir(dir.path()), QStringLiteral("tooth.png"), QColor("#A7714A"));
        QVERIFY(!fromLibrary.isEmpty());
        QVERIFY(tapPart(QStringLiteral("addImg_btn")));
        QVERIFY(m_app.pickFromLibrary(fromLibrary));
        ZV_TRY_VERIFY(m_app, top()->img_hg().size() == 2);
        QCOMPARE(top()->img_hg().last(), QUrl::fromLocalFile(fromLibrary).toString());
        QCOMPARE(top()->addImgStr().split(QLatin1Char(',')).size(), 2);
        ZV_TRY_VERIFY(m_app, IM::self()->loading().isEmpty());
        ZV_SHOOT(m_app, QStringLiteral("quickphoto_two_pictures"), 400);
    }

    void publish()
    {
        AlertRecorder alerts;
        QVERIFY(tapPart(QStringLiteral("faBiao_btn")));
        // The panel hides only on success, so a refused post would fail here by running out of
        // time.
        ZV_TRY_VERIFY(m_app, !top()->suiShouPaiShown());
        QCOMPARE(alerts.count(), 0);
        // The shown flag changes before the fade is over; the item is invisible only after it.
        m_app.runAnimations(400);
        QVERIFY(!part(QStringLiteral("suiShouPai_sc"))->isVisible());

        // The post stands among the community's photo posts.
        QVERIFY(m_app.openMenu(IM::Menu_hdsq));
        HdsqPanel *hdsq = nullptr;
        ZV_TRY_VERIFY(m_app, (hdsq = panelOf<HdsqPanel>(QStringLiteral("hdsqPanel"))));
        QVERIFY(m_app.tap(SkinHost::instance().partOf(hdsq, QStringLiteral("sectionTab3"))));
        // Searches both card columns for the title typed earlier and returns null while no card
        // has it, so it can be polled until the list has loaded.
        const auto posted = [hdsq] {
            for (auto *card : hdsq->leftCards() + hdsq->rightCards())
                if (card->vo() && card->vo()->title() == QStringLiteral("霸王龙的牙"))
                    return card->vo();
            return std::shared_ptr<HdsqGrupContentVO>();
        };
        ZV_TRY_VERIFY(m_app, posted());
        QCOMPARE(posted()->pics().size(), 2);
    }
};

QTEST_MAIN(QuickPhotoScreensTest)
#include "tst_quickphotoscreens.moc"
