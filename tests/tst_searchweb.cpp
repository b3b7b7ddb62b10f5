#include "AppConfig.h"
#include "support/AppHarness.h"
#include "view/SearchWebPage.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <memory>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// The search engine's web page in a real web view, under an X server: it
// opens the sample server's result page at the address asked for, the query
// encoded, and the page shows the query whole.
class SearchWebTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.startServer()); }

    void opensTheResultPage()
    {
        AppConfig::current().searchHost = m_server.webHost();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQuickWindow window;
        window.resize(540, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        SearchWebPage page;
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Zodav/SearchWebPageSkin.qml")));
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("view"), QVariant::fromValue(&page)}}));
        auto *skin = qobject_cast<QQuickItem *>(made.get());
        QVERIFY2(skin, qPrintable(component.errorString()));
        skin->setParentItem(window.contentItem());
        skin->setSize(QSizeF(540, 800));

        page.open(QStringLiteral("霸王龙&蛋 #1"));
        const QString expected = QStringLiteral("http://") + m_server.webHost()
                                 + QStringLiteral("/s?wd=%E9%9C%B8%E7%8E%8B%E9%BE%99%26%E8%9B%8B%20%231");
        QCOMPARE(page.url().toString(QUrl::FullyEncoded), expected);
        QQuickItem *web = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            web = skin->findChild<QQuickItem *>(QStringLiteral("webView"));
            return web && !web->property("loading").toBool()
                   && web->property("title").toString() == QStringLiteral("霸王龙&蛋 #1");
        }, 30000));
        QCOMPARE(web->property("url").toUrl().toString(QUrl::FullyEncoded), expected);

        page.close();
        QVERIFY(QTest::qWaitFor([&] { return !skin->findChild<QQuickItem *>(QStringLiteral("webView")); }, 5000));
    }
};

int main(int argc, char *argv[])
{
    // Chromium refuses its sandbox as root; off for this test alone, never in the app.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    SearchWebTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchweb.moc"
