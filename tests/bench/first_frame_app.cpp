// The app as main.cpp starts it, with test paths (nothing of a real user's
// is read) and the addresses of the bench's sample server. Prints its first
// frame's time.
#include "AppConfig.h"
#include "FirstFrame.h"
#include "ZodavIzarevOdu.h"
#include "platform/Platform.h"
#include "view/SkinHost.h"

#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QStandardPaths>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    AppConfig config;
    QString error;
    if (!AppConfig::fromArguments(QCoreApplication::arguments(), &config, &error))
        return 2;
    auto platform = ZodavIzarevOdu::devicePlatform();
    ZodavIzarevOdu application(config, platform.get());
    application.preinitializeHandler();
    if (!application.createScreens())
        return 1;
    QQuickItem *picture = SkinHost::findItem(application.window()->contentItem(), QStringLiteral("mapImg"));
    if (!picture)
        return 1;
    zvbench::reportFirstFrame(application.window(), picture);
    application.creationCompleteHandler();
    return app.exec();
}
