/*
 * Loads each *Skin.qml of the module with a view object made for it and checks it twice: with
 * plain sample texts it must load and draw without a QML warning, and with texts wrapped in markup
 * no item may render that markup. The skin names come from the module's resources; viewFactories()
 * turns a name into a view object, filling records and the shared IM state and sending events on
 * the way. SkinHost then puts the skin under a window. IM, SkinHost and AlertQueue are shared
 * between tests, so a test ends by clearing the last two, and init() resets the app.
 */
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
#include "view/itemRender/hdsq/HdsqGroupItemRender.h"
#include "view/itemRender/hdsq/HdsqPostEntry.h"
#include "view/menuView/HdsqPanel.h"
#include "vo/hdsq/HdsqGroupVO.h"
#include "vo/hdsq/HdsqGroupContentReplyVO.h"
#include "view/itemRender/hdsq/HdsqReplyItemRender.h"
#include "vo/hdsq/HdsqSubjectVO.h"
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
#include "view/JinPinGuanCangView.h"
#include "view/KanXueViewPanel.h"
#include "view/itemRender/PicItemRender.h"
#include "view/itemRender/jp/JpItemRender.h"
#include "view/itemRender/jp/JpPIcItemRender.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"

#include "controll/event/xbyx/GetXbyxTaskListByTypeEvent.h"
#include "view/menuView/XbyxPanel.h"
#include <QDir>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include "commands/GetYycxListCommand.h"
#include "view/itemRender/yycx/YycxListItemRender.h"
#include "view/itemRender/yycx/YycxMapItemRender.h"
#include "view/menuView/YycxDetailPanel.h"
#include "view/menuView/YycxPanel.h"
#include "vo/YycxVO.h"
#include <QTest>
#include <QTextDocument>
#include <functional>
#include <memory>

// Refers to the module's statically linked plugin, so that the linker keeps it and the module is
// registered before an engine asks for a skin.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

