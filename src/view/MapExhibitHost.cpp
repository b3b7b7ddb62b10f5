/*
 * Creates, fills, reuses and removes the two exhibit views the map can show. A view is made on
 * first use, placed in the map's view group and refilled on later calls until it is removed.
 * Removal closes what the view has running, forgets the pointer, takes the view off the scene and
 * then drops it.
 */
#include "view/MapExhibitHost.h"

#include "controll/Lifetime.h"
#include "tools/InstanceManager.h"
#include "view/JinPinGuanCangView.h"
#include "view/KanXueViewPanel.h"
#include "view/SkinHost.h"
#include "vo/PointVO.h"

#include <QQuickItem>

MapExhibitHost::MapExhibitHost(QObject *mapView, QObject *parent) : QObject(parent), m_mapView(mapView) {}

MapExhibitHost::~MapExhibitHost()
{
    delete m_kanXue.data();
    delete m_jinPin.data();
}

QQuickItem *MapExhibitHost::viewGroup() const
{
    // Looked up on each call, so no pointer to the group is kept here.
    return SkinHost::instance().partOf(m_mapView, QStringLiteral("viewGroup"));
}

void MapExhibitHost::present(QObject *view)
{
    SkinHost::instance().present(view, viewGroup());
}

void MapExhibitHost::showKanXue(const KanXueDetail &detail)
{
    if (!m_kanXue) {
        m_kanXue = new KanXueViewPanel(this);
        m_kanXue->setCloseScene([this] { removeKanXue(); });
        present(m_kanXue);
    }
    KanXueViewPanel *view = m_kanXue;
    view->setPointVO(detail.pointVO);
    view->setXuePic_1(detail.xuePic_1);
    view->setXuePic_2(detail.xuePic_2);
    view->setHaveQuestion(detail.haveQuestion);
    // Always written, so that a reused view keeps no third picture of the last point.
    view->setXuePic_3(detail.xuePic_3);
    view->setIsVideoXue(false);
    view->setIsVideoAr(false);
    // Comes after the mode flags are cleared and before any content is set, because it empties the
    // page column that setPicArr fills.
    view->initView();
    view->setVideoArSource(QString());
    view->setVideoSource(QString());
    // The first match wins: a detail with both an AR picture and page pictures shows only the AR
    // picture.
    if (detail.isVideoAr) {
        view->setIsVideoXue(true);
        view->setIsVideoAr(true);
        view->setVideoArSource(detail.videoArSource);
    } else if (detail.isVideoXue) {
        view->setIsVideoXue(true);
        view->setVideoSource(detail.videoSource);
        view->setVideoTitle(detail.videoTitle);
    } else if (!detail.picArr.isEmpty()) {
        view->setPicArr(detail.picArr);
    }
}

void MapExhibitHost::showJinPin(bool singleExhibit)
{
    if (!m_jinPin) {
        m_jinPin = new JinPinGuanCangView(this);
        m_jinPin->setCloseScene([this] { removeJinPin(); });
        // Both flags are set before the view is presented, so its scene is built for the right
        // kind.
        m_jinPin->setIsSHowXq(singleExhibit);
        m_jinPin->setIsBiaoBen(singleExhibit);
        present(m_jinPin);
    } else {
        // A reused view may still have a web page open from the last point; it closes before the
        // kind changes.
        m_jinPin->hideGroupContentEff_effectEndHandler();
        m_jinPin->setIsSHowXq(singleExhibit);
        m_jinPin->setIsBiaoBen(singleExhibit);
    }
    m_jinPin->start();
}

bool MapExhibitHost::jinPinOnSingleExhibit() const
{
    return m_jinPin && m_jinPin->isSHowXq();
}

void MapExhibitHost::jinPinCloseWebPage()
{
    if (m_jinPin)
        m_jinPin->hideGroupContentEff_effectEndHandler();
}

void MapExhibitHost::removeKanXue()
{
    KanXueViewPanel *view = m_kanXue;
    if (!view)
        return;
    IM *im = IM::self();
    // Closing takes two calls while the portraits show: the first only hides them, the next
    // removes the view.
    if (view->portraitShown()) {
        im->setCurJpSelIndex(JinPinGuanCangView::STAGE_LIST);
        im->setCurMenuLev(-1);
        view->setPortraitShown(false);
        return;
    }
    view->closing();
    view->jinPinGuanCang()->hideGroupContentEff_effectEndHandler();
    // Cleared before the view is dismissed, so a show or remove call from then on does not touch
    // the departing view.
    m_kanXue = nullptr;
    SkinHost::instance().dismiss(view);
    zv::Lifetime::drop(view);
}

// Removes the view at whatever stage it stands; stepping back through the stages is decided by the
// caller.
void MapExhibitHost::removeJinPin()
{
    JinPinGuanCangView *view = m_jinPin;
    if (!view)
        return;
    view->hideGroupContentEff_effectEndHandler();
    m_jinPin = nullptr;
    SkinHost::instance().dismiss(view);
    zv::Lifetime::drop(view);
}
