#pragma once

#include "vo/Record.h"

class MyselfMapPointVO : public Record
{
    Q_OBJECT
    ZV_FIELD(QString, areaId, setAreaId)
    ZV_FIELD(int, floorCode, setFloorCode, 0)
    ZV_FIELD(double, x, setX, zv::NaN)
    ZV_FIELD(double, y, setY, zv::NaN)
public:
    explicit MyselfMapPointVO(QObject *parent = nullptr) : Record(parent) {}
};
