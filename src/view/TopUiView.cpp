/*
 * Keeps the controls over the map and the one open menu panel in step with the shared state in IM.
 * Handlers here mostly write the menu name, menu level or zoom level to IM; its change signals
 * come back to this object, which then swaps the panel, tucks in the bar or renews the zoom
 * picture. Menu name and level are separate writes, and the name goes first so that the panel is
 * settled before the level changes. Map moves, photo requests and posts leave as events, with
 * their answers handled by callbacks into this object.
 */
#include "view/TopUiView.h"

#include "AppConfig.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/CameraViewEvent.h"
#include "controll/event/CloseCurSenceEvent.h"
#include "controll/event/MapControllEvent.h"
#include "controll/event/MapZoomEvent.h"
#include "controll/event/hdsq/HdsqReplyEvent.h"
#include "platform/Platform.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "tools/PostForm.h"
#include "view/SkinHost.h"
#include "view/itemRender/MenuBtnItemRender.h"
#include "view/menuView/MenuPanel.h"
#include "vo/AreaTipVO.h"
#include "vo/PathPointVO.h"
#include "vo/UserVO.h"

#include <QUrl>
#include <algorithm>

namespace {

// Brings the stored level into 0 to 3, because it indexes the four entries of ZOOM_SCALES and
// names a picture; a stored 7 counts as 3.
int clampedZoomLev()
{
    return std::clamp(IM::self()->zoomLev(), 0, 3);
}

} // namespace

TopUiView::TopUiView(QObject *parent) : QObject(parent)
{
    // Keeps the QML engine from garbage-collecting an object that C++ owns.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    for (const auto &menu : IM::menus()) {
        auto *button = new MenuBtnItemRender(this);
        button->setBtnName(menu.first);
        button->setTitle(menu.second);
        m_menuButtons.append(button);
    }

    // rightBarX is computed from these two fields and stored nowhere, so a change of either must
    // announce it or the bar stays where it was.
    connect(this, &TopUiView::viewWidthChanged, this, &TopUiView::rightBarXChanged);
    connect(this, &TopUiView::rightBarOutChanged, this, &TopUiView::rightBarXChanged);

    IM *im = IM::self();
    connect(im, &IM::zoomLevChanged, this, &TopUiView::zoomPictureChanged);
    connect(im, &IM::curMenuNameChanged, this, [this] { setMenuName(IM::self()->curMenuName()); });
    // Level -1 written anywhere (the end of a route's drawing, a detail on
    // the map) takes the level change's rule: the panel goes, the list slides in.
    connect(im, &IM::curMenuLevChanged, this, [this] {
        // senTypeChange(-1) writes level -1 itself, so this ends only because setting an unchanged
        // level raises no second signal.
        if (IM::self()->curMenuLev() == -1)
            senTypeChange(-1);
    });

    EventBus &bus = EventBus::instance();
    bus.listen(SHOW_TIP_SCE, this, [this](BusEvent &) { showTipSceHandler(); });
    bus.listen(GlobalController::HIDE_ALL_MENU, this, [this](BusEvent &) { hideAllMenu(); });
}

TopUiView::~TopUiView()
{
    // The panel is a child of this object and is deleted after this body, so it leaves the skin
    // while it is still whole.
    if (m_panel)
        SkinHost::instance().dismiss(m_panel);
}

double TopUiView::rightBarX() const
{
    // With a width of 1080 the bar sits at 880 when shut and at 422 when open.
    return viewWidth() - (rightBarOut() ? RIGHT_BAR_OPEN : RIGHT_BAR_SHUT);
}

QString TopUiView::zoomPicture() const
{
    return IM::picture(QStringLiteral("mapZoom%1").arg(clampedZoomLev()));
}

QQmlListProperty<MenuBtnItemRender> TopUiView::menuButtonList()
{
    return QQmlListProperty<MenuBtnItemRender>(this, &m_menuButtons);
}

QString TopUiView::art(const QString &name)
{
    return QStringLiteral("qrc:/res/topui/%1.svg").arg(name);
}

