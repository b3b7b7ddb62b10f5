#pragma once

#include "vo/BaseVO.h"

class XxdQuestionVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
public:
    explicit XxdQuestionVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
