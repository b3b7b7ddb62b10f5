#pragma once

#include "controll/BusEvent.h"

#include <QPointF>
#include <optional>

// Asks the map to focus a target (type 0, target in map-group pixels) or to
// locate the visitor (type 1).
class MapControllEvent : public BusEvent
{
public:
    static inline const QString MAP_CONTROLL = QStringLiteral("mapControllEvent");
    explicit MapControllEvent(int type, std::optional<QPointF> target = std::nullopt)
        : BusEvent(MAP_CONTROLL), controllType(type), targetObj(target)
    {
    }
    int controllType;
    std::optional<QPointF> targetObj;
};
