#pragma once

#include "controll/BusEvent.h"

#include <memory>

class SearchItemVO;

// A suggestion row was picked: a route stop or a facility ("AddSearchPoint"),
// or an exhibit of the collection search ("showSelectYhssListItem").
class AddSearchPointEvent : public BusEvent
{
public:
    static inline const QString ADD_SEARCH_POINT = QStringLiteral("AddSearchPoint");
    static inline const QString SHOW_SELECT_YHSS_LIST_ITEM = QStringLiteral("showSelectYhssListItem");

    AddSearchPointEvent(QString type, std::shared_ptr<SearchItemVO> point)
        : BusEvent(std::move(type)), point(std::move(point))
    {
    }

    std::shared_ptr<SearchItemVO> point;
};
