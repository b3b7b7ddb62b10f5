#pragma once

#include "vo/Record.h"

// A game type (a treasure-hunt theme) among the user's results; id is the
// key of its results in xtglGameDic.
class XtglGameTypeVO : public Record
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, title, setTitle)
public:
    explicit XtglGameTypeVO(QObject *parent = nullptr) : Record(parent) {}
};
