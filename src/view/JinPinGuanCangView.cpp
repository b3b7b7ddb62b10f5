/*
 * Runs the exhibit scene as a set of stages whose current one is the shared curJpSelIndex. The
 * button handlers write that index, and stageChanged reacts to the change by closing the web view
 * or emptying the form. Tiles follow the shared exhibit list and pictures follow the selected
 * exhibit, each rebuilt whole when its source changes. Comments are left to the form object, which
 * calls back here after a successful send.
 */
#include "view/JinPinGuanCangView.h"

#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "controll/event/PraiseEvent.h"
#include "tools/InstanceManager.h"
#include "tools/ResourceAddress.h"
#include "view/ExhibitCommentForm.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"

JinPinGuanCangView::JinPinGuanCangView(QObject *parent)
    : QObject(parent), m_comments(new ExhibitCommentForm(this))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    IM *im = IM::self();
    // Taken before the signal is connected, so the first change is compared with the stage the
    // scene really started from.
    m_stage = im->curJpSelIndex();
    connect(im, &IM::curJpSelIndexChanged, this, &JinPinGuanCangView::stageChanged);
    connect(im, &IM::curJpListChanged, this, &JinPinGuanCangView::rebuildTiles);
    connect(im, &IM::curSelJpListVOChanged, this, &JinPinGuanCangView::rebuildPictures);
    connect(im, &IM::jpVOChanged, this, &JinPinGuanCangView::canPraiseChanged);
    connect(this, &JinPinGuanCangView::isBiaoBenChanged, this, &JinPinGuanCangView::canPraiseChanged);
    connect(this, &JinPinGuanCangView::isSHowXqChanged, this, &JinPinGuanCangView::canPraiseChanged);
    // The signals report later changes only; lists that are already filled need this first build.
    rebuildTiles();
    rebuildPictures();
}

JinPinGuanCangView::~JinPinGuanCangView()
{
    m_webView.close();
    qDeleteAll(m_tiles.takeAll());
    qDeleteAll(m_pictures.takeAll());
}

// With isBiaoBen set and isSHowXq unset the answer is no. In the other combinations it depends on
// jpVO having a point.
bool JinPinGuanCangView::canPraise() const
{
    // The portrait view has no map point of its own.
    const bool portraits = isBiaoBen() && !isSHowXq();
    const auto header = IM::self()->jpVO();
    return !portraits && header && header->point();
}

QString JinPinGuanCangView::headerPicture() const
{
    const auto header = IM::self()->jpVO();
    return header ? zv::resourceAddress(header->pic()) : QString();
}

void JinPinGuanCangView::start()
{
    IM *im = IM::self();
    // Both flags must be set before this runs. With isSHowXq the exhibit in curYhssThumVO becomes
    // the selected one and the stage is left as it is; otherwise the scene opens on the list.
    if (isSHowXq())
        im->setCurSelJpListVO(im->curYhssThumVO());
    else
        im->setCurJpSelIndex(STAGE_LIST);
    if (!isBiaoBen()) {
        BusEvent request(GlobalController::GET_JP_GROUP_LIST);
        request.dispatch();
    }
}

void JinPinGuanCangView::stageChanged()
{
    // The old stage is kept so that both steps below run only on entering or leaving a stage, not
    // when the same stage is reported again.
    const int was = m_stage;
    m_stage = IM::self()->curJpSelIndex();
    // The web page container hides: its web view closes.
    if (was == STAGE_WEB && m_stage != STAGE_WEB)
        hideGroupContentEff_effectEndHandler();
    // The form opens empty but for its title.
    if (m_stage == STAGE_FORM && was != STAGE_FORM)
        m_comments->opened();
}

