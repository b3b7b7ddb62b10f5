#pragma once

#include "vo/BaseVO.h"

class XxdQiPaoVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
public:
    explicit XxdQiPaoVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
