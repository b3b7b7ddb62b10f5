/*
 * Starts the program: chooses the media back-end, reads the configuration from the arguments and
 * runs the application until its event loop ends.
 */
#include "AppConfig.h"
#include "ZodavIzarevOdu.h"
#include "platform/DeviceServices.h"
#include "platform/Platform.h"

#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

int main(int argc, char *argv[])
{
    chooseMediaBackend();
    // The search's web page: the engine shares the scene's graphics context.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zodavizarevodu"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZV_APP_VERSION));

    AppConfig config;
    QString error;
    if (!AppConfig::fromArguments(QCoreApplication::arguments(), &config, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        // Usage text ends the program with 0, any other argument error with 2.
        return error.startsWith(QLatin1String("Usage")) ? 0 : 2;
    }

    // Declared before the application object, which gets a raw pointer to it, and so destroyed
    // after it.
    auto platform = ZodavIzarevOdu::devicePlatform();
    ZodavIzarevOdu application(config, platform.get());
    if (!application.start())
        return 1;
    return app.exec();
}