void JinPinGuanCangView::rebuildTiles()
{
    qDeleteAll(m_tiles.takeAll());
    QList<JpItemRender *> tiles;
    if (const auto list = IM::self()->curJpList()) {
        for (int i = 0; i < list->count(); ++i) {
            // Entries that give no JpListVO are skipped, so a tile's row can be lower than its
            // index in the list.
            if (auto exhibit = list->itemAt<JpListVO>(i))
                tiles.append(new JpItemRender(std::move(exhibit), this));
        }
    }
    m_tiles.reset(tiles);
}

void JinPinGuanCangView::rebuildPictures()
{
    // This method also runs on picListChanged and connects anew each time. Without the disconnect
    // the watches would pile up, and an exhibit no longer selected would still trigger rebuilds.
    disconnect(m_picListWatch);
    qDeleteAll(m_pictures.takeAll());
    const auto exhibit = IM::self()->curSelJpListVO();
    if (!exhibit)
        return;
    m_picListWatch = connect(exhibit.get(), &JpListVO::picListChanged, this, &JinPinGuanCangView::rebuildPictures);
    QList<JpPIcItemRender *> pictures;
    for (const QString &path : exhibit->picList())
        pictures.append(new JpPIcItemRender(zv::resourceAddress(path), this));
    m_pictures.reset(pictures);
}

void JinPinGuanCangView::pageHandler()
{
    IM::self()->setCurJpSelIndex(STAGE_PAGE);
}

void JinPinGuanCangView::pinLun()
{
    IM::self()->setCurJpSelIndex(STAGE_COMMENTS);
    // The count reads 0 until the answer brings the new one.
    m_comments->setReplyCount(0);
    m_comments->load(kind());
}

void JinPinGuanCangView::writeHandler()
{
    // mayWrite shows the login hint itself; without a user the stage just stays where it is.
    if (m_comments->mayWrite())
        IM::self()->setCurJpSelIndex(STAGE_FORM);
}

void JinPinGuanCangView::zanHandler()
{
    const auto header = IM::self()->jpVO();
    const auto point = header ? header->point() : nullptr;
    if (!point)
        return;
    // A point the map does not hold gets no count back: count it here.
    if (!IM::self()->mapPointDic().contains(point->id()))
        point->setPraise(point->praise() + 1);
    // The request goes out in either case. For an id missing from mapPointDic the count has
    // already risen here, say from 4 to 5; for one the map holds it is left unchanged.
    PraiseEvent request(point->id());
    request.dispatch();
}

void JinPinGuanCangView::openExpertQuestion()
{
    IM *im = IM::self();
    // The flag and the section name are set before the menu, so code that reacts to the menu
    // change finds them in place.
    im->setHaveZhuanJiaTiWen(true);
    im->setCurHdsqMenuName(EXPERT_SECTION);
    im->setCurMenuName(IM::Menu_hdsq);
    im->setCurMenuLev(2);
}

void JinPinGuanCangView::openZhuanJia()
{
    openExpertQuestion();
    // The host closes the scene; the view may be dropped by it, and is freed
    // only after this handler returns.
    if (m_closeScene)
        m_closeScene();
}

void JinPinGuanCangView::webSearchHandler()
{
    IM::self()->setCurJpSelIndex(STAGE_WEB);
}

void JinPinGuanCangView::webContainerShown()
{
    // The stage may have moved on by the time the container is shown; no page is opened then.
    if (IM::self()->curJpSelIndex() != STAGE_WEB)
        return;
    const auto exhibit = IM::self()->curSelJpListVO();
    m_webView.open(exhibit ? exhibit->name() : QString());
}

void JinPinGuanCangView::hideGroupContentEff_effectEndHandler()
{
    // Reached both from the container's hide effect and from stageChanged, so one visit to the web
    // stage can close the view twice.
    m_webView.close();
}

void JinPinGuanCangView::faBiaoContent()
{
    // Success leads to pinLun, which goes back to the comments stage and loads the list afresh. A
    // refused or failed send leaves the stage and the typed text alone.
    m_comments->send(kind(), {}, [this] { pinLun(); });
}
