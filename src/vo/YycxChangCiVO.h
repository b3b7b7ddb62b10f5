#pragma once

#include "vo/BaseVO.h"

class YycxChangCiVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
public:
    explicit YycxChangCiVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