namespace {

// Texts that come from the server, as they are or wrapped in markup that a
// rich-text item would render.
struct ServerText
{
    // Off, a text passes through as it is; on, 三角龙 becomes <b>三角龙</b>. collectRichText() searches
    // for this very <b>, so the tag must be changed in both places together.
    bool markup = false;
    QString operator()(const QString &text) const { return markup ? "<b>" + text + "</b>" : text; }
};

// A film and a booking as the booking list replies give them.
QJsonArray sampleBookings(const ServerText &srv)
{
    // The keys are those of a booking reply, as the records are made from this array by
    // GetYycxListCommand and not by setters. The date and the begin time stay without markup in
    // both modes.
    return {QJsonObject{{"id", 3}, {"name", srv(QStringLiteral("恐龙的黄昏"))}, {"bookDate", "2026-05-01"},
                        {"beginTime", "10:00"}, {"bookCode", srv(QStringLiteral("12345678"))}, {"bookNum", 2}}};
}
std::shared_ptr<YycxVO> sampleFilm(const ServerText &srv)
{
    // The same film as in sampleBookings(), by name and begin time, but built directly as a record
    // for the skins that show one current film.
    auto film = zv::makeRecord<YycxVO>();
    film->setName(srv(QStringLiteral("恐龙的黄昏")));
    film->setPlayTime(srv(QStringLiteral("片长25分钟")));
    film->setAddress(srv(QStringLiteral("2楼恐龙世界")));
    film->setIntroduction(srv(QStringLiteral("白垩纪末期")));
    film->setBeginTime(QStringLiteral("10:00"));
    return film;
}

// A view object for each skin, built as the app builds it, its records
// filled with the server's texts.
using ViewFactory = std::function<QObject *(const ServerText &)>;

// A route as the routes replies give it.
std::shared_ptr<CglxLineVO> sampleLine(const ServerText &srv)
{
    const QJsonObject stop{{"id", 1001}, {"name", srv(QStringLiteral("地球的诞生"))}, {"type", 1}, {"praiseNum", 252}};
    // The same stop twice gives the route two entries, enough for a list with more than one row.
    return CglxLineVO::make(0, srv(QStringLiteral("最热门参观路线")), QJsonArray{stop, stop});
}

// One of the user's posts or comments, every text from the server.
HdsqGrupContentVO *sampleContent(const ServerText &srv)
{
    // A plain pointer, unlike the other samples, because the record itself serves as the skin's
    // view object and the test deletes it like any other view. It carries both the post's and the
    // comment's fields, so one record suits both skins that use it.
    auto *record = new HdsqGrupContentVO;
    record->setTitle(srv(QStringLiteral("化石怎样形成")));
    record->setPostContent(srv(QStringLiteral("请教各位")));
    record->setPostDate(srv(QStringLiteral("2026-05-01 10:00:00")));
    record->setContent(srv(QStringLiteral("讲得很好")));
    record->setCreateTime(srv(QStringLiteral("2026-05-02 09:00:00")));
    return record;
}

// A community post, every text from the server, with pictures.
std::shared_ptr<HdsqGrupContentVO> samplePost(const ServerText &srv)
{
    auto post = zv::makeRecord<HdsqGrupContentVO>();
    post->setId(3);
    post->setTitle(srv(QStringLiteral("始祖鸟算鸟吗")));
    post->setPostContent(srv(QStringLiteral("请专家解答")));
    post->setPostUserName(srv(QStringLiteral("好奇宝宝")));
    post->setPostDate(srv(QStringLiteral("2026-05-01 10:00:00")));
    post->setIsHot(1);
    post->setIsEssence(1);
    // Packaged pictures stand in for the server's.
    IM::self()->setResourceBaseUrl(QStringLiteral("qrc:/res/"));
    // Relative paths, meant against the resource base set just before, so map/point_1.svg is
    // looked for as qrc:/res/map/point_1.svg. The base is shared state and stays changed until
    // init() resets it for the next row.
    post->setPics({QStringLiteral("map/point_1.svg"), QStringLiteral("map/point_2.svg")});
    return post;
}

// The caller chooses the correct mark, so that a list can hold a marked reply beside an unmarked
// one. Like samplePost(), this also changes the shared resource base, because the picture path is
// relative to it.
std::shared_ptr<HdsqGroupContentReplyVO> sampleReply(const ServerText &srv, int correct)
{
    auto reply = zv::makeRecord<HdsqGroupContentReplyVO>();
    reply->setUserName(srv(QStringLiteral("李化石")));
    reply->setReplyContent(srv(QStringLiteral("始祖鸟是一种早期的鸟类")));
    reply->setReplyDate(srv(QStringLiteral("2026-05-02 09:00:00")));
    reply->setIsCorrect(correct);
    IM::self()->setResourceBaseUrl(QStringLiteral("qrc:/res/"));
    reply->setPics({QStringLiteral("map/point_3.svg")});
    return reply;
}

// Maps a skin's file name without .qml to the function that makes its view object. The table is
// built once, but a factory runs anew for each test row and may write to IM or send events, so it
// counts on the reset in init(). A new skin needs an entry here, or everySkinLoadsCleanly() fails
// for it. What a factory returns is deleted by the test, except for a CustomAlert.
const QHash<QString, ViewFactory> &viewFactories()
{
    static const QHash<QString, ViewFactory> factories = {
        {QStringLiteral("XtglPanelSkin"), [](const ServerText &) { return new XtglPanel; }},
        {QStringLiteral("CustomAlertSkin"), [](const ServerText &srv) {
             // The alert is entered in the queue first, and the view is made from what show()
             // returns. The text has a line break so that the skin is also tried with two lines.
             // The tests clear the queue afterwards and do not delete this view themselves.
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
             // The point is placed before the bubble is asked for, and the 1 passed to
             // setCurShowTip() is the id given to the point above; the two have to stay equal for
             // the bubble to have a point.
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
             // The name and the title are the app's own words and not server texts, so they go in
             // without srv.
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
             // One record stands for both stops. The menu is also set to shown, so the skin is
             // tried with its list open.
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
             // The sheets are stored before the event goes out, because the event carries no data
             // and only tells that the list is there. The panel is made before both, so that it
             // exists to hear the event.
             IM::self()->setXxdStudyArr(RecordList::of(std::vector{sheet, sheet}));
             BusEvent ok(GlobalController::XXD_GET_STUDY_LIST_OK);
             ok.dispatch();
             panel->setAllShown(true);
             panel->setRankShown(true);
             return panel;
         }},
        {QStringLiteral("JinPinGuanCangViewSkin"), [](const ServerText &srv) {
             IM::self()->setResourceBaseUrl(QStringLiteral("qrc:/res/map/"));
             auto header = zv::makeRecord<JpVO>();
             header->setTitle(srv(QStringLiteral("古鱼类")));
             header->setIntroduce(srv(QStringLiteral("精品典藏")));
             header->setPic(QStringLiteral("point_8.svg"));
             header->setPoint(zv::makeRecord<PointVO>());
             IM::self()->setJpVO(header);
             auto exhibit = zv::makeRecord<JpListVO>();
             exhibit->setName(srv(QStringLiteral("中华龙鸟")));
             exhibit->setSummary(srv(QStringLiteral("展品介绍")));
             exhibit->setAge(srv(QStringLiteral("白垩纪")));
             exhibit->setIcon(QStringLiteral("point_1.svg"));
             exhibit->setPicList({QStringLiteral("point_1.svg")});
             // The listed exhibit and the selected one are the same record, since records are
             // compared by identity and not by their fields. All of this state is in place before
             // the view is made, so the view finds it from its first moment.
             IM::self()->setCurJpList(RecordList::of(std::vector{exhibit}));
             IM::self()->setCurSelJpListVO(exhibit);
             IM::self()->setCurJpSelIndex(2);
             return new JinPinGuanCangView;
         }},
        {QStringLiteral("KanXueViewPanelSkin"), [](const ServerText &srv) {
             IM::self()->setResourceBaseUrl(QStringLiteral("qrc:/res/map/"));
             // Here the content goes into the panel's own properties and not into IM; only the
             // resource base is shared state. The picture names are bare file names because that
             // base already ends in map/.
             auto *panel = new KanXueViewPanel;
             auto point = zv::makeRecord<PointVO>();
             point->setTitle(srv(QStringLiteral("霸王龙")));
             panel->setPointVO(point);
             panel->setXuePic_1(QStringLiteral("point_0_0.svg"));
             panel->setVideoTitle(srv(QStringLiteral("霸王龙")));
             panel->setPicArr({QStringLiteral("point_0_1.svg")});
             panel->setXueShown(true);
             return panel;
         }},
        {QStringLiteral("JpItemRenderSkin"), [](const ServerText &srv) {
             IM::self()->setResourceBaseUrl(QStringLiteral("qrc:/res/map/"));
             auto exhibit = zv::makeRecord<JpListVO>();
             exhibit->setName(srv(QStringLiteral("中华龙鸟")));
             exhibit->setIcon(QStringLiteral("point_1.svg"));
             return new JpItemRender(exhibit);
         }},
        {QStringLiteral("JpPIcItemRenderSkin"), [](const ServerText &) {
             // This view takes a complete address, so no resource base has to be set, unlike for
             // the skins that get a relative picture name.
             return new JpPIcItemRender(QStringLiteral("qrc:/res/map/point_1.svg"));
         }},
        {QStringLiteral("PicItemRenderSkin"), [](const ServerText &) {
             return new PicItemRender(QStringLiteral("qrc:/res/map/point_1.svg"), false);
         }},
        {QStringLiteral("CglxPanelSkin"), [](const ServerText &srv) {
             auto *panel = new CglxPanel;
             // The two tests see different states of this panel: with plain texts no answer is
             // sent and the skin loads as it is before the routes arrive, while with markup one
             // route is delivered, so that its texts are there to be checked.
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
             // The event opens the detail for the hit, and the panel has to exist by then to
             // receive it. The first related tile and the big tile are then filled by hand with
             // the same hit, so their texts are checked as well.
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
             // A title is all it gets; no film is opened, so the test needs neither a file nor a
             // server.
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
             // The route's list already exists in a new record, so stops are appended to it and no
             // list is assigned. The same stop goes in twice to give the route two entries.
             route->list()->append(stop);
             route->list()->append(stop);
             return new RouteItemRender(route);
         }},
        {QStringLiteral("XtglBackItemRenderSkin"), [](const ServerText &srv) -> QObject * {
             // The record is itself the view object, with no render class between it and the skin.
             // That is why it is made with plain new and not with makeRecord(): the test deletes
             // the view directly, and a shared holder would delete it again.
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
        // Themes and tasks listed, a task's detail open, a game running.
        {QStringLiteral("XbyxPanelSkin"), [](const ServerText &srv) {
             IM *im = IM::self();
             auto task = zv::makeRecord<GameTaskVO>();
             task->setId(13);
             task->setTitle(srv(QStringLiteral("谁偷了恐龙蛋")));
             task->setPrompt(srv(QStringLiteral("它在孵蛋")));
             task->setDescription(srv(QStringLiteral("找到它的骨骼模型")));
             task->setStatus(1);
             // The begin id equals the task's own id, 13, and the begin time becomes a number
             // instead of the NaN it starts as, so that a game counts as running. This is set
             // before the panel is made.
             im->setCurXbyxBeginId(13);
             im->setCurXbyxBeginTime(0);
             im->setCurXbyxBeginTaskVO(task);
             auto *panel = new XbyxPanel;
             BusEvent themes(GlobalController::GET_XBYX_TYPE_Ok,
                             QJsonArray{QJsonObject{{"id", 1}, {"title", srv(QStringLiteral("恐龙寻宝"))}}});
             themes.dispatch();
             // The theme list sent just before has a theme with id 1, and these tasks are sent for
             // type 1, so they belong to a theme the panel already has. Keep the two ids equal and
             // this order.
             GetXbyxTaskListByTypeEvent tasks(GetXbyxTaskListByTypeEvent::GET_XBYX_TASK_LSIT_BY_TYPE_OK, 1,
                                              RecordList::of(std::vector{task, task}));
             tasks.dispatch();
             // The selection comes last, when the task is already in the list the panel received;
             // it is the same record as the one listed.
             im->setCurSelTaskVO(task);
             return panel;
         }},
        {QStringLiteral("XbyxTypeBtnItemRenderSkin"), [](const ServerText &srv) {
             return new XbyxTypeBtnItemRender(1, srv(QStringLiteral("恐龙寻宝")), nullptr);
         }},
        {QStringLiteral("XbyxTaskItemRenderSkin"), [](const ServerText &srv) {
             auto task = zv::makeRecord<GameTaskVO>();
             task->setTitle(srv(QStringLiteral("找到霸王龙")));
             return new XbyxTaskItemRender(task, nullptr);
         }},
        {QStringLiteral("YycxPanelSkin"), [](const ServerText &srv) -> QObject * {
             auto *panel = new YycxPanel;
             IM::self()->setCurYycxType(2);
             // The list is stored for type 2, the type selected on the line before; with two
             // different numbers the bookings would not belong to the type on show. Going through
             // the command fills the records as a real reply would.
             GetYycxListCommand::storeList(sampleBookings(srv), 2);
             IM::self()->setCurYycxVO(sampleFilm(srv));
             return panel;
         }},
        {QStringLiteral("YycxDetailPanelSkin"), [](const ServerText &srv) -> QObject * {
             // The current film is set before the panel is made, so that the panel has a film to
             // show from the start.
             IM::self()->setCurYycxVO(sampleFilm(srv));
             return new YycxDetailPanel;
         }},
        {QStringLiteral("YycxListItemRenderSkin"), [](const ServerText &srv) -> QObject * {
             // The row's record comes from the command's own reading of a reply. The sample holds
             // one booking, which first() takes; first() must not be called on an empty list.
             return new YycxListItemRender(GetYycxListCommand::recordsOf(sampleBookings(srv), 2).first(), nullptr);
         }},
        {QStringLiteral("YycxMapItemRenderSkin"), [](const ServerText &srv) -> QObject * {
             auto *bubble = new YycxMapItemRender;
             // The film and the layer flag are set before start(), so the bubble starts with both
             // in place.
             bubble->setVo(sampleFilm(srv));
             bubble->setOnLayer(true);
             bubble->start();
             return bubble;
         }},
        {QStringLiteral("CglxCreateItemRenderSkin"), [](const ServerText &srv) {
             auto hit = zv::makeRecord<SearchItemVO>();
             hit->setPointTitle(srv(QStringLiteral("霸王龙")));
             return new CglxCreateItemRender(nullptr, hit);
         }},
        {QStringLiteral("HdsqGroupItemRenderSkin"), [](const ServerText &srv) {
             auto group = zv::makeRecord<HdsqGroupVO>();
             group->setName(srv(QStringLiteral("恐龙迷俱乐部")));
             group->setIntroduce(srv(QStringLiteral("追踪恐龙的足迹")));
             group->setCreator(srv(QStringLiteral("化石猎人")));
             IM::self()->setResourceBaseUrl(QStringLiteral("qrc:/res/"));
             // Set after the base it is relative to, and the record is handed to the entry only
             // once it is filled.
             group->setTitlePic(QStringLiteral("map/point_8.svg"));
             auto *entry = new HdsqGroupItemRender;
             entry->setRecord(group);
             return entry;
         }},
        {QStringLiteral("HdsqGroupContentItemRenderSkin"), [](const ServerText &srv) {
             // This skin and the next two show the same sample post, each through its own entry
             // class, so a change to samplePost() reaches all three.
             auto *entry = new HdsqGroupContentItemRender;
             entry->setRecord(samplePost(srv));
             return entry;
         }},
        {QStringLiteral("HdpGroupContentItemRenderSkin"), [](const ServerText &srv) {
             auto *entry = new HdpGroupContentItemRender;
             entry->setRecord(samplePost(srv));
             return entry;
         }},
        {QStringLiteral("HdsqZhuanJiaLIstItemRenderSkin"), [](const ServerText &srv) {
             auto *entry = new HdsqZhuanJiaLIstItemRender;
             entry->setRecord(samplePost(srv));
             return entry;
         }},
        {QStringLiteral("HdsqReplyItemRenderSkin"), [](const ServerText &srv) {
             auto *entry = new HdsqReplyItemRender;
             entry->setPos(1);
             entry->setRecord(sampleReply(srv, 1));
             return entry;
         }},
        // The expert section with its questions, the subject menu and the form.
        {QStringLiteral("HdsqPanelSkin"), [](const ServerText &srv) {
             // Counted from 0 in the menu names 兴趣小组, 活动派, 专家来了, 随手拍, number 2 is 专家来了, the expert
             // section. It is chosen before the panel is made.
             IM::self()->setCurHdsqMenuName(2);
             IM::self()->setCurXtglQuestSelVO(samplePost(srv));
             auto *panel = new HdsqPanel;
             // One reply marked correct and one not, so both looks of a reply are loaded in one
             // run.
             panel->showGroupReply({sampleReply(srv, 1), sampleReply(srv, 0)});
             panel->showZhuanJiaListBySubject({samplePost(srv), samplePost(srv)});
             auto subjects = RecordList::make();
             subjects->append(zv::makeRecord<HdsqSubjectVO>(1, srv(QStringLiteral("古生物"))));
             IM::self()->setSubjectList(subjects);
             // Sent after the subject list is stored, since the event brings no list of its own,
             // and after the panel is made, so that it can receive it.
             BusEvent ok(GlobalController::GET_HDSQ_ZHUANJIA_SUBJEDCTS_OK);
             ok.dispatch();
             // 3 is the id samplePost() gives its posts, so this opens a question that is in the
             // list shown above.
             panel->showZhuanJiaContent(3);
             panel->openHuiFuHandler();
             // The second address is a packaged picture, so there is something to load without a
             // server.
             panel->addPicture(QStringLiteral("upload/a.png"), QStringLiteral("qrc:/res/map/point_1.svg"));
             return panel;
         }},
    };
    return factories;
}

// Items under root that would render markup in their text: a text item whose
// effective format is not plain while its text holds markup.
void collectRichText(QQuickItem *item, QStringList &found)
{
    // Goes through the visual children first and then looks at the item itself. Visibility is not
    // asked for, so a hidden item with markup is reported too: it could be shown later.
    for (QQuickItem *child : item->childItems())
        collectRichText(child, found);
    // Properties are read by name, so any item type with a text and a textFormat is covered. An
    // item without textFormat gives an invalid QVariant and drops out below.
    const QVariant format = item->property("textFormat");
    const QString text = item->property("text").toString();
    if (!format.isValid() || !text.contains(QLatin1String("<b>")))
        return;
    // The number can be compared with Qt::TextFormat because Qt Quick's formats use the same
    // values: 0 is plain, 1 rich, 2 automatic. Plain passes. Automatic passes only if Qt would not
    // take the text for markup, so <b>三角龙</b> in an automatic item is reported. The other formats
    // are always reported here, as the text is known to hold a tag.
    const int kind = format.toInt();
    if (kind == Qt::PlainText || (kind == Qt::AutoText && !Qt::mightBeRichText(text)))
        return;
    // The text is put in last, so that a percent sign and digit within it cannot be taken for one
    // of the placeholders.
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
    // Runs before each skin and not just once per test function, because the factories leave
    // records, selections and resource bases behind in IM.
    void init() { zvtest::resetApp(); }

    void everySkinLoadsCleanly_data()
    {
        QTest::addColumn<QString>("skin");
        // The rows are read from the module's resources, so a skin added to the module is tested
        // without a change here. XtglPanelSkin.qml loses its last 4 characters, .qml, and becomes
        // XtglPanelSkin, the key used in viewFactories().
        const QStringList files = QDir(QStringLiteral(":/Zodav")).entryList({QStringLiteral("*Skin.qml")});
        // With no files found there would be no rows, and the tests would check no skin at all.
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file.chopped(4);
    }
    void everySkinLoadsCleanly()
    {
        QFETCH(QString, skin);
        // value() gives an empty function for an unknown name. It tests as false, so the missing
        // entry is reported by name before anything is called.
        const auto factory = viewFactories().value(skin);
        QVERIFY2(factory, qPrintable("no view object for " + skin + ": add one to tst_skins.cpp"));

        // Declared before the window and so destroyed after it: whatever still hangs in the window
        // goes while its engine is alive.
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(540, 960);
        SkinHost::instance().setEngine(&engine);
        QObject *view = nullptr;
        QQuickItem *item = nullptr;
        QStringList warnings;
        {
            // Warnings count from here to the end of the block, which covers making the view,
            // loading the skin and its first drawing. They are copied out before the recorder
            // goes, and the clearing up below is not recorded.
            WarningRecorder recorder;
            view = factory(ServerText{});
            item = SkinHost::instance().present(view, window.contentItem(), skin);
            window.show();
            // Shown, its pictures in (or failed) and drawn once.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Pictures may arrive after the skin has loaded, and a warning about one can come late
            // too. A failed picture also ends the wait, so a wrong path shows up as a warning and
            // not as a timeout.
            QVERIFY(QTest::qWaitFor([&] { return zvtest::loadingPictures(window.contentItem()).isEmpty(); }));
            (void)window.grabWindow();
            warnings = recorder.warnings();
        }
        QVERIFY2(item, qPrintable(skin + " did not load"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        // The skin is taken down before its view object is deleted, as its bindings read from that
        // object.
        SkinHost::instance().dismiss(view);
        if (!qobject_cast<CustomAlert *>(view))
            delete view;
        AlertQueue::instance().clear();
        // SkinHost is shared and was given this function's engine, so it is reset before the
        // engine goes out of scope.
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
        // Set before the factory runs, so a view that reads the user while it is being made
        // already finds the texts with markup.
        IM::self()->setUserVO(user);
        // Turns on the editing of the user's details as well, so that its fields are also looked
        // through for markup.
        IM::self()->setShowXtgl_editUserinfo(true);

        QQmlEngine engine;
        QQuickWindow window;
        window.resize(540, 960);
        SkinHost::instance().setEngine(&engine);
        QObject *view = viewFactories().value(skin)(srv);
        QQuickItem *item = SkinHost::instance().present(view, window.contentItem(), skin);
        QVERIFY2(item, qPrintable(skin + " did not load"));
        // The window is not shown in this test: the texts and formats can be read from the items
        // once the skin is loaded, without drawing. The result is a list of plain strings, so it
        // stays usable after the items are gone.
        const QStringList rich = richTextItems(item);
        SkinHost::instance().dismiss(view);
        if (!qobject_cast<CustomAlert *>(view))
            delete view;
        AlertQueue::instance().clear();
        SkinHost::instance().reset();
        // Checked last, because a failing QVERIFY2 returns at once and would skip the clearing up
        // above, leaving this skin's view and engine to the next row.
        QVERIFY2(rich.isEmpty(), qPrintable(rich.join('\n')));
    }
};

// Makes the application object before the tests run; the windows and the event waits in them need
// it.
QTEST_MAIN(SkinsTest)
#include "tst_skins.moc"
