#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

// Asks whether the logged-in user belongs to the open group
// (curSelGroupVO). The handler receives the envelope's code: 1 a member,
// -4 not a member; any other code means neither.
class GroupCheckEvent : public BusEvent
{
public:
    static inline const QString GROUP_CHECK_EVENT = QStringLiteral("groupCheckEvent");
    static constexpr int MEMBER = 1;
    static constexpr int NOT_MEMBER = -4;

    explicit GroupCheckEvent(Handler<int> answer) : BusEvent(GROUP_CHECK_EVENT), handlerFun(std::move(answer)) {}

    Handler<int> handlerFun;
};
