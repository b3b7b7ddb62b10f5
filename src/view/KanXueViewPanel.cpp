/*
 * Runs the look-and-learn view for one specimen: finger input moves a column of picture pages or
 * opens the learn side, and the controls switch what that side shows. The host fills in the point
 * and study pictures, calls initView, then sets the video or the picture pages, because initView
 * empties the column. The page index, the portrait stage and the comment target live in the shared
 * InstanceManager, so handlers write them before showing or loading what depends on them. Playback
 * state is mirrored in both directions between this view and its player, with a flag that keeps
 * the echo from acting as a command.
 */
#include "view/KanXueViewPanel.h"

#include "controll/event/GetBiaoBengXieZhengEvent.h"
#include "controll/event/PraiseEvent.h"
#include "platform/DeviceServices.h"
#include "platform/Platform.h"
#include "tools/InstanceManager.h"
#include "tools/ResourceAddress.h"
#include "tools/UriCodec.h"
#include "view/ExhibitCommentForm.h"
#include "view/JinPinGuanCangView.h"
#include "view/VideoPlayerView.h"
#include "vo/PointVO.h"

#include <QPropertyAnimation>
#include <cmath>

KanXueViewPanel::KanXueViewPanel(QObject *parent)
    : QObject(parent), m_comments(new ExhibitCommentForm(this)), m_jinPin(new JinPinGuanCangView(this)),
      m_player(new VideoPlayerView(this)), m_slide(new QPropertyAnimation(this, "columnTop", this))
{
    // The C++ host frees this view, so the QML garbage collector must not claim it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    m_slide->setDuration(SLIDE_MS);
    m_slide->setEasingCurve(QEasingCurve::OutCirc);
    connect(this, &KanXueViewPanel::xueInfoShownChanged, this, &KanXueViewPanel::xueInfoShownHandler);
    connect(this, &KanXueViewPanel::formShownChanged, this, [this] {
        if (formShown())
            m_comments->opened();
    });

    // The portrait view: a specimen's portraits, not a group; its start step
    // runs with the view and sends nothing.
    m_jinPin->setIsBiaoBen(true);
    m_jinPin->setIsSHowXq(false);
    // m_closeScene is looked up when this runs, not now, so the host can set it after
    // construction.
    m_jinPin->setCloseScene([this] {
        // Hidden first, so that the map closes the whole view.
        setPortraitShown(false);
        IM::self()->setCurJpSelIndex(JinPinGuanCangView::STAGE_LIST);
        if (m_closeScene)
            m_closeScene();
    });
    m_jinPin->start();
    connectPlayer();
}

KanXueViewPanel::~KanXueViewPanel()
{
    // The player goes with the view, silent and without telling it.
    disconnect(m_player, nullptr, this, nullptr);
    // With the player's signals cut, clearing it no longer writes into the fields of a view that
    // is being destroyed.
    m_player->clear();
    m_slide->stop();
    // The pages are also children of this object. Freeing them here empties the model while it
    // still exists; the base destructor would reach them only after the members are gone.
    qDeleteAll(m_pages.takeAll());
}

