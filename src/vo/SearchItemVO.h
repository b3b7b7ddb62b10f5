#pragma once

#include "vo/Record.h"

// One search hit or route stop. Filled field by field by whoever builds it;
// fields it does not name keep 0 or none.
class SearchItemVO : public Record
{
    Q_OBJECT
    ZV_FIELD(int, pointId, setPointId, 0)
    ZV_FIELD(int, sid, setSid, 0)
    ZV_FIELD(int, pointType, setPointType, 0)
    ZV_FIELD(QString, pointTitle, setPointTitle)
    ZV_FIELD(QString, latinName, setLatinName)
    ZV_FIELD(QString, icon, setIcon)
    ZV_FIELD(int, relation, setRelation, 0)
    ZV_FIELD(int, haveStory, setHaveStory, 0)
    ZV_FIELD(int, praise, setPraise, 0)
public:
    explicit SearchItemVO(QObject *parent = nullptr) : Record(parent) {}
};
