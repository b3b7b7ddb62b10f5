#pragma once

#include "vo/Record.h"

#include <QList>
#include <QMetaType>
#include <memory>

// One stop of the shown route (pointId, pointType, pointName). The route's
// first and last vertices (curPathBeginPoint, curPathEndPoint) are records of
// this type too: they carry x and y in map units and their floor, fCode.
class PathPointVO : public Record
{
    Q_OBJECT
    ZV_FIELD(int, pointId, setPointId, 0)
    ZV_FIELD(int, pointType, setPointType, 0)
    ZV_FIELD(QString, pointName, setPointName)
    ZV_FIELD(double, x, setX, zv::NaN)
    ZV_FIELD(double, y, setY, zv::NaN)
    ZV_FIELD(int, fCode, setFCode, 0)
public:
    explicit PathPointVO(QObject *parent = nullptr) : Record(parent) {}
};

// The stops of a route, in route order: the data of "showPathOkEvent".
using PathPointList = QList<std::shared_ptr<PathPointVO>>;
Q_DECLARE_METATYPE(PathPointList)
