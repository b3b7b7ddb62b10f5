#pragma once

#include "controll/BusEvent.h"

// Asks for the message of the area the visitor has entered.
class ShowAreaInfoEvent : public BusEvent
{
public:
    static inline const QString SHOW_AREA_INFO_EVENT = QStringLiteral("showAreaInfoEvent");
    explicit ShowAreaInfoEvent(QString areaId) : BusEvent(SHOW_AREA_INFO_EVENT), curAreaId(std::move(areaId)) {}
    QString curAreaId;
};
