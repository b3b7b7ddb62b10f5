#pragma once

#include "vo/Record.h"

// One stop of a saved route, in the order of its route's list.
class RoutsItemVO : public Record
{
    Q_OBJECT
    ZV_FIELD(QString, name, setName)
    ZV_FIELD(QString, titlePic, setTitlePic)
    ZV_FIELD(int, sequence, setSequence, 0)
    ZV_FIELD(int, entityId, setEntityId, 0)
    ZV_FIELD(int, entityType, setEntityType, 0)
public:
    explicit RoutsItemVO(QObject *parent = nullptr) : Record(parent) {}
};
