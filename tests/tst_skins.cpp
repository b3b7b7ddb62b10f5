#include "support/TestEnvironment.h"
#include "view/CustomAlert.h"
#include "view/SkinHost.h"

#include <QDir>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

namespace {

QStringList g_warnings;

void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << message;
}

// A view object for each skin, built as the app builds it.
using ViewFactory = std::function<QObject *()>;
const QHash<QString, ViewFactory> &viewFactories()
{
    static const QHash<QString, ViewFactory> factories = {
        {QStringLiteral("CustomAlertSkin"), [] { return CustomAlert::show(QStringLiteral("提示\n第二行"), 1); }},
    };
    return factories;
}

} // namespace

// Loads every skin of the module offscreen with its view object and fails on
// any QML warning.
class SkinsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { zvtest::resetApp(); }

    void everySkinLoadsCleanly_data()
    {
        QTest::addColumn<QString>("skin");
        const QStringList files = QDir(QStringLiteral(":/Zodav")).entryList({QStringLiteral("*Skin.qml")});
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file.chopped(4);
    }
    void everySkinLoadsCleanly()
    {
        QFETCH(QString, skin);
        const auto factory = viewFactories().value(skin);
        QVERIFY2(factory, qPrintable("no view object for " + skin + ": add one to tst_skins.cpp"));

        QQmlEngine engine;
        QQuickWindow window;
        window.resize(540, 960);
        SkinHost::instance().setEngine(&engine);
        g_warnings.clear();
        const auto previous = qInstallMessageHandler(recordWarnings);
        QObject *view = factory();
        QQuickItem *item = SkinHost::instance().present(view, window.contentItem(), skin);
        window.show();
        QTest::qWait(50);
        qInstallMessageHandler(previous);
        QVERIFY2(item, qPrintable(skin + " did not load"));
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
        SkinHost::instance().dismiss(view);
        if (!qobject_cast<CustomAlert *>(view))
            delete view;
        AlertStack::instance().clear();
        SkinHost::instance().reset();
    }
};

QTEST_MAIN(SkinsTest)
#include "tst_skins.moc"
