#pragma once

#include "vo/BaseVO.h"

class AreaTipVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(QString, title, setTitle)
    ZV_FIELD(QString, contents, setContents)
public:
    explicit AreaTipVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
