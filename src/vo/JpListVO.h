#pragma once

#include "vo/BaseVO.h"

class JpListVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, eid, setEid, 0)
    ZV_FIELD(QString, name, setName)
public:
    explicit JpListVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
