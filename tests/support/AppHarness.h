#pragma once

#include "support/AnimationDriver.h"

#include <QProcess>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

class FrameClock;
class Platform;
class QQuickItem;
class QQuickWindow;
class ZodavIzarevOdu;

// Boots the whole app offscreen against the sample server, which it starts on
// this test program's own addresses (web host on port 8090 of the public
// address); the app listens for positioning datagrams on the program's own
// port. Qt's animations run on the harness's manual animation driver: they
// move only while the test waits for a condition or runs them. Taps go
// through the window; screenshots land in <build>/screenshots/<name>.png.
class MapMarkersItem;
class XtglPanel;
class MapExhibitHost;
class PointVO;
class MapPointItemRender;

class AppHarness
{
public:
    AppHarness();
    ~AppHarness();

    // Before start(): the clock of the map's route drawing, which the map view
    // takes over (a ManualClock lets the test draw a route at once).
    void setRouteClock(FrameClock *clock) { m_routeClock = clock; }
    // The window's size in pixels, 540 x 960 unless set. Before start() it
    // is the size the app starts with; after, the window is resized and the
    // stage drawn again.
    void setWindowSize(const QSize &size);
    // serverArgs go to the sample server.
    bool start(const QStringList &serverArgs = {});
    // The sample server alone, for programs that start the app themselves.
    bool startServer(const QStringList &serverArgs = {});

    ZodavIzarevOdu *app() const { return m_app.get(); }
    QQuickWindow *window() const;
    Platform *platform() const { return m_platform.get(); }
    quint16 positioningPort() const;

    QQuickItem *find(const QString &objectName) const;
    // The shown entry of the photo library's dialog with the name.
    QQuickItem *photoLibraryEntry(const QString &name) const;
    // An item's rectangle on the window, in window pixels (through the
    // stage's scale and place).
    QRectF onWindow(const QQuickItem *item) const;
    // Taps the centre of a visible item through the window.
    bool tap(QQuickItem *item);
    bool tap(const QString &objectName);
    // The item that draws the map's markers; a marker's picture on the
    // window, in window pixels; a tap on its middle.
    MapMarkersItem *markers() const;
    QRectF markerOnWindow(const MapPointItemRender *marker) const;
    bool tapMarker(const MapPointItemRender *marker);
    // A mouse drag through the window, in ten steps, in window pixels.
    void drag(const QPoint &from, const QPoint &by);
    // Waits for the condition, animations moving on a frame at a time
    // meanwhile; false once timeoutMs of real time have passed without it.
    // The bound only ends a failing wait: under the sanitizers the sample
    // server's password key derivation alone takes seconds.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000);
    // Animation time passes by ms; then the scene is drawn, layouts included.
    void runAnimations(int ms);
    ManualAnimationDriver &animations() { return m_animations; }
    // Waits until no visible picture is loading, then saves the window.
    // Empty when that fails.
    QString saveScreenshot(const QString &name);
    // Animations move by settleMs; then the window is saved and walked as a
    // screen reader reads it. What went wrong, one line each; empty if nothing.
    QStringList shootAndRead(const QString &name, int settleMs = 500);
    // Opens a menu panel the way the visitor does: the menu list, then its
    // entry. False unless the panel became the open menu.
    bool openMenu(const QString &key);
    // Closes every menu, as the top bar's hide-all does, and lets them go.
    void closeMenus();
    // Registers a new visitor with the sample server through the user
    // centre, who is then logged in; the menus are closed after.
    bool registerVisitor(const QString &account, const QString &nickname);
    // The first point (by id) of the shown floor of that type whose id
    // passes the test, if any; and the press that opens its detail.
    std::shared_ptr<PointVO> firstPoint(int type, const std::function<bool(int)> &idTest = {}) const;
    static void openPoint(const std::shared_ptr<PointVO> &point);
    bool openFirstPoint(int type, const std::function<bool(int)> &idTest = {}) const;
    // The map's host of the exhibit views.
    MapExhibitHost *exhibitHost() const;
    // Registers a new visitor in the user centre shown, who is then logged in.
    bool registerIn(XtglPanel *centre, const QString &account, const QString &nickname);
    // In the photo library's dialog, open at the pictures folder: opens the
    // picture's folder, one of the pictures folder's own, and picks it.
    bool pickFromLibrary(const QString &picture);

    QString publicAddress() const;
    QString webHost() const;

private:
    ManualAnimationDriver m_animations;
    QProcess m_server;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<ZodavIzarevOdu> m_app;
    FrameClock *m_routeClock = nullptr;
    QSize m_windowSize{540, 960};
    QString m_dataDir;
};

// QTRY_VERIFY and QTRY_COMPARE for screen tests: the harness waits, so that
// animations move meanwhile.
#define ZV_TRY_VERIFY(harness, expr)                                                              \
    QVERIFY2((harness).waitFor([&] { return bool(expr); }), "not reached in time: " #expr)
#define ZV_TRY_COMPARE(harness, actual, expected)                                                 \
    do {                                                                                          \
        (void)(harness).waitFor([&] { return (actual) == (expected); });                          \
        QCOMPARE(actual, expected);                                                               \
    } while (false)

// A screenshot of the window, which a screen reader must read without fault.
#define ZV_SHOOT(harness, name, ...)                                                                   \
    do {                                                                                          \
        const QStringList shotProblems = (harness).shootAndRead(name __VA_OPT__(, ) __VA_ARGS__);                            \
        QVERIFY2(shotProblems.isEmpty(), qPrintable(QString(name) + QStringLiteral(":\n  ")       \
                                                    + shotProblems.join(QStringLiteral("\n  ")))); \
    } while (false)
