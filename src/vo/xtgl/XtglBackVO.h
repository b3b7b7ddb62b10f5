#pragma once

#include "vo/BaseVO.h"

// One of today's tours: what was visited, when, its picture and its kind, as
// the server writes them.
class XtglBackVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, name, setName)
    ZV_FIELD(QString, time, setTime)
    ZV_FIELD(QString, titlePic, setTitlePic)
    ZV_FIELD(QString, type, setType)
public:
    explicit XtglBackVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
