#include "support/Pictures.h"
#include "support/TestEnvironment.h"
#include "support/WarningRecorder.h"
#include "view/menuView/CglxPanel.h"
#include "view/menuView/XxdPanel.h"
#include "view/menuView/YhssPanel.h"
#include "view/itemRender/YhssItemRender.h"
#include "view/SearchWebPage.h"
#include "view/VideoPlayerView.h"
#include "controll/event/YhssEvents.h"
#include "vo/RecordList.h"
#include "vo/xxd/XxdQiPaoVO.h"
#include "controll/GlobalController.h"
#include "view/itemRender/CglxCreateItemRender.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/CglxRouteItemItemRender.h"
#include "view/itemRender/CglxRouteItemRender.h"
#include "controll/event/GetCglxLineEvent.h"
#include "vo/CglxLineVO.h"
#include "vo/UserVO.h"
#include "tools/InstanceManager.h"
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
#include "vo/PointVO.h"
#include "view/itemRender/MenuBtnItemRender.h"
#include "view/MapLineMenu.h"
#include "view/MapRouteLayer.h"
#include "view/itemRender/MapPathPointItemRender.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "vo/PathPointVO.h"
#include "view/itemRender/RouteItemRender.h"
#include "vo/GameTaskVO.h"
#include "vo/RoutsItemVO.h"
#include "vo/RoutsVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"
#include "vo/xtgl/XtglBackVO.h"
#include "vo/xtgl/XtglGameTypeVO.h"

#include <QDir>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextDocument>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

