// A bare Qt Quick app: one window showing one Image, the floor's texture
// file loaded as the app loads it. Prints its first frame's time.
#include "FirstFrame.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("picturePath"),
                                             QUrl::fromLocalFile(QStringLiteral(ZV_BARE_PICTURE)));
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 540; height: 960; visible: true
            Image {
                width: 540; height: 540
                source: picturePath
                asynchronous: true
                cache: false
            }
        })");
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window || window->contentItem()->childItems().isEmpty())
        return 1;
    zvbench::reportFirstFrame(window, window->contentItem()->childItems().first());
    return app.exec();
}
