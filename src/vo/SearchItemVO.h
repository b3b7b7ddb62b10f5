#pragma once

#include "vo/Record.h"

class SearchItemVO : public Record
{
    Q_OBJECT
    ZV_FIELD(int, pointId, setPointId, 0)
    ZV_FIELD(QString, pointTitle, setPointTitle)
public:
    explicit SearchItemVO(QObject *parent = nullptr) : Record(parent) {}
};