// --- Menu host -------------------------------------------------------------

void TopUiView::setMenuName(const QString &name)
{
    // A change of curMenuName made while the host runs (its own redirect to
    // the user centre, or a panel writing it while being made) is settled
    // below, once the run is over.
    if (m_hosting)
        return;
    m_hosting = true;
    QString key = name;
    // A few passes at most: a panel that keeps rewriting the key must not
    // hang the app.
    for (int pass = 0; pass < 4; ++pass) {
        // For Menu_xbyx without a user, hostMenu writes Menu_xtgl to curMenuName; the nested call
        // returns at m_hosting, hostedMenu is Menu_xtgl too, and the loop ends after one pass.
        hostMenu(key);
        const QString now = IM::self()->curMenuName();
        if (now == hostedMenu())
            break;
        // The name moved on while the panel was being made, so the next pass replaces that panel
        // with the one now asked for.
        key = now;
    }
    m_hosting = false;
}

void TopUiView::hostMenu(const QString &key)
{
    IM *im = IM::self();

    // Take the open panel out: it unsubscribes at once and is freed on the
    // next turn of the event loop, so a panel whose own handler closed the
    // menu lives until that handler has returned.
    if (MenuPanel *old = m_panel) {
        // Cleared before the dismissal, so code that runs during it already finds no open panel.
        m_panel = nullptr;
        SkinHost::instance().dismiss(old);
        zv::Lifetime::drop(old);
    }
    clearPanelRefs();

    QString target = key;
    // Only Menu_xbyx is checked for a user here; other menus that need one call loginRedirect
    // themselves.
    const bool loginFirst = key == IM::Menu_xbyx && !im->userVO();
    if (loginFirst) {
        target = IM::Menu_xtgl;
        im->setLoginPreMenuName(IM::Menu_xbyx);
        im->setCurMenuName(IM::Menu_xtgl);
    }

    // A key without a panel leaves m_panel null, yet hostedMenu still takes the key below, which
    // lets the loop in setMenuName settle.
    MenuPanel *panel = PanelTable::create(target);
    if (panel) {
        panel->setParent(this);
        QQmlEngine::setObjectOwnership(panel, QQmlEngine::CppOwnership);
        m_panel = panel;
        if (QPointer<MenuPanel> *ref = panelRef(target))
            *ref = panel;
        SkinHost &skins = SkinHost::instance();
        skins.present(panel, skins.partOf(this, QStringLiteral("mainViewGroup")));
    }
    setHostedMenu(target.isEmpty() ? QString() : target);

    // Written last, so whatever reacts to the level finds the user centre already hosted.
    if (loginFirst)
        im->setCurMenuLev(2);
}

void TopUiView::clearPanelRefs()
{
    for (QPointer<MenuPanel> *ref :
         {&view_cglx, &view_xxd, &view_yhss, &view_yycx, &view_xbyx, &view_hdsq, &view_xtgl})
        *ref = nullptr;
}

// Gives the address of the member that belongs to a key, or null for a key without one, which
// callers must check. Menu_cgls pairs with view_cglx although the spellings differ.
QPointer<MenuPanel> *TopUiView::panelRef(const QString &key)
{
    if (key == IM::Menu_cgls)
        return &view_cglx;
    if (key == IM::Menu_xxd)
        return &view_xxd;
    if (key == IM::Menu_yhss)
        return &view_yhss;
    if (key == IM::Menu_yycx)
        return &view_yycx;
    if (key == IM::Menu_xbyx)
        return &view_xbyx;
    if (key == IM::Menu_hdsq)
        return &view_hdsq;
    if (key == IM::Menu_xtgl)
        return &view_xtgl;
    return nullptr;
}

// Static, so a feature needs no pointer to the view: the write of curMenuName reaches setMenuName
// through IM's signal.
void TopUiView::loginRedirect(const QString &menuKey)
{
    IM *im = IM::self();
    im->setLoginPreMenuName(menuKey);
    im->setCurMenuName(IM::Menu_xtgl);
    im->setCurMenuLev(2);
}

