#pragma once

#include "controll/BusEvent.h"

// Asks the map to zoom; zoomLev carries the target scale (0.25, 0.5, 0.75 or
// 1), not the level.
class MapZoomEvent : public BusEvent
{
public:
    static inline const QString ZOOM_MAP = QStringLiteral("zoomMapEvent");
    explicit MapZoomEvent(double scale) : BusEvent(ZOOM_MAP), zoomLev(scale) {}
    double zoomLev;
};