namespace {

// Texts that come from the server, as they are or wrapped in markup that a
// rich-text item would render.
struct ServerText
{
    bool markup = false;
    QString operator()(const QString &text) const { return markup ? "<b>" + text + "</b>" : text; }
};

// A view object for each skin, built as the app builds it, its records
// filled with the server's texts.
using ViewFactory = std::function<QObject *(const ServerText &)>;

// A route as the routes replies give it.
std::shared_ptr<CglxLineVO> sampleLine(const ServerText &srv)
{
    const QJsonObject stop{{"id", 1001}, {"name", srv(QStringLiteral("地球的诞生"))}, {"type", 1}, {"praiseNum", 252}};
    return CglxLineVO::make(0, srv(QStringLiteral("最热门参观路线")), QJsonArray{stop, stop});
}

// One of the user's posts or comments, every text from the server.
HdsqGrupContentVO *sampleContent(const ServerText &srv)
{
    auto *record = new HdsqGrupContentVO;
    record->setTitle(srv(QStringLiteral("化石怎样形成")));
    record->setPostContent(srv(QStringLiteral("请教各位")));
    record->setPostDate(srv(QStringLiteral("2026-05-01 10:00:00")));
    record->setContent(srv(QStringLiteral("讲得很好")));
    record->setCreateTime(srv(QStringLiteral("2026-05-02 09:00:00")));
    return record;
}

const QHash<QString, ViewFactory> &viewFactories()
{
    static const QHash<QString, ViewFactory> factories = {
        {QStringLiteral("XtglPanelSkin"), [](const ServerText &) { return new XtglPanel; }},
        {QStringLiteral("CustomAlertSkin"), [](const ServerText &srv) {
             return new CustomAlert(AlertQueue::show(srv(QStringLiteral("提示\n第二行")), 1));
         }},
        {QStringLiteral("TopUiViewSkin"), [](const ServerText &) { return new TopUiView; }},
        // With one point placed and its bubble open.
        {QStringLiteral("MapViewSkin"), [](const ServerText &srv) {
             auto *map = new MapView(0);
             auto point = zv::makeRecord<PointVO>();
             point->setId(1);
             point->setTitle(srv(QStringLiteral("东北虎")));
             point->setType(1);
             point->setPointX(2048);
             point->setPointY(2048);
             // A packaged picture stands in for the server's.
             IM::self()->setResourceBaseUrl(QStringLiteral("qrc:/res/map/"));
             point->setIcon(QStringLiteral("point_1.svg"));
             map->points()->placeFloorPoints({point});
             IM::self()->setCurShowTip(1);
             return map;
         }},
        {QStringLiteral("MapGpuViewSkin"), [](const ServerText &) {
             auto *layer = new MapGpuView;
             layer->start();
             return layer;
         }},
        {QStringLiteral("MenuBtnItemRenderSkin"), [](const ServerText &) {
             auto *button = new MenuBtnItemRender;
             button->setBtnName(QStringLiteral("cgls"));
             button->setTitle(QStringLiteral("参观路线"));
             return button;
         }},
        {QStringLiteral("MySelfEffectItemRenderSkin"), [](const ServerText &) { return new MySelfEffectItemRender; }},
        {QStringLiteral("MapRouteLayerSkin"), [](const ServerText &) { return new MapRouteLayer; }},
        {QStringLiteral("MapLineMenuSkin"), [](const ServerText &srv) {
             auto *menu = new MapLineMenu;
             auto stop = zv::makeRecord<PathPointVO>();
             stop->setPointName(srv(QStringLiteral("恐龙展厅")));
             menu->setStops({stop, stop});
             menu->setShown(true);
             return menu;
         }},
        {QStringLiteral("MapPathPointItemRenderSkin"), [](const ServerText &srv) {
             auto *row = new MapPathPointItemRender;
             auto stop = zv::makeRecord<PathPointVO>();
             stop->setPointName(srv(QStringLiteral("恐龙展厅")));
             row->setPoint(stop);
             row->setIsFirst(true);
             return row;
         }},
        {QStringLiteral("XxdPanelSkin"), [](const ServerText &srv) {
             auto *panel = new XxdPanel;
             auto sheet = zv::makeRecord<XxdQiPaoVO>();
             sheet->setName(srv(QStringLiteral("恐龙学习单")));
             IM::self()->setXxdStudyArr(RecordList::of(std::vector{sheet, sheet}));
             BusEvent ok(GlobalController::XXD_GET_STUDY_LIST_OK);
             ok.dispatch();
             panel->setAllShown(true);
             panel->setRankShown(true);
             return panel;
         }},
        {QStringLiteral("CglxPanelSkin"), [](const ServerText &srv) {
             auto *panel = new CglxPanel;
             if (srv.markup) {
                 GetCglxLineEvent answer(GetCglxLineEvent::GET_PARISE_LINE_OK, {sampleLine(srv)});
                 answer.dispatch();
             }
             return panel;
         }},
        {QStringLiteral("CglxRouteItemRenderSkin"), [](const ServerText &srv) {
             return new CglxRouteItemRender(sampleLine(srv));
         }},
        {QStringLiteral("CglxRouteItemItemRenderSkin"), [](const ServerText &srv) {
             auto *line = new CglxRouteItemItemRender;
             line->setPName(srv(QStringLiteral("地球的诞生")));
             line->setPraise(252);
             return line;
         }},
        {QStringLiteral("YhssPanelSkin"), [](const ServerText &srv) {
             auto *panel = new YhssPanel;
             auto hit = zv::makeRecord<SearchItemVO>();
             hit->setPointTitle(srv(QStringLiteral("霸王龙")));
             hit->setLatinName(srv(QStringLiteral("Tyrannosaurus rex")));
             ShowYhssDetailEvent open(hit);
             open.dispatch();
             panel->relatedItem(0)->setPoint(hit);
             panel->relatedItem(0)->setShown(true);
             panel->bigItem()->setPoint(hit);
             return panel;
         }},
        {QStringLiteral("YhssItemRenderSkin"), [](const ServerText &srv) {
             auto *tile = new YhssItemRender;
             auto hit = zv::makeRecord<SearchItemVO>();
             hit->setPointTitle(srv(QStringLiteral("三角龙")));
             hit->setLatinName(srv(QStringLiteral("Triceratops horridus")));
             tile->setPoint(hit);
             return tile;
         }},
        {QStringLiteral("YhssBigItemRenderSkin"), [](const ServerText &srv) {
             auto *tile = new YhssBigItemRender;
             auto hit = zv::makeRecord<SearchItemVO>();
             hit->setPointTitle(srv(QStringLiteral("三角龙")));
             tile->setPoint(hit);
             return tile;
         }},
        {QStringLiteral("SearchWebPageSkin"), [](const ServerText &) { return new SearchWebPage; }},
        {QStringLiteral("VideoPlayerViewSkin"), [](const ServerText &srv) {
             auto *player = new VideoPlayerView;
             player->setVideoTitle(srv(QStringLiteral("东北虎")));
             return player;
         }},
        {QStringLiteral("CglxKeyItemRenderSkin"), [](const ServerText &srv) {
             auto hit = zv::makeRecord<SearchItemVO>();
             hit->setPointTitle(srv(QStringLiteral("霸王龙")));
             return new CglxKeyItemRender(hit);
         }},
        {QStringLiteral("RouteItemRenderSkin"), [](const ServerText &srv) {
             auto route = zv::makeRecord<RoutsVO>();
             route->setTitle(srv(QStringLiteral("我的路线1")));
             route->setCreateDate(srv(QStringLiteral("2026-05-01")));
             auto stop = zv::makeRecord<RoutsItemVO>();
             stop->setName(srv(QStringLiteral("地球的诞生")));
             route->list()->append(stop);
             route->list()->append(stop);
             return new RouteItemRender(route);
         }},
        {QStringLiteral("XtglBackItemRenderSkin"), [](const ServerText &srv) -> QObject * {
             auto *tour = new XtglBackVO;
             tour->setName(srv(QStringLiteral("恐龙厅")));
             tour->setTime(srv(QStringLiteral("10:20")));
             tour->setType(srv(QStringLiteral("标本")));
             return tour;
         }},
        {QStringLiteral("XtglQuestItemRenderSkin"), [](const ServerText &srv) -> QObject * { return sampleContent(srv); }},
        {QStringLiteral("XtglPinLunItemRenderSkin"), [](const ServerText &srv) -> QObject * { return sampleContent(srv); }},
        {QStringLiteral("XtglGameTypeItemRenderSkin"), [](const ServerText &srv) -> QObject * {
             auto *type = new XtglGameTypeVO;
             type->setTitle(srv(QStringLiteral("恐龙寻宝")));
             return type;
         }},
        {QStringLiteral("XtglGameItemRenderSkin"), [](const ServerText &srv) -> QObject * {
             auto *result = new GameTaskVO;
             result->setTitle(srv(QStringLiteral("找到霸王龙")));
             result->setUsedTime(QStringLiteral("1分1秒"));
             result->setChampion(QStringLiteral("59秒"));
             result->setCompleteDate(srv(QStringLiteral("2026-05-01 10:00:00")));
             return result;
         }},
        {QStringLiteral("CglxCreateItemRenderSkin"), [](const ServerText &srv) {
             auto hit = zv::makeRecord<SearchItemVO>();
             hit->setPointTitle(srv(QStringLiteral("霸王龙")));
             return new CglxCreateItemRender(nullptr, hit);
         }},
    };
    return factories;
}

// Items under root that would render markup in their text: a text item whose
// effective format is not plain while its text holds markup.
void collectRichText(QQuickItem *item, QStringList &found)
{
    for (QQuickItem *child : item->childItems())
        collectRichText(child, found);
    const QVariant format = item->property("textFormat");
    const QString text = item->property("text").toString();
    if (!format.isValid() || !text.contains(QLatin1String("<b>")))
        return;
    const int kind = format.toInt();
    if (kind == Qt::PlainText || (kind == Qt::AutoText && !Qt::mightBeRichText(text)))
        return;
    found << QStringLiteral("%1 \"%2\" (format %3): %4")
                 .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName())
                 .arg(kind)
                 .arg(text);
}

