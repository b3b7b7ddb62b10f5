#include "support/Pictures.h"
#include "support/TestEnvironment.h"
#include "support/WarningRecorder.h"
#include "view/menuView/CglxPanel.h"
#include "view/itemRender/CglxCreateItemRender.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/CglxRouteItemItemRender.h"
#include "view/itemRender/CglxRouteItemRender.h"
#include "vo/CglxLineVO.h"
#include "vo/SearchItemVO.h"
#include <QJsonArray>
#include <QJsonObject>
#include "tools/AlertQueue.h"
#include "view/CustomAlert.h"
#include "view/SkinHost.h"
#include "view/menuView/XtglPanel.h"
#include "view/TopUiView.h"
#include "view/MapGpuView.h"
#include "view/MapView.h"
#include "view/itemRender/MapPointItemRender.h"
#include "vo/PointVO.h"
#include "view/itemRender/MenuBtnItemRender.h"
#include "view/MapLineMenu.h"
#include "view/MapRouteLayer.h"
#include "view/itemRender/MapPathPointItemRender.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "vo/PathPointVO.h"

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

// A view object for each skin, built as the app builds it.
using ViewFactory = std::function<QObject *()>;
const QHash<QString, ViewFactory> &viewFactories()
{
    static const QHash<QString, ViewFactory> factories = {
        {QStringLiteral("XtglPanelSkin"), [] { return new XtglPanel; }},
        {QStringLiteral("CustomAlertSkin"), [] { return new CustomAlert(AlertQueue::show(QStringLiteral("提示\n第二行"), 1)); }},
        {QStringLiteral("TopUiViewSkin"), [] { return new TopUiView; }},
        {QStringLiteral("MapViewSkin"), [] { return new MapView(0); }},
        {QStringLiteral("MapGpuViewSkin"), [] {
             auto *layer = new MapGpuView;
             layer->start();
             return layer;
         }},
        {QStringLiteral("MapPointItemRenderSkin"), [] {
             auto *marker = new MapPointItemRender;
             auto point = zv::makeRecord<PointVO>();
             point->setId(1);
             point->setTitle(QStringLiteral("东北虎"));
             point->setType(1);
             point->setPointX(100);
             point->setPointY(200);
             marker->setPointInfo(point);
             marker->setOnLayer(true);
             return marker;
         }},
        {QStringLiteral("MenuBtnItemRenderSkin"), [] {
             auto *button = new MenuBtnItemRender;
             button->setBtnName(QStringLiteral("cgls"));
             button->setTitle(QStringLiteral("参观路线"));
             return button;
         }},
        {QStringLiteral("MySelfEffectItemRenderSkin"), [] { return new MySelfEffectItemRender; }},
        {QStringLiteral("MapRouteLayerSkin"), [] { return new MapRouteLayer; }},
        {QStringLiteral("MapLineMenuSkin"), [] {
             auto *menu = new MapLineMenu;
             auto stop = zv::makeRecord<PathPointVO>();
             stop->setPointName(QStringLiteral("恐龙展厅"));
             menu->setStops({stop, stop});
             menu->setShown(true);
             return menu;
         }},
        {QStringLiteral("MapPathPointItemRenderSkin"), [] {
             auto *row = new MapPathPointItemRender;
             auto stop = zv::makeRecord<PathPointVO>();
             stop->setPointName(QStringLiteral("恐龙展厅"));
             row->setPoint(stop);
             row->setIsFirst(true);
             return row;
         }},
        {QStringLiteral("CglxPanelSkin"), [] { return new CglxPanel; }},
        {QStringLiteral("CglxRouteItemRenderSkin"), [] {
             const QJsonObject stop{{"id", 1001}, {"name", "地球的诞生"}, {"type", 1}, {"praiseNum", 252}};
             return new CglxRouteItemRender(CglxLineVO::make(0, "最热门参观路线", QJsonArray{stop, stop}));
         }},
        {QStringLiteral("CglxRouteItemItemRenderSkin"), [] {
             auto *line = new CglxRouteItemItemRender;
             line->setPName(QStringLiteral("地球的诞生"));
             line->setPraise(252);
             return line;
         }},
        {QStringLiteral("CglxKeyItemRenderSkin"), [] {
             auto hit = zv::makeRecord<SearchItemVO>();
             hit->setPointTitle(QStringLiteral("霸王龙"));
             return new CglxKeyItemRender(hit);
         }},
        {QStringLiteral("CglxCreateItemRenderSkin"), [] {
             auto hit = zv::makeRecord<SearchItemVO>();
             hit->setPointTitle(QStringLiteral("霸王龙"));
             return new CglxCreateItemRender(nullptr, hit);
         }},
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
        QObject *view = nullptr;
        QQuickItem *item = nullptr;
        QStringList warnings;
        {
            WarningRecorder recorder;
            view = factory();
            item = SkinHost::instance().present(view, window.contentItem(), skin);
            window.show();
            // Shown, its pictures in (or failed) and drawn once.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(QTest::qWaitFor([&] { return zvtest::loadingPictures(window.contentItem()).isEmpty(); }));
            (void)window.grabWindow();
            warnings = recorder.warnings();
        }
        QVERIFY2(item, qPrintable(skin + " did not load"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        SkinHost::instance().dismiss(view);
        if (!qobject_cast<CustomAlert *>(view))
            delete view;
        AlertQueue::instance().clear();
        SkinHost::instance().reset();
    }
};

QTEST_MAIN(SkinsTest)
#include "tst_skins.moc"
