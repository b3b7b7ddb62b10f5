#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Platform;
class QQuickItem;
class QQuickWindow;
class ZodavIzarevOdu;

// Boots the whole app offscreen against the sample server, which it starts on
// this test program's own addresses (web host on port 8090 of the public
// address). Taps go through the window; screenshots land in
// <build>/screenshots/<name>.png.
class AppHarness
{
public:
    AppHarness();
    ~AppHarness();

    // serverArgs go to the sample server (such as "--walk").
    bool start(const QStringList &serverArgs = {});

    ZodavIzarevOdu *app() const { return m_app.get(); }
    QQuickWindow *window() const;
    Platform *platform() const { return m_platform.get(); }

    QQuickItem *find(const QString &objectName) const;
    // Taps the centre of a visible item through the window.
    bool tap(QQuickItem *item);
    bool tap(const QString &objectName);
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);
    // Lets the scene settle (animations, pictures) for the given time.
    void settle(int ms = 600);
    QString saveScreenshot(const QString &name);

    QString publicAddress() const;
    QString webHost() const;

private:
    QProcess m_server;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<ZodavIzarevOdu> m_app;
    QString m_dataDir;
};
