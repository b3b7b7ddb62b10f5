#pragma once

#include "vo/BaseVO.h"

#include <memory>

class PointVO;
Q_MOC_INCLUDE("vo/PointVO.h")

// The header of a featured group (or of a single exhibit opened from the
// map). The map fills it field by field from the point's detail: id,
// introduce, pic and title from the reply, name from the point's title, and
// the point itself, whose id is the praise target and whose praise is shown.
class JpVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, introduce, setIntroduce)
    ZV_FIELD(QString, pic, setPic)
    ZV_FIELD(QString, title, setTitle)
    ZV_FIELD(QString, name, setName)
    ZV_RECORD(PointVO, point, setPoint)
public:
    explicit JpVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
