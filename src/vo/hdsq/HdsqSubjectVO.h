#pragma once

#include "vo/BaseVO.h"

class HdsqSubjectVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, key, setKey, 0)
    ZV_FIELD(QString, value, setValue)
public:
    explicit HdsqSubjectVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
