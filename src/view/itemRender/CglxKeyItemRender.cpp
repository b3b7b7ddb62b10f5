/*
 * Turns a press on a search result into an event that carries its record, with exhibits sent under
 * a different event type from other points.
 */
#include "view/itemRender/CglxKeyItemRender.h"

#include "controll/event/AddSearchPointEvent.h"

CglxKeyItemRender::CglxKeyItemRender(std::shared_ptr<SearchItemVO> data, QObject *parent) : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    setCurData(std::move(data));
}

void CglxKeyItemRender::clickHandler()
{
    // Holding the record here keeps it alive during the dispatch, even if a listener replaces
    // curData.
    const std::shared_ptr<SearchItemVO> pick = curData();
    if (!pick)
        return;
    AddSearchPointEvent event(pick->pointType() == SearchItemVO::EXHIBIT_TYPE ? AddSearchPointEvent::SHOW_SELECT_YHSS_LIST_ITEM
                                                      : AddSearchPointEvent::ADD_SEARCH_POINT,
                              pick);
    event.dispatch();
}