void KanXueViewPanel::connectPlayer()
{
    // The connection below reports later changes only, so the present title is copied once by
    // hand.
    m_player->setVideoTitle(videoTitle());
    connect(this, &KanXueViewPanel::videoTitleChanged, m_player, [this] { m_player->setVideoTitle(videoTitle()); });
    connect(this, &KanXueViewPanel::videoSourceChanged, m_player, [this] {
        // Strict parsing does not repair a malformed address: it comes out invalid and clears the
        // player, as an empty one does.
        const QUrl source(videoSource(), QUrl::StrictMode);
        if (videoSource().isEmpty() || !source.isValid())
            m_player->clear();
        else
            m_player->setSource(source);
    });
    // Big mode both ways: the view's reset shrinks the player, the player's
    // buttons tell the view.
    connect(this, &KanXueViewPanel::videoBigChanged, m_player, [this] { m_player->setIsBig(videoBig()); });
    connect(m_player, &VideoPlayerView::isBigChanged, this, [this] { setVideoBig(m_player->isBig()); });
    // Playing: the player's state shows here (a pause too); a write here
    // plays or stops it.
    connect(m_player, &VideoPlayerView::playingChanged, this, &KanXueViewPanel::syncPlaying);
    // Splits a command from an echo. When the player pauses itself, syncPlaying writes false here
    // with the flag set and this returns; without the flag the write would call stop() and turn
    // the pause into a stop.
    connect(this, &KanXueViewPanel::videoPlayingChanged, m_player, [this] {
        if (m_syncingPlaying)
            return;
        if (videoPlaying())
            m_player->play();
        else
            m_player->stop();
        // Reads back what the player really did: if play() did not leave it playing, videoPlaying
        // returns to false instead of showing the wish.
        syncPlaying();
    });
    // Leaving video mode stops the video.
    const auto modeChanged = [this] {
        // Only isVideoXue without isVideoAr is video mode; the AR picture sets both flags, so it
        // stops the player too.
        if (!isVideoXue() || isVideoAr())
            stopVideo();
    };
    connect(this, &KanXueViewPanel::isVideoXueChanged, m_player, modeChanged);
    connect(this, &KanXueViewPanel::isVideoArChanged, m_player, modeChanged);
}

void KanXueViewPanel::syncPlaying()
{
    // The guard relies on the change signal being delivered inside the setter, which holds while
    // view and player live in one thread.
    m_syncingPlaying = true;
    setVideoPlaying(m_player->playing());
    m_syncingPlaying = false;
}

QByteArray KanXueViewPanel::otherAppAddress(const QString &title)
{
    return OTHER_APP.toLatin1() + zv::UriCodec::encodeComponent(title);
}

QString KanXueViewPanel::picture(const QString &path) const
{
    return zv::resourceAddress(path);
}

// Existing pages stay, while m_picArr keeps just the new paths. Call initView first when the pages
// are for another specimen, or two calls with 2 and 3 paths leave 5 pages beside a list of 3.
void KanXueViewPanel::setPicArr(const QStringList &paths)
{
    m_picArr = paths;
    QList<PicItemRender *> pages;
    for (const QString &path : paths)
        pages.append(new PicItemRender(zv::resourceAddress(path), PicItemRender::isAnimated(path), this));
    m_pages.append(pages);
    Q_EMIT picArrChanged();
}

// Leaves the point, the study pictures and the video source alone; the host writes those itself.
// Pages must be set after this call.
void KanXueViewPanel::initView()
{
    IM::self()->setCurPicShowIndex(0);
    // A slide still running would write its next step over the zero set below.
    m_slide->stop();
    setColumnTop(0);
    Q_EMIT xueInfoScrollReset();
    setXueShown(false);
    setLongPicShown(true);
    setPlShown(false);
    setFormShown(false);
    setPortraitShown(false);
    setVideoBig(false);
    // The long picture of the last specimen is not this one's.
    setLongPicLoaded(false);
    qDeleteAll(m_pages.takeAll());
    m_picArr.clear();
    Q_EMIT picArrChanged();
}

// Hiding the study-information page also runs xueInfoShownHandler, which takes down the loading
// cover and the portraits. Emptying the source makes the player drop its video through the
// connection made in connectPlayer.
void KanXueViewPanel::closing()
{
    setXue2Shown(false);
    setXueInfoShown(false);
    stopVideo();
    setVideoSource(QString());
    setLongPicLoaded(false);
}

// --- The page column and the two sides

void KanXueViewPanel::setLayout(double width, double height)
{
    setWindowWidth(width);
    setWindowHeight(height);
}