// --- Menu levels -----------------------------------------------------------

void TopUiView::senTypeChange(int level)
{
    // The open panel may step back inside itself first (the study sheets).
    if (level == 1) {
        // A true answer from stepBack uses up the press: bar, menu name and level all stay as they
        // are.
        QPointer<MenuPanel> panel = m_panel;
        if (panel && panel->stepBack())
            return;
    }
    // Any other level, such as 2, leaves the bar where it is.
    if (level == 0 || level == -1)
        setRightBarOut(false);
    else if (level == 1)
        setRightBarOut(true);

    IM *im = IM::self();
    // The empty name makes the host take the panel out before listeners hear of the new level.
    im->setCurMenuName(QString());
    im->setCurMenuLev(level);
    if (level == 0) {
        CloseCurSenceEvent event;
        event.dispatch();
    }
}

void TopUiView::showTipSceHandler()
{
    senTypeChange(-1);
}

// Unlike showTipSceHandler, this ends at level 0 and so also sends CloseCurSenceEvent.
void TopUiView::hideAllMenu()
{
    senTypeChange(0);
}

// --- Zoom and compass --------------------------------------------------------

void TopUiView::zoomMap(int direction)
{
    // At either end the level stays put, but the map event still goes out: zooming in at level 3
    // sends scale 1 again.
    IM *im = IM::self();
    int lev = clampedZoomLev();
    if (direction == 0) {
        if (lev != 3)
            ++lev;
    } else if (lev != 0) {
        --lev;
    }
    // Must come before zoomMapHandler, which reads the level back from IM.
    im->setZoomLev(lev);
    zoomMapHandler();
}

void TopUiView::clickChangeMap()
{
    const int lev = clampedZoomLev();
    // Cycles 0, 1, 2, 3 and back to 0.
    IM::self()->setZoomLev(lev == 3 ? 0 : lev + 1);
    zoomMapHandler();
}

void TopUiView::zoomMapHandler()
{
    MapZoomEvent event(ZOOM_SCALES[clampedZoomLev()]);
    event.dispatch();
}

void TopUiView::compassHandler()
{
    MapControllEvent event(1);
    event.dispatch();
}

// --- Route -------------------------------------------------------------------

void TopUiView::openLuXian()
{
    IM *im = IM::self();
    // Without a starting point there is no route to toggle, so the routes menu opens instead.
    if (!im->curPathBeginPoint()) {
        im->setCurMenuName(IM::Menu_cgls);
        im->setCurMenuLev(2);
    } else if (im->showMapLine()) {
        im->setShowMapLine(false);
    } else {
        // The route shows again with its stop list, as the scene over the map.
        im->setShowMapLine(true);
        im->setLineMenuIsClose(false);
        senTypeChange(-1);
    }
}

// --- Quick photo post ---------------------------------------------------------

void TopUiView::openSuiShuiPai()
{
    if (!IM::self()->userVO()) {
        AlertQueue::show(LOGIN_FIRST);
        return;
    }
    // The panel is not open yet, so the photo goes to loadok, which opens it, and not straight to
    // addImgHandler.
    askPicture(CameraViewEvent::START_CAMERA, &TopUiView::loadok);
}

void TopUiView::askPicture(const QString &type, void (TopUiView::*handler)(const QString &, const QString &))
{
    CameraViewEvent request(type, Handler<QString, QString>(this, [this, handler](const QString &path,
                                                                                  const QString &local) {
                                (this->*handler)(path, local);
                            }));
    request.dispatch();
}

void TopUiView::loadok(const QString &serverPath, const QString &localUrl)
{
    // Opening empties the picture lists, so it has to come before the photo is added or the photo
    // would be lost.
    showSuiShouPai();
    addImgHandler(serverPath, localUrl);
}

void TopUiView::showSuiShouPai()
{
    // An open panel keeps its pictures, so a further photo joins them. On a fresh opening only the
    // pictures are reset; title and text stay.
    if (suiShouPaiShown())
        return;
    // The show effect starts: the pictures of the last opening go.
    setImg_hg({});
    setAddImgStr(QStringLiteral(""));
    setSuiShouPaiShown(true);
}

