#pragma once

#include "controll/BusEvent.h"

#include <QList>
#include <memory>

class PointVO;

// A floor's points: the request (GET_FLOOR_INFO), its answer
// (GET_FLOOR_INFO_OVER, with the points in reply order) and the collection
// search's request to show a located exhibit's floor (CHANGE_FLOOR).
class GetFloorInfoEvent : public BusEvent
{
public:
    static inline const QString GET_FLOOR_INFO = QStringLiteral("getFloorInfo");
    static inline const QString GET_FLOOR_INFO_OVER = QStringLiteral("getFloorInfoOver");
    static inline const QString CHANGE_FLOOR = QStringLiteral("changeFloorEvent");

    GetFloorInfoEvent(const QString &type, int floorCode, QList<std::shared_ptr<PointVO>> list = {})
        : BusEvent(type), floorCode(floorCode), floorInfoArr(std::move(list))
    {
    }

    int floorCode;
    QList<std::shared_ptr<PointVO>> floorInfoArr;
};
