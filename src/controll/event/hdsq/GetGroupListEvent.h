#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

#include <QList>
#include <memory>

class HdsqGroupVO;

// Asks for the interest groups; the handler receives them in the server's order.
class GetGroupListEvent : public BusEvent
{
public:
    static inline const QString GET_HDSQ_GROUP_EVENT = QStringLiteral("getHdsqGroupEvent");
    using Groups = QList<std::shared_ptr<HdsqGroupVO>>;

    explicit GetGroupListEvent(Handler<Groups> answer, int size = 150, int page = 1)
        : BusEvent(GET_HDSQ_GROUP_EVENT), handlerFun(std::move(answer)), pageSize(size), curPageNum(page)
    {
    }

    Handler<Groups> handlerFun;
    int pageSize;
    int curPageNum;
};
