#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

#include <QList>
#include <memory>

class Record;

// Asks for the posts of one community section, found by the event's type.
// The handler receives posts (HdsqGrupContentVO) or, for the interest
// groups' list without a title and without an open group, groups
// (HdsqGroupVO).
class GetGroupContentListEvent : public BusEvent
{
public:
    static inline const QString GET_HDSQ_GROUP_CONTENT_LIST_EVENT = QStringLiteral("getHdsqGroupContentListEvent");
    static inline const QString GET_HDSQ_HUO_DONG_PAI_CONTENT_LIST_EVENT =
        QStringLiteral("getHdsqHuoDongPaiContentListEvent");
    static inline const QString GET_ZHUAN_JIA_POSTS_EVENT = QStringLiteral("GetZhuanJiaPostsEvent");
    static inline const QString GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT = QStringLiteral("getDaJiaLaiTuCaoPostsEvent");
    using Records = QList<std::shared_ptr<Record>>;

    GetGroupContentListEvent(const QString &type, QString searchTitle, Handler<Records> answer, int subjectKey = -1,
                             int postType = 0, int size = 200, int page = 1)
        : BusEvent(type), title(std::move(searchTitle)), handlerFun(std::move(answer)), subject(subjectKey),
          pType(postType), pageSize(size), curPageNum(page)
    {
    }

    QString title;
    Handler<Records> handlerFun;
    int subject;
    int pType;
    int pageSize;
    int curPageNum;
};
