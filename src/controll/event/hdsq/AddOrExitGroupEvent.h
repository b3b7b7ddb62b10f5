#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

// Joins (gType 0) or leaves (gType 1) the open group (curSelGroupVO). The
// handler receives gType on success.
class AddOrExitGroupEvent : public BusEvent
{
public:
    static inline const QString ADD_OR_EXIT_GROUP_EVENT = QStringLiteral("addOrexitGroupEvent");
    static constexpr int JOIN = 0;
    static constexpr int EXIT = 1;

    AddOrExitGroupEvent(int kind, Handler<int> done)
        : BusEvent(ADD_OR_EXIT_GROUP_EVENT), gType(kind), handlerFun(std::move(done))
    {
    }

    int gType;
    Handler<int> handlerFun;
    // Runs once the request has ended, whether it succeeded or not.
    Handler<> settled;
};
