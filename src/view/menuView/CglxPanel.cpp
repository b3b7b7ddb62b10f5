/*
 * Runs the routes menu: it asks for route cards over the event bus, collects stops or a facility
 * target from a suggestion popup, and sends the result to the map. A typed keyword goes through
 * keyTxtChangeHandler() to a search, whose hits searchBack() turns into popup rows; a picked row
 * comes back as an event to addSearchPoint(), which acts by the mode held in the shared state.
 * createHandler() then builds the request from the collected stops. Text written by code must go
 * through showKeyword(), or it would start a search of its own. An unfinished route survives a
 * login as a draft in the shared state.
 */
#include "view/menuView/CglxPanel.h"

#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/AddSearchPointEvent.h"
#include "controll/event/GetCglxLineEvent.h"
#include "controll/event/SearchKeywordEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "tools/InstanceManager.h"
#include "view/TopUiView.h"
#include "view/itemRender/CglxCreateItemRender.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/CglxRouteItemRender.h"
#include "vo/UserVO.h"

#include <QHash>
#include <utility>

CglxPanel::CglxPanel(QObject *parent) : MenuPanel(parent)
{
    connect(this, &CglxPanel::key_txtChanged, this, &CglxPanel::keyTxtChangeHandler);

    EventBus &bus = EventBus::instance();
    // The listeners are in place before showParise() sends its request, so an answer given during
    // the dispatch is received too.
    bus.listen(AddSearchPointEvent::ADD_SEARCH_POINT, this, [this](BusEvent &event) {
        if (auto *pick = dynamic_cast<AddSearchPointEvent *>(&event))
            addSearchPoint(pick->point);
    });
    bus.listen(GetCglxLineEvent::GET_ALL_LINE_OK, this, [this](BusEvent &event) {
        if (auto *answer = dynamic_cast<GetCglxLineEvent *>(&event))
            allLineBack(answer->lines);
    });
    bus.listen(GetCglxLineEvent::GET_PARISE_LINE_OK, this, [this](BusEvent &event) {
        // An empty answer gives a null line here, which pariseLineBack() ignores.
        if (auto *answer = dynamic_cast<GetCglxLineEvent *>(&event))
            pariseLineBack(answer->lines.value(0));
    });
    showParise();
    restoreDraft();
}

CglxPanel::~CglxPanel() = default;

// The row is an ordinary search record marked by -1 in both id and type, so it travels through the
// popup and the pick event like a real hit.
std::shared_ptr<SearchItemVO> CglxPanel::makeMoreRow()
{
    auto more = zv::makeRecord<SearchItemVO>();
    more->setPointId(-1);
    more->setPointTitle(MORE_TITLE);
    more->setPointType(-1);
    return more;
}

bool CglxPanel::isMoreRow(const SearchItemVO *item)
{
    // Both marks must match; a record with only one of them at -1 is still treated as a hit.
    return item && item->pointId() == -1 && item->pointType() == -1;
}

QList<CglxRouteItemRender *> CglxPanel::pariseList() const { return m_pariseList.items(); }
QList<CglxRouteItemRender *> CglxPanel::allList() const { return m_allList.items(); }
QList<CglxCreateItemRender *> CglxPanel::addGroup() const { return m_addGroup.items(); }
QList<CglxKeyItemRender *> CglxPanel::popupRows() const { return m_popupRows.items(); }

// --- Tabs and the side menu --------------------------------------------------

void CglxPanel::showParise()
{
    zv::Lifetime::dropAll(m_pariseList.takeAll());
    GetCglxLineEvent request(GetCglxLineEvent::GET_PARISE_LINE);
    request.dispatch();
    setPariseShown(true);
    setAllShown(false);
    setCustomShown(false);
}

void CglxPanel::showAll()
{
    // allLineBack() appends to the list, so the old cards leave first; otherwise returning to this
    // tab would show them twice.
    zv::Lifetime::dropAll(m_allList.takeAll());
    GetCglxLineEvent request(GetCglxLineEvent::GET_ALL_LINE);
    request.dispatch();
    setAllShown(true);
    setPariseShown(false);
    setCustomShown(false);
}

