#pragma once

#include "controll/BusEvent.h"

// Praises a map point; the answer replaces the point's praise count.
class PraiseEvent : public BusEvent
{
public:
    static inline const QString PRAISE_EVENT = QStringLiteral("praiseEvent");

    explicit PraiseEvent(int point) : BusEvent(PRAISE_EVENT), pointId(point) {}

    int pointId;
};
