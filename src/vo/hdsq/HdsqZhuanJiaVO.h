#pragma once

#include "vo/BaseVO.h"

class HdsqZhuanJiaVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, name, setName)
public:
    explicit HdsqZhuanJiaVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
