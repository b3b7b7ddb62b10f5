#include "AppConfig.h"
#include "support/AppHarness.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/JinPinGuanCangView.h"
#include "view/SearchWebPage.h"
#include "vo/JpListVO.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QDir>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <memory>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

namespace {

// A window showing the skin of one view object (made before the window, so
// that it outlives its skin).
struct SkinWindow
{
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QObject> made;
    QString error;

    explicit SkinWindow(const QSize &size)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(size);
        window.show();
    }
    // The skin under parent, or under the window's content.
    QQuickItem *show(const QString &skinName, QObject *view, QQuickItem *parent = nullptr)
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Zodav/%1.qml").arg(skinName)));
        made.reset(component.createWithInitialProperties({{QStringLiteral("view"), QVariant::fromValue(view)}}));
        auto *skin = qobject_cast<QQuickItem *>(made.get());
        if (!skin) {
            error = component.errorString();
            return nullptr;
        }
        skin->setParentItem(parent ? parent : window.contentItem());
        return skin;
    }
};

} // namespace

// The search engine's web page in a real web view, under an X server: it
// opens the sample server's result page at the address asked for, the query
// encoded, and the page shows the query whole; the exhibit view's web stage
// opens it once its container has shown and closes it as it goes.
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
        SearchWebPage page;
        SkinWindow shown(QSize(540, 800));
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QQuickItem *skin = shown.show(QStringLiteral("SearchWebPageSkin"), &page);
        QVERIFY2(skin, qPrintable(shown.error));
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

    void exhibitWebStage()
    {
        zvtest::resetApp();
        AppConfig::current().searchHost = m_server.webHost();
        IM *im = IM::self();
        auto exhibit = zv::makeRecord<JpListVO>();
        exhibit->setEid(5001);
        exhibit->setName(QStringLiteral("猛犸象 & 披毛犀"));
        im->setCurYhssThumVO(exhibit);
        im->setCurJpSelIndex(JinPinGuanCangView::STAGE_PAGE);

        JinPinGuanCangView view;
        view.setIsSHowXq(true);
        view.setIsBiaoBen(true);
        view.start();
        SkinWindow shown(QSize(540, 960));
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        // The design stage, 1080 units wide, at half scale.
        im->setStageScale(0.5);
        QQuickItem stage(shown.window.contentItem());
        stage.setSize(QSizeF(1080, 1920));
        stage.setTransformOrigin(QQuickItem::TopLeft);
        stage.setScale(0.5);
        QQuickItem *skin = shown.show(QStringLiteral("JinPinGuanCangViewSkin"), &view, &stage);
        QVERIFY2(skin, qPrintable(shown.error));
        const auto webView = [&] { return skin->findChild<QQuickItem *>(QStringLiteral("webView")); };

        view.webSearchHandler();
        QCOMPARE(im->curJpSelIndex(), JinPinGuanCangView::STAGE_WEB);
        // Not before the container's show effect has ended.
        QVERIFY(!view.webViewOpen());
        QVERIFY(!webView());
        const QString expected = QStringLiteral("http://") + m_server.webHost()
                                 + QStringLiteral("/s?wd=%E7%8C%9B%E7%8A%B8%E8%B1%A1%20%26%20%E6%8A%AB%E6%AF%9B%E7%8A%80");
        m_server.animations().run(300);
        QVERIFY(view.webViewOpen());
        QCOMPARE(view.webAddress().toString(QUrl::FullyEncoded), expected);
        QQuickItem *web = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            web = webView();
            return web && !web->property("loading").toBool() && web->property("title").toString() == exhibit->name();
        }, 30000));
        QCOMPARE(web->property("url").toUrl().toString(QUrl::FullyEncoded), expected);
        QVERIFY(web->isVisible() && web->width() > 0 && web->height() > 0);
        // Laid out in the window's pixels, not shrunk with the stage.
        QCOMPARE(web->property("zoomFactor").toReal(), 2.0);
        const QString dir = QStringLiteral(ZV_BUILD_DIR) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        QVERIFY(QTest::qWaitFor([&] { return shown.window.grabWindow().save(dir + QStringLiteral("/exhibits_web.png")); }, 5000));

        // Back to the page: the web view goes as the container starts to hide.
        view.pageHandler();
        QVERIFY(!view.webViewOpen());
        QVERIFY(QTest::qWaitFor([&] { return !webView(); }, 5000));
        m_server.animations().run(300);
        QVERIFY(!view.webViewOpen());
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