// touchMove divides by this, so a zero, negative, infinite or NaN scale counts as 1.
double KanXueViewPanel::scaleY() const
{
    const double scale = IM::self()->appScaleY();
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

void KanXueViewPanel::touchPress(double x, double y)
{
    m_down = true;
    m_startX = x;
    m_startY = y;
    m_lastY = y;
}

void KanXueViewPanel::touchMove(double x, double y, bool inside)
{
    if (!m_down)
        return;
    // Leaving the area counts as lifting the finger there. The real release that follows finds
    // m_down false and does nothing.
    if (!inside) {
        touchRelease(x, y);
        return;
    }
    // The column stays put on the learn side and in video mode, but the drag remains live, so its
    // sideways distance still counts on release.
    if (xueShown() || isVideoXue())
        return;
    // The column follows the finger (screen pixels to design units), while
    // it stays strictly inside its range.
    const double top = columnTop() + (y - m_lastY) / scaleY();
    // With 3 pages and a window of 900 the column is 2700 high and top may lie between -1800 and
    // 0, both ends excluded. With one page or none that range is empty and the column does not
    // move.
    const double columnHeight = windowHeight() * m_pages.count();
    if (top > -(columnHeight - windowHeight()) && top < 0)
        setColumnTop(top);
    // Advances even when the move was refused, so turning back at an end moves the column at once
    // instead of first making up the refused distance.
    m_lastY = y;
}

// Settles the column on a page, then checks the sideways distance on its own, so one diagonal drag
// can do both. Distances are in screen pixels and the window in design units, hence the scale.
void KanXueViewPanel::touchRelease(double x, double y)
{
    if (!m_down)
        return;
    m_slide->stop();
    m_down = false;
    const double window = windowHeight();
    if (!xueShown() && !isVideoXue() && window > 0) {
        IM *im = IM::self();
        // Kept at 0 or more because std::clamp needs an upper bound that is not below the lower
        // one, even with no pages.
        const int last = std::max(0, m_pages.count() - 1);
        int index = std::clamp(im->curPicShowIndex(), 0, last);
        // Example: window 900, scale 1, page 1 at top -900. A drag up of 160 passes the 150 needed
        // and slides to page 2 at -1800; one of 100 slides back to -900. A column that never left
        // its page does not turn, whatever the distance.
        if (columnTop() != -window * index && std::abs(y - m_startY) >= window / 6 * scaleY()) {
            if (y <= m_startY) {
                if (index < last)
                    ++index;
            } else if (index > 0) {
                --index;
            }
        }
        im->setCurPicShowIndex(index);
        slideTo(-window * index);
    }
    if (windowWidth() > 0 && std::abs(x - m_startX) >= windowWidth() / 4 * scaleY()) {
        if (x <= m_startX) {
            if (!xueShown())
                openXue();
        } else if (xueShown()) {
            setXueShown(false);
        }
    }
}

// Steps from the stored index and clamps, so a step past either end slides to the page already
// shown.
void KanXueViewPanel::turnPage(int step)
{
    if (xueShown() || isVideoXue() || windowHeight() <= 0)
        return;
    IM *im = IM::self();
    const int index = std::clamp(im->curPicShowIndex() + step, 0, std::max(0, m_pages.count() - 1));
    im->setCurPicShowIndex(index);
    slideTo(-windowHeight() * index);
}

// Starts from where the column stands now, so a slide that interrupts another continues without a
// jump.
void KanXueViewPanel::slideTo(double top)
{
    m_slide->stop();
    m_slide->setStartValue(columnTop());
    m_slide->setEndValue(top);
    m_slide->start();
}

// Puts the learn side back to its first page with the long-picture tab chosen before it shows,
// whatever was open there last.
void KanXueViewPanel::openXue()
{
    setXue2Shown(false);
    setXueInfoShown(false);
    setPlShown(false);
    setLongPicShown(true);
    setFormShown(false);
    setXueShown(true);
    stopVideo();
}

// Syncs by hand because a player that was already stopped may have no change to report.
void KanXueViewPanel::stopVideo()
{
    m_player->stop();
    syncPlaying();
}

// --- The learn side

void KanXueViewPanel::learnHandler()
{
    openXue();
}

void KanXueViewPanel::lookHandler()
{
    setXueShown(false);
}

void KanXueViewPanel::xue2Handler()
{
    setXue2Shown(true);
}

int KanXueViewPanel::relationshipId() const
{
    return pointVO() ? pointVO()->relationshipId() : 0;
}

void KanXueViewPanel::xueInfoHandler()
{
    GetBiaoBengXieZhengEvent request(relationshipId());
    request.dispatch();
    setXueInfoShown(true);
}

void KanXueViewPanel::portraitsHandler()
{
    // The stage is shared with the map's featured view and may still hold where that one was left,
    // so it goes back to the list before the portraits show.
    IM::self()->setCurJpSelIndex(JinPinGuanCangView::STAGE_LIST);
    setPortraitShown(true);
}

void KanXueViewPanel::xueInfoShownHandler()
{
    if (xueInfoShown()) {
        // Only a long picture that is still to load is covered.
        setLoadingShown(!longPicLoaded() && !xuePic_3().isEmpty());
        return;
    }
    // Reached however the page is hidden, by closing() or openXue() too, so nothing nested in it
    // outlives it.
    setLoadingShown(false);
    setPortraitShown(false);
    IM::self()->setIsShowBiaoBenXieZheng(false);
}

void KanXueViewPanel::longPicFinished(bool ok)
{
    // A failed picture uncovers the page too; only a loaded one counts.
    if (ok)
        setLongPicLoaded(true);
    setLoadingShown(false);
}

void KanXueViewPanel::longPicTab()
{
    setLongPicShown(true);
    setPlShown(false);
}

void KanXueViewPanel::pinLunTab()
{
    setLongPicShown(false);
    setPlShown(true);
    // load() is handed only the comment kind; which specimen is meant goes ahead through the
    // shared id.
    IM::self()->setCurSelBackReplyId(relationshipId());
    loadComments();
}

void KanXueViewPanel::loadComments()
{
    m_comments->load(COMMENT_KIND);
}

void KanXueViewPanel::zanHandler()
{
    if (!pointVO())
        return;
    // Praise goes by the point's own id, whereas comments and study information go by
    // relationshipId.
    PraiseEvent request(pointVO()->id());
    request.dispatch();
}

// Showing the form also calls opened() on it, through the connection made in the constructor.
void KanXueViewPanel::writeHandler()
{
    if (m_comments->mayWrite())
        setFormShown(true);
}

void KanXueViewPanel::formCloseHandler()
{
    setFormShown(false);
}

void KanXueViewPanel::faBiaoContent()
{
    // The first callback names the comment target again, since the shared id may have changed
    // after the tab was opened. The second hides the form and reloads the list.
    m_comments->send(
        COMMENT_KIND, [this] { IM::self()->setCurSelBackReplyId(relationshipId()); },
        [this] {
            setFormShown(false);
            loadComments();
        });
}

void KanXueViewPanel::openZhuanJia()
{
    JinPinGuanCangView::openExpertQuestion();
    // The portraits must be down before the scene closes: while they show, the map host's
    // removeKanXue only steps back from them and keeps the view.
    if (portraitShown()) {
        setPortraitShown(false);
        IM::self()->setCurJpSelIndex(JinPinGuanCangView::STAGE_LIST);
    }
    // The map removes this view; it is freed only after this handler returns.
    if (m_closeScene)
        m_closeScene();
}

void KanXueViewPanel::xzSelHandler()
{
    setXzSelShown(!xzSelShown());
}

void KanXueViewPanel::arLinkHandler()
{
    if (!pointVO())
        return;
    // QUrl takes no "=" in a host: an address it cannot hold is not handed on.
    const QUrl address = QUrl::fromEncoded(otherAppAddress(pointVO()->title()), QUrl::StrictMode);
    if (!address.isValid()) {
        qWarning().noquote() << QStringLiteral("look-and-learn: the other app's address is not a URL this platform opens");
        return;
    }
    Platform *platform = Platform::current();
    if (platform && platform->urlOpener)
        platform->urlOpener->open(address);
}
