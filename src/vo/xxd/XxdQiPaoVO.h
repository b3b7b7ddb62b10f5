/*
 * Carries one sheet's data as observable fields, with no logic of its own; the numbers start at 0
 * until they are set.
 */
#pragma once

#include "vo/BaseVO.h"

// One study sheet: a bubble on the ring.
class XxdQiPaoVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(QString, name, setName)
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, icon, setIcon)
    ZV_FIELD(int, score, setScore, 0)
    ZV_FIELD(QString, knowledge, setKnowledge)
    ZV_FIELD(QString, bgpic, setBgpic)
    ZV_FIELD(int, userTime, setUserTime, 0)
public:
    explicit XxdQiPaoVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
