/*
 * Runs the app's real window against a sample server process and drives it much as a visitor
 * would. start() brings up the server first and then the app, whose window the other helpers work
 * on. Items are looked up by object name, their rectangles are mapped to window pixels, and taps
 * and drags go to the window as mouse events there. waitFor() keeps animations moving while a
 * condition is pending; the menu, registration and photo library helpers chain such steps and
 * return false at the first that fails.
 */
#include "support/AppHarness.h"

#include "AppConfig.h"
#include "ZodavIzarevOdu.h"
#include "platform/Platform.h"
#include "support/Doubles.h"
#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "controll/event/ShowTipSceEvent.h"
#include "support/Pictures.h"
#include "support/ReaderWalk.h"
#include "support/TestEnvironment.h"
#include "view/MapDetailDispatch.h"
#include "view/MapExhibitHost.h"
#include "view/MapMarkersItem.h"
#include "view/MapPointsLayer.h"
#include "view/MapView.h"
#include "tools/InstanceManager.h"
#include "view/SkinHost.h"
#include "vo/PointVO.h"
#include "view/menuView/XtglPanel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

#include <QTest>

AppHarness::AppHarness() = default;

AppHarness::~AppHarness()
{
    // The app goes first, while the server it talks to is still running.
    m_app.reset();
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        // Collects the process after a kill; when it has already finished this returns at once.
        m_server.waitForFinished(3000);
    }
}

QString AppHarness::publicAddress() const
{
    return zvtest::publicAddress();
}

quint16 AppHarness::positioningPort() const
{
    return zvtest::positioningPort();
}

QString AppHarness::webHost() const
{
    // The app's web and search hosts and the server's --web-address all take this value, so the
    // two sides agree.
    return zvtest::publicAddress() + QStringLiteral(":8090");
}

