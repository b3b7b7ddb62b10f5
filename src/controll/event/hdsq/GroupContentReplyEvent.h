#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

#include <QList>
#include <memory>

class HdsqGroupContentReplyVO;

// Asks for the replies of the open post, or for the comments of an exhibit
// (isJp, of kind jpType); the handler receives them best answers first.
class GroupContentReplyEvent : public BusEvent
{
public:
    static inline const QString GROUP_CONTENT_REPLY = QStringLiteral("GroupContentReplyEvent");
    using Replies = QList<std::shared_ptr<HdsqGroupContentReplyVO>>;

    explicit GroupContentReplyEvent(Handler<Replies> answer, bool exhibit = false, int kind = 1)
        : BusEvent(GROUP_CONTENT_REPLY), handlerFun(std::move(answer)), isJp(exhibit), jpType(kind)
    {
    }

    Handler<Replies> handlerFun;
    bool isJp;
    int jpType;
};
