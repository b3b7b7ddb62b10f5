/*
 * Drives the search from typed keyword to card, related view and web page, with the shared
 * selPoint as the single record of what is picked. Typing asks for suggestions, a pick stores
 * selPoint and runs searchHandler, and the detail result event comes back into openCard. The map,
 * detail, story and related handlers each read selPoint again when pressed and do nothing while it
 * is null. The specimen id is asked for after the card is filled, so the detail and story handlers
 * wait for a nonzero sid.
 */
#include "view/menuView/YhssPanel.h"

#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/AddSearchPointEvent.h"
#include "controll/event/GetPointInfosEvent.h"
#include "controll/event/SearchKeywordEvent.h"
#include "controll/event/ShowTipSceEvent.h"
#include "controll/event/YhssEvents.h"
#include "tools/InstanceManager.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "vo/PointVO.h"
#include "vo/Record.h"

YhssPanel::YhssPanel(QObject *parent) : MenuPanel(parent)
{
    // The tiles are made once and reused: relatedBack refills and shows them, so m_related and
    // m_relatedModel hold the same pointers throughout.
    for (int slot = 0; slot < RELATED_SLOTS; ++slot) {
        auto *tile = new YhssItemRender(this);
        tile->setShown(false);
        m_related.append(tile);
    }
    m_relatedModel.reset(m_related);
    // The handler hangs on the field's change signal, so text set by code, as in pickHandler, runs
    // it just like typing does.
    connect(this, &YhssPanel::key_txtChanged, this, &YhssPanel::keyTxtChangeHandler);
    // The hide effect starts as the web area is hidden.
    connect(this, &YhssPanel::webShownChanged, this, [this] {
        if (!webShown())
            webHideEffectStarted();
    });

    EventBus &bus = EventBus::instance();
    bus.listenAs<AddSearchPointEvent>(AddSearchPointEvent::SHOW_SELECT_YHSS_LIST_ITEM, this,
                                      [this](const AddSearchPointEvent &event) { pickHandler(event.point); });
    bus.listenAs<ShowYhssDetailEvent>(ShowYhssDetailEvent::SHOW_YHSS_DETAIL_RESULT, this,
                                      [this](const ShowYhssDetailEvent &event) { openCard(event.point); });
}

YhssPanel::~YhssPanel()
{
    // takeAll empties the model before the rows are deleted, so the model is never left pointing
    // at a deleted row.
    m_webView.close();
    for (CglxKeyItemRender *row : m_popupRows.takeAll())
        delete row;
}

bool YhssPanel::sidReady() const
{
    const auto point = IM::self()->selPoint();
    return point && point->sid() != 0;
}

// --- The keyword field and its popup ----------------------------------------

void YhssPanel::keyPressed()
{
    // A press clears only the prompt and keeps typed text. Clearing counts as a change, so
    // keyTxtChangeHandler runs with empty text and drops the pick.
    if (key_txt() == PROMPT)
        setKey_txt(QString());
}

void YhssPanel::keyTxtChangeHandler()
{
    // Blank text, spaces included, releases the pick, and this is how lookups start again: after a
    // pick, adding a letter asks nothing, but erasing the whole text and typing one letter does.
    if (key_txt().trimmed().isEmpty()) {
        IM::self()->setSelPoint(nullptr);
        return;
    }
    // While a pick is held, typing looks nothing up.
    if (IM::self()->selPoint())
        return;
    SearchKeywordEvent lookup(SearchKeywordEvent::SHOW_YHSS_LIST, key_txt(),
                              SearchKeywordEvent::ResultHandler(
                                  this, [this](const SearchItemList &hits, const QString &, const QString &) {
                                      suggestionsBack(hits);
                                  }));
    lookup.dispatch();
}

void YhssPanel::suggestionsBack(const SearchItemList &hits)
{
    QList<CglxKeyItemRender *> rows;
    rows.reserve(hits.size());
    for (const auto &hit : hits)
        rows.append(new CglxKeyItemRender(hit, this));
    // The old rows leave the model and the new ones go in before the old are dropped, so the popup
    // never shows a row that is being released. An empty reply still opens the popup, with no
    // rows.
    const QList<CglxKeyItemRender *> gone = m_popupRows.takeAll();
    m_popupRows.reset(rows);
    for (CglxKeyItemRender *row : gone)
        zv::Lifetime::drop(row);
    setPopupShown(true);
}

void YhssPanel::pickHandler(const std::shared_ptr<SearchItemVO> &pick)
{
    setPopupShown(false);
    // The pick must be stored before the text changes: setKey_txt runs keyTxtChangeHandler, which
    // would look the title up and reopen the popup if no pick were held.
    IM::self()->setSelPoint(pick);
    setKey_txt(pick ? pick->pointTitle() : QString());
    searchHandler();
}