void CglxPanel::showCustom()
{
    // Saved routes belong to a user. Without one the tab does not change, and loginFirst() keeps
    // the route being built.
    if (!IM::self()->userVO()) {
        loginFirst();
        return;
    }
    showRouts();
    setCustomShown(true);
    setPariseShown(false);
    setAllShown(false);
}

void CglxPanel::showRouts()
{
    m_routsList.reload();
}

void CglxPanel::pariseLineBack(const std::shared_ptr<CglxLineVO> &line)
{
    // A route without stops makes no card.
    if (!line || line->routeRooms()->count() == 0)
        return;
    auto *card = new CglxRouteItemRender(line, this);
    // A card above others rebuilds the list, so that its view shows the new
    // first card rather than keeping the one it showed.
    if (m_pariseList.isEmpty())
        m_pariseList.append(card);
    else
        m_pariseList.reset(QList<CglxRouteItemRender *>{card} + m_pariseList.items());
}

void CglxPanel::allLineBack(const CglxLineList &lines)
{
    QList<CglxRouteItemRender *> cards;
    for (const auto &line : lines)
        cards.append(new CglxRouteItemRender(line, this));
    m_allList.append(cards);
}

void CglxPanel::toggleMenu()
{
    if (menuShown())
        hideMenu();
    else
        setMenuShown(true);
}

void CglxPanel::hideMenu()
{
    setMenuShown(false);
    setPopupShown(false);
}

void CglxPanel::buildMode()
{
    // The mode lives in the shared state, not in the panel, and decides what addSearchPoint() and
    // createHandler() do with the next pick or press.
    IM::self()->setCglx_route_type(BUILD_MODE);
    setPopupShown(false);
    setAddBtnShown(true);
}

void CglxPanel::ggssMode()
{
    IM::self()->setCglx_route_type(GGSS_MODE);
    setPopupShown(false);
    clearPopup();
}

// --- Lookups and the popup ---------------------------------------------------

void CglxPanel::keyTextEdited(const QString &text)
{
    setKey_txt(text);
}

// Turns a change of the keyword field into a search, unless the guard absorbs it. With isSelCount
// at 1 the notice only raises it to 2; at 2 the trimmed text is looked up.
void CglxPanel::keyTxtChangeHandler()
{
    if (isSelCount() < SEL_COUNT_FULL) {
        setIsSelCount(isSelCount() + 1);
        return;
    }
    const QString keyword = key_txt().trimmed();
    // A field emptied or filled with blanks keeps the current pick and popup as they are;
    // addHandler() relies on this when it clears the field.
    if (keyword.isEmpty())
        return;
    setIsEdit(false);
    // From here a pick belongs to the keyword field again, not to a stop edited earlier. The
    // former pick goes too, because the text no longer stands for it.
    m_curEditItem = nullptr;
    setCurSelPoint(nullptr);
    setPopupShown(true);
    searchKeyword(keyword);
}

void CglxPanel::editPoint(CglxCreateItemRender *item)
{
    // Only a stop still in the list may start a lookup; a removed one could otherwise become the
    // edit target again.
    if (!item || m_addGroup.indexOf(item) < 0)
        return;
    const QString keyword = item->txt().trimmed();
    if (keyword.isEmpty())
        return;
    setIsEdit(true);
    m_curEditItem = item;
    setCurSelPoint(nullptr);
    setPopupShown(true);
    searchKeyword(keyword);
}

void CglxPanel::searchKeyword(const QString &keyword)
{
    SearchKeywordEvent request(SearchKeywordEvent::SEARCH_KEYWORD, keyword,
                               SearchKeywordEvent::ResultHandler(
                                   this, [this](const SearchItemList &hits, const QString &type, const QString &word) {
                                       searchBack(hits, type, word, false);
                                   }));
    request.dispatch();
}

