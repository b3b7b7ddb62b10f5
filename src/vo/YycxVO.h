#pragma once

#include "vo/BaseVO.h"

class YycxVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, name, setName)
public:
    explicit YycxVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