void YhssPanel::searchHandler()
{
    setPopupShown(false);
    const auto point = IM::self()->selPoint();
    // Typed text alone finds nothing here: without a pick the no-result picture replaces the card
    // and the related view. With one, the card opens later, through openCard.
    if (point) {
        setMenuShown(false);
        ShowYhssDetailEvent open(point);
        open.dispatch();
        return;
    }
    setNoResultShown(true);
    setCardShown(false);
    setRelatedShown(false);
}

// --- The card ----------------------------------------------------------------

void YhssPanel::openCard(const std::shared_ptr<SearchItemVO> &point)
{
    if (!point)
        return;
    IM *im = IM::self();
    im->setSelPoint(point);
    point->setRelation(-1);
    watchSid(point);
    setNoResultShown(false);
    setRelatedShown(false);
    setCardShown(true);
    m_selItem.setPoint(point);
    setStoryGrey(point->haveStory() == 0);
    // Asked last, when selPoint already holds the point and watchSid is listening, so a sid that
    // arrives during the dispatch is noticed too.
    BusEvent askSid(GlobalController::GET_YHSS_SID);
    askSid.dispatch();
}

void YhssPanel::watchSid(const std::shared_ptr<SearchItemVO> &point)
{
    // Only one record is watched at a time; without the disconnect an earlier card's record would
    // still signal. The signal is also sent at once, because the new record may differ in
    // readiness without its sid changing.
    disconnect(m_sidWatch);
    m_sidWatch = connect(point.get(), &SearchItemVO::sidChanged, this, &YhssPanel::sidReadyChanged);
    Q_EMIT sidReadyChanged();
}

void YhssPanel::hideAllMenus()
{
    // Drops this panel later: it stays alive until the button's handler ends.
    BusEvent hide(GlobalController::HIDE_ALL_MENU);
    hide.dispatch();
}

void YhssPanel::mapHandler()
{
    // The local shared pointer keeps the record alive through hideAllMenus, whatever that does to
    // selPoint.
    const auto point = IM::self()->selPoint();
    if (!point)
        return;
    hideAllMenus();
    GetYhssPointEvent locate(point->pointId());
    locate.dispatch();
}

void YhssPanel::detailHandler()
{
    const auto point = IM::self()->selPoint();
    // Nothing is asked for specimen 0 before the sid has arrived.
    if (!point || point->sid() == 0)
        return;
    hideAllMenus();
    IM::self()->setCurShowTip(0);
    auto exhibit = zv::makeRecord<PointVO>();
    exhibit->setId(point->sid());
    exhibit->setPraise(point->praise());
    exhibit->setTitle(point->pointTitle());
    exhibit->setType(SEARCH_DETAIL_TYPE);
    // The exhibit carries both ids: with sid 7 and pointId 42 the id is 7 and the relationship id
    // 42, while storyHandler puts 7 in both.
    exhibit->setRelationshipId(point->pointId());
    GetPointInfosEvent request(GetPointInfosEvent::GET_POINT_INFOS_EVENT, exhibit);
    request.dispatch();
}

void YhssPanel::storyHandler()
{
    const auto point = IM::self()->selPoint();
    if (!point || point->haveStory() != 1 || point->sid() == 0)
        return;
    hideAllMenus();
    IM::self()->setCurShowTip(0);
    auto specimen = zv::makeRecord<PointVO>();
    specimen->setId(point->sid());
    specimen->setPraise(point->praise());
    specimen->setTitle(point->pointTitle());
    specimen->setType(0);
    // The story's portraits and comments belong to this specimen.
    specimen->setRelationshipId(point->sid());
    ShowTipSceEvent request(specimen, true);
    request.dispatch();
}

void YhssPanel::relatedHandler()
{
    const auto point = IM::self()->selPoint();
    if (!point)
        return;
    // The reply brings back the point it was asked for, and relatedBack fills the centre tile from
    // that, not from selPoint, which may have changed meanwhile.
    ShowYhssResultEvent request(point, ShowYhssResultEvent::ResultHandler(
                                           this, [this](const SearchItemList &rows, const std::shared_ptr<SearchItemVO> &asked) {
                                               relatedBack(rows, asked);
                                           }));
    request.dispatch();
}

void YhssPanel::relatedBack(const SearchItemList &rows, const std::shared_ptr<SearchItemVO> &point)
{
    setNoResultShown(false);
    setCardShown(false);
    setRelatedShown(true);
    m_bigItem.setPoint(point);
    // Hiding every tile first clears leftovers: three rows after an earlier six leave slots 3 to 5
    // hidden. Of eight rows only the first six are shown.
    for (YhssItemRender *tile : m_related)
        tile->setShown(false);
    for (int i = 0; i < rows.size() && i < RELATED_SLOTS; ++i) {
        m_related.at(i)->setPoint(rows.at(i));
        m_related.at(i)->setShown(true);
    }
}

// --- The web page ------------------------------------------------------------

void YhssPanel::webShowEffectEnded()
{
    // webShown is read again because the area may have been closed while the show effect was still
    // running.
    const auto point = IM::self()->selPoint();
    if (webShown() && point)
        m_webView.open(point->pointTitle());
}

void YhssPanel::webHideEffectStarted()
{
    m_webView.close();
}
