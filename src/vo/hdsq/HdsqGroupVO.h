#pragma once

#include "vo/BaseVO.h"

class HdsqGroupVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, name, setName)
public:
    explicit HdsqGroupVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
