/*
 * Turns a pressed point into what the map opens for it, and runs the hunt check. A tip event
 * becomes a detail request; the answer returns over the event bus and its point type picks an
 * exhibit view, the browser or the hunt panel. Confirming the panel sends a check whose answer,
 * again from the bus, raises one of two result pictures. Exhibit views are reached only through
 * the view host, while the stage they stand on is shared through the InstanceManager.
 */
#include "view/MapDetailDispatch.h"

#include "controll/EventBus.h"
#include "controll/event/GetPointInfosEvent.h"
#include "controll/event/ShowTipSceEvent.h"
#include "controll/event/xbyx/CheckGameEvent.h"
#include "platform/Platform.h"
#include "tools/InstanceManager.h"
#include "tools/AlertQueue.h"
#include "view/DetailViewHost.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"
#include "vo/PointDetail.h"
#include "vo/PointVO.h"
#include "vo/UserVO.h"

// m_host starts on the null host and setViewHost returns to it for a null argument, so calls
// through m_host need no null check.
MapDetailDispatch::MapDetailDispatch(QObject *parent)
    : QObject(parent), m_nullHost(std::make_unique<NullDetailViewHost>()), m_host(m_nullHost.get())
{
    EventBus &bus = EventBus::instance();
    bus.listen(ShowTipSceEvent::SHOW_TIP_SCE, this, [this](BusEvent &e) { requestDetail(e); });
    bus.listen(GetPointInfosEvent::GET_POINT_INFOS_COMPLETE, this, [this](BusEvent &e) {
        // An event of another class, or an answer without a point, is dropped here.
        const auto *answer = dynamic_cast<const GetPointInfosEvent *>(&e);
        if (answer && answer->pointVO)
            open(answer->pointVO, answer->detail);
    });
    // Data that does not read as a number becomes 0 and so counts as not found.
    bus.listen(CHECK_GAME_OK, this, [this](BusEvent &e) { checkResultHandler(e.data.toInt()); });
}

// Defined here because the header only forward-declares DetailViewHost, and unique_ptr needs the
// full type to delete it.
MapDetailDispatch::~MapDetailDispatch() = default;

// The host is not owned: whoever destroys it must pass null here first, or m_host dangles.
void MapDetailDispatch::setViewHost(DetailViewHost *host)
{
    m_host = host ? host : m_nullHost.get();
}

void MapDetailDispatch::requestDetail(const BusEvent &event)
{
    const auto *tip = dynamic_cast<const ShowTipSceEvent *>(&event);
    if (!tip || !tip->pointVO)
        return;
    GetPointInfosEvent request(tip->isYhss ? GetPointInfosEvent::GET_YHSS_SEARCH_BACK
                                           : GetPointInfosEvent::GET_POINT_INFOS_EVENT,
                               tip->pointVO);
    request.dispatch();
}

void MapDetailDispatch::open(const std::shared_ptr<PointVO> &point, const PointDetail &detail)
{
    // The detail was read for the point's type; a detail read for nothing opens nothing.
    switch (detail.pointType) {
    case 0:
        showKanXue(detail);
        break;
    // Types 1 and 8 share one view; the flag tells a single exhibit from a featured group.
    case 1:
        showJinPin(detail, true);
        break;
    case 8:
        showJinPin(detail, false);
        break;
    case 2:
        openWebLink(detail);
        break;
    case 3:
        showHuntCheck(point, detail);
        break;
    default:
        break;
    }
}

void MapDetailDispatch::showKanXue(const PointDetail &detail)
{
    m_host->showKanXue(detail.kanXue);
}

// The shared exhibit, stage and header are written before the host is called, because showing the
// view runs its start step.
void MapDetailDispatch::showJinPin(const PointDetail &detail, bool specimen)
{
    IM *im = IM::self();
    if (specimen) {
        // The single exhibit the featured view opens on, at its page.
        im->setCurYhssThumVO(detail.exhibit);
        im->setCurJpSelIndex(2);
    }
    im->setJpVO(detail.header);
    m_host->showJinPin(specimen);
    im->setCurMenuLev(-1);
}

void MapDetailDispatch::openWebLink(const PointDetail &detail)
{
    // Only web addresses leave the app: a link from the server could name
    // anything the system knows how to open.
    if (!isWebUrl(detail.webLink)) {
        qWarning().noquote() << QStringLiteral("map: not opening a web link that is not an http(s) address");
        return;
    }
    Platform *platform = Platform::current();
    if (platform && platform->urlOpener)
        platform->urlOpener->open(detail.webLink);
}

// The target is stored before the panel shows, so a confirm finds it. It stays after the panel
// closes, until the next hunt point replaces it.
void MapDetailDispatch::showHuntCheck(const std::shared_ptr<PointVO> &point, const PointDetail &detail)
{
    IM::self()->setCurMenuLev(0);
    m_curXbyxVO = point;
    setXbyxTitle(detail.huntSummary);
    setXbyxPanelShown(true);
}

// --- Closing

void MapDetailDispatch::removeKanXue()
{
    m_host->removeKanXue();
}

void MapDetailDispatch::removeJinPin()
{
    m_host->removeJinPin();
}

// A featured group goes back from the web page (3) or the comment form (4) to the exhibit page
// (2), and from 2 or the comments (1) to the list (0). On the list the next close removes the
// view. A single exhibit has no list behind it and is removed from any stage.
void MapDetailDispatch::closeJinPinScene()
{
    if (!m_host->hasJinPin())
        return;
    IM *im = IM::self();
    const int stage = im->curJpSelIndex();
    if (stage != 0 && !m_host->jinPinOnSingleExhibit()) {
        // The featured view steps back one stage and the scene stays.
        im->setCurJpSelIndex(stage == 3 || stage == 4 ? 2 : 0);
        im->setCurMenuLev(-1);
        // Stepping back from stage 3 leaves the view alive, so its web page has to be closed
        // separately.
        m_host->jinPinCloseWebPage();
    } else {
        removeJinPin();
    }
}

// --- The hunt check panel

void MapDetailDispatch::xbyxCloseHandler()
{
    setXbyxPanelShown(false);
}

void MapDetailDispatch::xbyxConfirmHandler()
{
    // The panel stays open behind the alert, so the user can confirm again after logging in.
    if (!IM::self()->userVO()) {
        AlertQueue::show(LOGIN_FIRST);
        return;
    }
    // Closes without waiting for the answer; checkResultHandler shows the outcome when it arrives.
    setXbyxPanelShown(false);
    if (m_curXbyxVO) {
        CheckGameEvent check(m_curXbyxVO->gameTaskId(), m_curXbyxVO->relationshipId());
        check.dispatch();
    }
}

void MapDetailDispatch::checkResultHandler(int result)
{
    if (result == 1)
        setSuccessShown(true);
    else
        setErrShown(true);
}

void MapDetailDispatch::successImgHandler()
{
    // The find ends the game.
    setSuccessShown(false);
    IM *im = IM::self();
    im->setCurXbyxBeginId(0);
    im->setShowXbIcon(false);
    // Emitted last, so listeners already find the hunt state cleared.
    Q_EMIT huntEnded();
}

void MapDetailDispatch::errImgHandler()
{
    setErrShown(false);
}
