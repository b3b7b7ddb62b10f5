#pragma once

#include "vo/Record.h"

class PathPointVO : public Record
{
    Q_OBJECT
    ZV_FIELD(double, x, setX, zv::NaN)
    ZV_FIELD(double, y, setY, zv::NaN)
    ZV_FIELD(int, fCode, setFCode, 0)
public:
    explicit PathPointVO(QObject *parent = nullptr) : Record(parent) {}
};
