#pragma once

#include "vo/BaseVO.h"

class JpVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, title, setTitle)
public:
    explicit JpVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
