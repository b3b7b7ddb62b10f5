#pragma once

#include "vo/BaseVO.h"

// Seconds spent and points won on one question (id is the question's).
class XxdUsedTimeVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(int, sort, setSort, 0)
    ZV_FIELD(int, usedTime, setUsedTime, 0)
    ZV_FIELD(int, score, setScore, 0)
public:
    explicit XxdUsedTimeVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
