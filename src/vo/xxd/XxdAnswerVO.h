#pragma once

#include "vo/BaseVO.h"

// One option of a question; number is the submitted answer and is compared
// with the question's realanswer as text.
class XxdAnswerVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, name, setName)
    ZV_FIELD(QString, number, setNumber)
public:
    explicit XxdAnswerVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
