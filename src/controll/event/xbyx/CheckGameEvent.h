#pragma once

#include "controll/BusEvent.h"

// Asks whether the exhibit relationId solves the task taskId. The answer is
// the plain event CHECK_GAME_OK_EVENT with data 1 (solved) or 2 (not).
class CheckGameEvent : public BusEvent
{
public:
    static inline const QString CHECK_GAME_EVENT = QStringLiteral("checkGameEvent");
    static inline const QString CHECK_GAME_OK_EVENT = QStringLiteral("checkGameOkEvent");

    CheckGameEvent(int taskId, int relationId) : BusEvent(CHECK_GAME_EVENT), taskId(taskId), relationId(relationId) {}

    int taskId;
    int relationId;
};