void CglxPanel::sendGgss(const QString &which, bool fromMore)
{
    // The answer does not say whether the more row asked for it, so fromMore is captured here and
    // handed on to searchBack().
    SearchKeywordEvent request(
        SearchKeywordEvent::SHOW_GGSS_LIST, which,
        SearchKeywordEvent::ResultHandler(this, [this, fromMore](const SearchItemList &hits, const QString &type,
                                                                 const QString &word) {
            searchBack(hits, type, word, fromMore);
        }));
    request.dispatch();
}

void CglxPanel::clearPopup()
{
    zv::Lifetime::dropAll(m_popupRows.takeAll());
}

void CglxPanel::showKeyword(const QString &text)
{
    // The field reports the write as one change notice (none when the text
    // stays), which the guard lets pass without a lookup. The guard is full
    // again afterwards, so the visitor's next edit looks up.
    setIsSelCount(SEL_COUNT_FULL - 1);
    setKey_txt(text);
    setIsSelCount(SEL_COUNT_FULL);
}

// Rebuilds the popup from an answer. Normally the hits replace all rows; with fromMore they are
// added behind the existing rows, and only a closing more row is taken out.
void CglxPanel::searchBack(const SearchItemList &hits, const QString &type, const QString &keyword, bool fromMore)
{
    QList<CglxKeyItemRender *> rows = m_popupRows.items();
    QList<CglxKeyItemRender *> gone;
    if (fromMore) {
        // The shown floor's facilities take the more row's place.
        if (!rows.isEmpty() && rows.last() && isMoreRow(rows.last()->curData().get()))
            gone.append(rows.takeLast());
    } else {
        gone = std::exchange(rows, {});
    }
    for (const auto &hit : hits)
        rows.append(new CglxKeyItemRender(hit, this));
    // Only the list of nearby facilities ends in a more row; the answer to that row itself never
    // gets another.
    if (!fromMore && type == SearchKeywordEvent::SHOW_GGSS_LIST && keyword == SearchKeywordEvent::GGSS_CURRENT)
        rows.append(new CglxKeyItemRender(makeMoreRow(), this));
    QHash<QString, int> titles;
    for (CglxKeyItemRender *row : std::as_const(rows))
        ++titles[row->curData() ? row->curData()->pointTitle() : QString()];
    QHash<QString, int> seen;
    for (CglxKeyItemRender *row : std::as_const(rows)) {
        const QString title = row->curData() ? row->curData()->pointTitle() : QString();
        // Rows sharing a title are numbered in order, and a unique title gets 0: the titles A, B,
        // A give 1, 0, 2.
        row->setSameTitleNumber(titles.value(title) > 1 ? ++seen[title] : 0);
    }
    // The model takes the new rows before the old ones are dropped, so it never holds a dropped
    // row.
    m_popupRows.reset(rows);
    zv::Lifetime::dropAll(gone);
}

void CglxPanel::addSearchPoint(const std::shared_ptr<SearchItemVO> &pick)
{
    if (!pick)
        return;
    const int mode = IM::self()->cglx_route_type();
    if (mode == BUILD_MODE) {
        const QString title = pick->pointTitle();
        if (!isEdit()) {
            setCurSelPoint(pick);
            // The guarded write matters: an ordinary change of the field would start a search and
            // clear the pick just stored.
            showKeyword(title);
        } else if (m_curEditItem) {
            m_curEditItem->showPoint(pick);
        }
        return;
    }
    if (mode == GGSS_MODE) {
        // The more row is a request for further facilities, not a target, so the popup stays open
        // and the target label is untouched.
        if (isMoreRow(pick.get())) {
            sendGgss(SearchKeywordEvent::GGSS_OTHER, true);
            return;
        }
        setNext_alpha(1);
        setNext_txt(pick->pointTitle());
        setCurGgss(pick);
        setPopupShown(false);
    }
}

// --- Build mode ----------------------------------------------------------------

CglxCreateItemRender *CglxPanel::appendStop(const std::shared_ptr<SearchItemVO> &point)
{
    auto *item = new CglxCreateItemRender(this, point, this);
    m_addGroup.append(item);
    return item;
}