bool AppHarness::start(const QStringList &serverArgs)
{
    if (!startServer(serverArgs))
        return false;

    zvtest::resetApp();
    m_platform = ZodavIzarevOdu::devicePlatform();
    // The screens never touch the real keyring or browser.
    m_platform->credentials = std::make_unique<MemoryCredentialStore>();
    m_platform->urlOpener = std::make_unique<RecordingUrlOpener>();
    AppConfig config;
    config.publicHost = zvtest::publicAddress();
    config.inHouseHost = zvtest::inHouseAddress();
    config.webHost = webHost();
    config.searchHost = webHost();
    config.positioningPort = positioningPort();
    m_app = std::make_unique<ZodavIzarevOdu>(config, m_platform.get());
    m_app->setRouteClock(m_routeClock);
    if (!m_app->start())
        return false;
    QQuickWindow *w = window();
    if (!w)
        return false;
    w->resize(m_windowSize);
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

bool AppHarness::startServer(const QStringList &serverArgs)
{
    // Test mode moves AppDataLocation away from the user's own data, so it must be on before the
    // path is worked out and the directory is removed.
    QStandardPaths::setTestModeEnabled(true);
    m_dataDir = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                    .filePath(QStringLiteral("sample-server"));
    QDir(m_dataDir).removeRecursively();
    QStringList args = {QStringLiteral("--public-address"), zvtest::publicAddress(),
                        QStringLiteral("--inhouse-address"), zvtest::inHouseAddress(),
                        QStringLiteral("--web-address"), webHost(),
                        QStringLiteral("--data-dir"), m_dataDir};
    args << serverArgs;
    // Errors pass straight through to the test's output, while standard output stays readable for
    // the wait below.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Under AddressSanitizer the server's password key derivation (100,000
    // rounds, each allocating) crawls with full stacks on every malloc; the
    // server is not what these tests check, so it keeps fast stacks.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":fast_unwind_on_malloc=1"));
    m_server.setProcessEnvironment(environment);
    m_server.start(QStringLiteral(ZV_SAMPLE_SERVER_BIN), args);
    if (!m_server.waitForStarted(5000))
        return false;
    // A started process is not yet a usable server; it counts as up once its output contains
    // "ready", within ten seconds.
    return QTest::qWaitFor([this] { return m_server.readAllStandardOutput().contains("ready"); }, 10000);
}

void AppHarness::setWindowSize(const QSize &size)
{
    // Kept even when there is no window yet, because start() applies it.
    m_windowSize = size;
    if (QQuickWindow *w = window()) {
        w->resize(size);
        // The stage follows once the window has told of its new size: it
        // fills the window's height whatever the shape.
        QQuickItem *stage = find(QStringLiteral("stage"));
        (void)QTest::qWaitFor([&] {
            // onWindow() measures the stage after scaling, so its height can be compared with the
            // window's pixels. A missing stage measures 0 and the wait runs its full five seconds.
            return w->size() == size && qFuzzyCompare(onWindow(stage).height(), double(size.height()));
        }, 5000);
        (void)w->grabWindow();
    }
}

QQuickWindow *AppHarness::window() const
{
    // Null until start() has built the app, also after startServer() alone; the helpers that test
    // for it then fail instead of crashing.
    return m_app ? m_app->window() : nullptr;
}

QQuickItem *AppHarness::find(const QString &objectName) const
{
    QQuickWindow *w = window();
    if (!w)
        return nullptr;
    return SkinHost::findItem(w->contentItem(), objectName);
}

QQuickItem *AppHarness::photoLibraryEntry(const QString &name) const
{
    QQuickItem *list = find(QStringLiteral("photoLibraryList"));
    QList<QQuickItem *> pending{list};
    // Breadth-first: items leave at the front and their children join at the back, so the
    // shallowest match wins. If the list is missing, pending holds a null, which the test on list
    // keeps from being used.
    while (list && !pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == QLatin1String("photoLibraryEntry") && item->isVisible()
            && item->property("name").toString() == name)
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

QRectF AppHarness::onWindow(const QQuickItem *item) const
{
    // The scene is the window: mapping to it goes through the stage's transform.
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

bool AppHarness::tap(QQuickItem *item)
{
    if (!item || !item->isVisible() || !window())
        return false;
    const QPointF centre = onWindow(item).center();
    // The click goes to a point of the window, so true means that it was sent, not that this item
    // received it.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

bool AppHarness::tap(const QString &objectName)
{
    return tap(find(objectName));
}

MapMarkersItem *AppHarness::markers() const
{
    return qobject_cast<MapMarkersItem *>(find(QStringLiteral("markers")));
}

QRectF AppHarness::markerOnWindow(const MapPointItemRender *marker) const
{
    MapMarkersItem *item = markers();
    return item ? item->mapRectToScene(MapMarkersItem::pictureRect(marker)) : QRectF();
}

bool AppHarness::tapMarker(const MapPointItemRender *marker)
{
    const QRectF rect = markerOnWindow(marker);
    // Also covers a missing markers item, for which markerOnWindow() returns an empty rectangle.
    if (rect.isEmpty() || !window())
        return false;
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, rect.center().toPoint());
    return true;
}

void AppHarness::drag(const QPoint &from, const QPoint &by)
{
    QWindow *w = window();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    // Multiplying before dividing keeps the steps even: QPoint rounds the quotient, so a drag by
    // 25 pixels passes 3, 5, 8 and so on, and ends at exactly 25.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(w, from + by * step / 10);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, from + by);
}

bool AppHarness::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // A frame handles events without sleeping, so animation time can run faster than real
        // time. With no animation running, the short wait gives timers and server replies real
        // time to arrive.
        if (m_animations.isRunning())
            m_animations.frame();
        else
            (void)QTest::qWaitFor(condition, 10);
    }
    return true;
}

void AppHarness::runAnimations(int ms)
{
    // Time is rounded up to whole 16 ms frames: 400 ms takes exactly 25, but 500 ms takes 32,
    // which is 512 ms.
    m_animations.run(ms);
    // Grabbing draws the scene at once, as a frame does: polish, sync, render.
    if (QQuickWindow *w = window())
        (void)w->grabWindow();
}

QString AppHarness::saveScreenshot(const QString &name)
{
    QQuickWindow *w = window();
    if (!w)
        return QString();
    QStringList loading;
    // This waits in real time without advancing the animation driver, so the scene keeps the
    // animation state the caller chose. The last list found is kept outside the lambda for the
    // warning.
    const bool loaded = QTest::qWaitFor([&] {
        loading = zvtest::loadingPictures(w->contentItem());
        return loading.isEmpty();
    }, 5000);
    if (!loaded) {
        qWarning().noquote() << name << "still loading:" << loading.join(QLatin1String(", "));
        return QString();
    }
    const QString dir = QStringLiteral(ZV_BUILD_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const QImage image = w->grabWindow();
    return image.save(path) ? path : QString();
}

QStringList AppHarness::shootAndRead(const QString &name, int settleMs)
{
    if (settleMs > 0)
        runAnimations(settleMs);
    if (saveScreenshot(name).isEmpty())
        return {QStringLiteral("no screenshot")};
    // Reached only after a saved screenshot, so the walk sees a window whose pictures have loaded.
    return zvtest::readerProblems(window());
}

bool AppHarness::openMenu(const QString &key)
{
    // At level 1 the menu list counts as open already, and its button is left alone.
    if (IM::self()->curMenuLev() != 1 && !tap(QStringLiteral("showMenu_btn")))
        return false;
    // tap() aims at where an item is at that moment, so the list gets time to settle first.
    runAnimations(400);
    return tap(QStringLiteral("menuBtn_") + key)
           && waitFor([&] { return IM::self()->curMenuName() == key; });
}

void AppHarness::closeMenus()
{
    BusEvent hide(GlobalController::HIDE_ALL_MENU);
    hide.dispatch();
    runAnimations(400);
}

bool AppHarness::registerVisitor(const QString &account, const QString &nickname)
{
    if (!openMenu(IM::Menu_xtgl))
        return false;
    XtglPanel *centre = nullptr;
    // The menu's name can be current before the panel's skin and its view are there, so they are
    // awaited separately.
    if (!waitFor([&] {
            QQuickItem *skin = find(QStringLiteral("xtglPanel"));
            centre = skin ? qobject_cast<XtglPanel *>(skin->property("view").value<QObject *>()) : nullptr;
            return centre != nullptr;
        }))
        return false;
    // The result is held back so that the menus are closed after a failed registration too.
    const bool registered = registerIn(centre, account, nickname);
    closeMenus();
    return registered;
}

bool AppHarness::pickFromLibrary(const QString &picture)
{
    const QFileInfo file(picture);
    // Entries carry bare names: for pictures/birds/wren.png this taps "birds" and then "wren.png".
    const QString folder = file.dir().dirName();
    if (!waitFor([&] { return photoLibraryEntry(folder) != nullptr; }) || !tap(photoLibraryEntry(folder)))
        return false;
    if (!waitFor([&] { return photoLibraryEntry(file.fileName()) != nullptr; }))
        return false;
    runAnimations(200);
    // Looked up afresh, since the entry found before the animations ran may have been replaced.
    return tap(photoLibraryEntry(file.fileName()));
}

bool AppHarness::registerIn(XtglPanel *centre, const QString &account, const QString &nickname)
{
    centre->openReg();
    centre->setReg_account_txt(account);
    centre->setReg_psw_txt(QStringLiteral("secret"));
    centre->setNick_txt(nickname);
    centre->setMail_txt(account + QStringLiteral("@museum.example.cn"));
    centre->setMobile_txt(QStringLiteral("13800138000"));
    // A user being present is the only sign of success, so nobody may be logged in beforehand;
    // otherwise the wait below ends at once.
    centre->reg();
    // The sample server derives the password's key: seconds under the sanitizers.
    return waitFor([] { return IM::self()->userVO() != nullptr; });
}

std::shared_ptr<PointVO> AppHarness::firstPoint(int type, const std::function<bool(int)> &idTest) const
{
    std::shared_ptr<PointVO> best;
    for (const auto &p : IM::self()->mapPointDic()) {
        // The smallest id wins whatever the dictionary's order: matching ids 12, 7 and 9 give 7.
        // An empty idTest accepts every id.
        if (p->type() == type && (!idTest || idTest(p->id())) && (!best || p->id() < best->id()))
            best = p;
    }
    return best;
}

void AppHarness::openPoint(const std::shared_ptr<PointVO> &point)
{
    ShowTipSceEvent tip(point);
    tip.dispatch();
}

bool AppHarness::openFirstPoint(int type, const std::function<bool(int)> &idTest) const
{
    const auto point = firstPoint(type, idTest);
    if (point)
        openPoint(point);
    // True says that a point was found and its event dispatched; callers must wait for the detail
    // view themselves.
    return point != nullptr;
}

MapExhibitHost *AppHarness::exhibitHost() const
{
    // Needs an app that start() has brought up; the result is null if the detail's host is of
    // another type.
    return dynamic_cast<MapExhibitHost *>(m_app->mapView()->detail()->viewHost());
}
