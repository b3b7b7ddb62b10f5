#pragma once

#include "vo/RecordList.h"
#include "vo/Record.h"

Q_MOC_INCLUDE("vo/RecordList.h")

// One saved route of the user. id is always -2, the route kind of a custom
// route; list holds its RoutsItemVO stops in visiting order.
class RoutsVO : public Record
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, -2)
    ZV_FIELD(int, lineId, setLineId, 0)
    ZV_FIELD(QString, title, setTitle)
    ZV_FIELD(QString, createDate, setCreateDate)
    ZV_RECORD(RecordList, list, setList)
public:
    explicit RoutsVO(QObject *parent = nullptr) : Record(parent) { m_list = RecordList::make(); }
};
