#pragma once

#include "vo/BaseVO.h"

// One session of a film or activity on a day. isGroup 0: for groups only.
class YycxChangCiVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, beginTime, setBeginTime)
    ZV_FIELD(QString, addressName, setAddressName)
    ZV_FIELD(int, bookNum, setBookNum, 0)
    ZV_FIELD(QString, bookCode, setBookCode)
    ZV_FIELD(int, cId, setCId, 0)
    ZV_FIELD(int, pointType, setPointType, 0)
    ZV_FIELD(int, isGroup, setIsGroup, 1)
public:
    explicit YycxChangCiVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
