#pragma once

#include "vo/BaseVO.h"

class GameTaskVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, title, setTitle)
public:
    explicit GameTaskVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
