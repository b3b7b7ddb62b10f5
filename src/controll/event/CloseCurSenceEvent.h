#pragma once

#include "controll/BusEvent.h"

// Tells the map to close the scene over it (detail views, the route's stop
// list); the top bar sends it on its return to the plain map.
class CloseCurSenceEvent : public BusEvent
{
public:
    static inline const QString CLOSE_CUR_SENCE = QStringLiteral("closeCurSence");
    CloseCurSenceEvent() : BusEvent(CLOSE_CUR_SENCE) {}
};