void TopUiView::openImgFile()
{
    askPicture(CameraViewEvent::SELECT_PIC, &TopUiView::addImgHandler);
}

void TopUiView::addImgHandler(const QString &serverPath, const QString &localUrl)
{
    // The getter returns a copy, so the longer list has to go back through the setter. Both lists
    // grow together: local addresses for the thumbnails, server paths for the post.
    setImg_hg(img_hg() << localUrl);
    setAddImgStr(zv::appendPicturePath(addImgStr(), serverPath));
}

void TopUiView::titlePressed()
{
    // Only the exact placeholder is cleared, so a title already typed survives another press.
    if (title_ti() == TITLE_PLACEHOLDER)
        setTitle_ti(QStringLiteral(""));
}

void TopUiView::faBiaoContent()
{
    IM *im = IM::self();
    // A logout while the panel stayed open leaves nobody to post as.
    if (!im->userVO()) {
        AlertQueue::show(LOGIN_FIRST);
        return;
    }
    const QString title = title_ti().trimmed();
    const QString content = content_ti().trimmed();
    if (const QString problem = zv::postProblem(title, content); !problem.isEmpty()) {
        AlertQueue::show(problem);
        return;
    }
    // Tested after the text checks, so a faulty text is still reported while a post is under way.
    if (m_publishing)
        return;
    m_publishing = true;
    HdsqReplyEvent request = HdsqReplyEvent::withChosenSubject(
        content, addImgStr(), Handler<>(this, [this] { replyHandler(); }), title, 0, true);
    // The only place that clears m_publishing, so it must be attached before the dispatch;
    // otherwise every later press would be ignored.
    request.settled = Handler<>(this, [this] { m_publishing = false; });
    request.dispatch();
}

void TopUiView::replyHandler()
{
    setSuiShouPaiShown(false);
}

// Hides the panel only; a post already sent goes on and still holds m_publishing.
void TopUiView::closeSuiShouPai()
{
    setSuiShouPaiShown(false);
}

// --- Reminders, information and links -------------------------------------------

QString TopUiView::yycxTipText(int count)
{
    if (count <= 0)
        return NO_TIP;
    return QStringLiteral("有") + QString::number(count)
           + QStringLiteral("个预约还有半个小时就要开始了，请及时预约和进场检票。");
}

QString TopUiView::areaTipText(const QString &title, const QString &contents, bool hasTip)
{
    // One filled part is enough: title "A" with empty contents gives "A:".
    if (!hasTip || (title.isEmpty() && contents.isEmpty()))
        return NO_TIP;
    return (title.isNull() ? QStringLiteral("") : title) + QStringLiteral(":")
           + (contents.isNull() ? QStringLiteral("") : contents);
}

void TopUiView::showYycxTipInfo()
{
    AlertQueue::show(yycxTipText(IM::self()->curYycxTipNum()), 0);
}

void TopUiView::showAreaTipInfo()
{
    const auto tip = IM::self()->curAreaTip();
    AlertQueue::show(tip ? areaTipText(tip->title(), tip->contents(), true) : areaTipText({}, {}, false), 0);
}

void TopUiView::showNoTipInfo()
{
    AlertQueue::show(NO_TIP, 0);
}

void TopUiView::showInfoTip()
{
    setInfoTipShown(true);
}

void TopUiView::hideInfoTip()
{
    setInfoTipShown(false);
}

void TopUiView::closeEditUserinfo()
{
    IM::self()->setShowXtgl_editUserinfo(false);
}

void TopUiView::openHomePage()
{
    const QUrl url(QStringLiteral("http://") + AppConfig::current().webHost);
    // The platform or its opener may be absent; the press then does nothing.
    Platform *platform = Platform::current();
    // Only a web address leaves the app.
    if (isWebUrl(url) && platform && platform->urlOpener)
        platform->urlOpener->open(url);
}
