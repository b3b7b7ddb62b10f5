#pragma once

#include "vo/BaseVO.h"

#include <memory>

// One point of interest on a floor; positions are in map units.
// Types: 0 look-and-learn, 1 specimen, 2 web link, 3 treasure-hunt target, 8 featured group.
class PointVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, title, setTitle)
    ZV_FIELD(QString, icon, setIcon)
    ZV_FIELD(int, type, setType, 0)
    ZV_FIELD(int, relationshipId, setRelationshipId, 0)
    ZV_FIELD(int, praise, setPraise, 0)
    ZV_FIELD(double, pointX, setPointX, zv::NaN)
    ZV_FIELD(double, pointY, setPointY, zv::NaN)
    ZV_FIELD(int, floorCode, setFloorCode, 0)
    ZV_FIELD(int, gameTaskId, setGameTaskId, 0)
    ZV_FIELD(int, positionType, setPositionType, 0)
    ZV_FIELD(int, visit, setVisit, 0)
public:
    explicit PointVO(QObject *parent = nullptr) : BaseVO(parent) {}

    // A new record holding a reply's point object, field for field what
    // copyValue makes of it. Reads the object in one walk and writes the
    // fields straight in: nothing observes a record before it is handed out.
    static std::shared_ptr<PointVO> fromReply(const QJsonObject &source);
};
