#pragma once

#include "controll/BusEvent.h"

// Asks where a route stop's point is (cType, cId), and answers with the map
// point's id and its floor.
class ShowMapPathPointEvent : public BusEvent
{
public:
    static inline const QString SHOW_MAP_PATH_POINT = QStringLiteral("showMapPathPoint");
    static inline const QString SHOW_MAP_PATH_POINT_OK = QStringLiteral("showMapPathPointOK");

    ShowMapPathPointEvent(const QString &type, int stopType, int stopId, int mapPointId = 0, int floor = 0)
        : BusEvent(type), cType(stopType), cId(stopId), pointId(mapPointId), floorCode(floor)
    {
    }

    int cType;
    int cId;
    int pointId;
    int floorCode;
};