void CglxPanel::addHandler()
{
    const std::shared_ptr<SearchItemVO> pick = curSelPoint();
    // The pick stays in curSelPoint after it was added; clearing the field is what keeps
    // createHandler() from adding it a second time.
    if (!pick)
        return;
    setKey_txt(QString());
    appendStop(pick);
}

void CglxPanel::removePoint(CglxCreateItemRender *item)
{
    const qsizetype index = m_addGroup.indexOf(item);
    if (index < 0)
        return;
    m_addGroup.removeAt(static_cast<int>(index));
    // A later pick must not be written into the removed stop.
    if (m_curEditItem == item)
        m_curEditItem = nullptr;
    zv::Lifetime::drop(item);
}

void CglxPanel::loginFirst()
{
    CglxDraft draft;
    // The draft must be complete before the redirect. Each stop's text is kept beside its record
    // because the visitor may have edited it without picking a new point.
    for (const CglxCreateItemRender *item : m_addGroup.items()) {
        if (item)
            draft.stops.append({item->curData(), item->txt()});
    }
    draft.keyword = key_txt();
    draft.pick = curSelPoint();
    draft.menuShown = menuShown();
    IM::self()->setCglxDraft(draft);
    // Opening the user centre drops this panel; after a login the top bar's
    // host reopens the routes menu.
    TopUiView::loginRedirect(IM::Menu_cgls);
}

void CglxPanel::restoreDraft()
{
    IM *im = IM::self();
    const CglxDraft draft = im->cglxDraft();
    if (draft.isEmpty())
        return;
    // The draft is used once: the shared copy is emptied, and the rest works on the local copy, so
    // a later panel starts clean.
    im->setCglxDraft({});
    for (const CglxDraft::Stop &stop : draft.stops)
        appendStop(stop.point)->setTxt(stop.txt);
    // The pick goes in before its text; the guarded write in showKeyword() then leaves it in
    // place.
    setCurSelPoint(draft.pick);
    showKeyword(draft.keyword);
    setMenuShown(draft.menuShown);
}

// --- Facility mode and create ------------------------------------------------

void CglxPanel::ggssHandler()
{
    setAddBtnShown(false);
    setPopupShown(true);
    sendGgss(SearchKeywordEvent::GGSS_CURRENT, false);
}

void CglxPanel::createHandler()
{
    IM *im = IM::self();
    if (im->cglx_route_type() == GGSS_MODE) {
        const std::shared_ptr<SearchItemVO> target = curGgss();
        // Without a chosen facility the create button acts as the facility button and opens the
        // list, so the visitor can pick one first.
        if (next_txt() == NEXT_TARGET || next_txt().isEmpty() || !target) {
            ggssHandler();
            return;
        }
        ShowPathEvent request(-3, ShowPathEvent::SearchStops{target});
        request.dispatch();
        // Closing the menus drops this panel; it is freed only after this
        // handler has returned.
        BusEvent hide(GlobalController::HIDE_ALL_MENU);
        hide.dispatch();
        setPopupShown(false);
        return;
    }

    if (m_addGroup.isEmpty() && !curSelPoint())
        return;
    if (!im->userVO()) {
        // A built route is saved for its user and listed among the user's
        // routes: without one, the visitor logs in first and comes back here.
        loginFirst();
        return;
    }
    // A pick that was never added becomes the only stop. addHandler() also empties the field, so
    // the check below does not append it again.
    if (m_addGroup.isEmpty())
        addHandler();

    ShowPathEvent::SearchStops stops;
    for (const CglxCreateItemRender *item : m_addGroup.items()) {
        if (item && item->curData())
            stops.append(item->curData());
    }
    const std::shared_ptr<SearchItemVO> pick = curSelPoint();
    // A pick not yet added counts as the last stop only while the field still shows its title:
    // stops A and B with C in the field send A, B, C.
    if (pick && !key_txt().isEmpty() && key_txt() == pick->pointTitle())
        stops.append(pick);
    // The callback reloads the saved routes once the build is reported back, so the custom tab
    // shows the new one.
    ShowPathEvent request(-2, stops, Handler<>(this, [this] { showRouts(); }));
    request.dispatch();
    setPopupShown(false);
}
