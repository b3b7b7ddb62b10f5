#pragma once

#include "vo/BaseVO.h"

// One row of a ranking. ranking is the row's place, counted from 1 in reply
// order and set after the copy.
class XxdRankVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(int, date, setDate, 0)
    ZV_FIELD(QString, userName, setUserName)
    ZV_FIELD(int, uid, setUid, 0)
    ZV_FIELD(int, score, setScore, 0)
    ZV_FIELD(int, usedTime, setUsedTime, 0)
    ZV_FIELD(int, ranking, setRanking, 0)
public:
    explicit XxdRankVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