QStringList richTextItems(QQuickItem *root)
{
    QStringList found;
    collectRichText(root, found);
    return found;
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
            view = factory(ServerText{});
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

    // Every text from the server is shown as plain text, placeholders
    // included: each skin is shown with records, and a logged-in user, whose
    // texts hold markup, and no item may render it.
    void serverTextStaysPlain_data() { everySkinLoadsCleanly_data(); }
    void serverTextStaysPlain()
    {
        QFETCH(QString, skin);
        const ServerText srv{true};
        auto user = zv::makeRecord<UserVO>();
        user->setUid(7);
        user->setAccount(srv(QStringLiteral("visitor_01")));
        user->setNickname(srv(QStringLiteral("博物馆之友")));
        user->setMail(srv(QStringLiteral("friend@museum.example.cn")));
        user->setMobile(srv(QStringLiteral("13800138000")));
        IM::self()->setUserVO(user);
        IM::self()->setShowXtgl_editUserinfo(true);

        QQmlEngine engine;
        QQuickWindow window;
        window.resize(540, 960);
        SkinHost::instance().setEngine(&engine);
        QObject *view = viewFactories().value(skin)(srv);
        QQuickItem *item = SkinHost::instance().present(view, window.contentItem(), skin);
        QVERIFY2(item, qPrintable(skin + " did not load"));
        const QStringList rich = richTextItems(item);
        SkinHost::instance().dismiss(view);
        if (!qobject_cast<CustomAlert *>(view))
            delete view;
        AlertQueue::instance().clear();
        SkinHost::instance().reset();
        QVERIFY2(rich.isEmpty(), qPrintable(rich.join('\n')));
    }
};

QTEST_MAIN(SkinsTest)
#include "tst_skins.moc"
