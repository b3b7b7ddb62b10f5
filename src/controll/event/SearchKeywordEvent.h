#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

#include "vo/SearchItemVO.h"

// The keyword lookups: route stops by keyword ("searchKeyword"), public
// facilities ("showGgssList", keyword "current" for those near the visitor
// or "other" for those of the shown floor) and exhibits ("showYhssList").
// The handler gets the reply's rows as hits (SearchItemVO::fromHit, or
// fromExhibit for "showYhssList"), the event's type and the keyword as it
// went out (not encoded).
class SearchKeywordEvent : public BusEvent
{
public:
    static inline const QString SEARCH_KEYWORD = QStringLiteral("searchKeyword");
    static inline const QString SHOW_GGSS_LIST = QStringLiteral("showGgssList");
    static inline const QString SHOW_YHSS_LIST = QStringLiteral("showYhssList");

    // The two keywords of "showGgssList".
    static inline const QString GGSS_CURRENT = QStringLiteral("current");
    static inline const QString GGSS_OTHER = QStringLiteral("other");

    using ResultHandler = Handler<SearchItemList, QString, QString>;

    SearchKeywordEvent(QString type, QString keyword, ResultHandler handler = {})
        : BusEvent(std::move(type)), keyword(std::move(keyword)), handlerFun(std::move(handler))
    {
    }

    QString keyword;
    ResultHandler handlerFun;
};
