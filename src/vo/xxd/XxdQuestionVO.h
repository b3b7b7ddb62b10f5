#pragma once

#include "vo/BaseVO.h"
#include "vo/RecordList.h"

#include <QJsonArray>

// One question of the open sheet. answers holds the options as received;
// answersList the XxdAnswerVO records built from them, in the same order.
class XxdQuestionVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(int, type, setType, 0)
    ZV_FIELD(int, sort, setSort, 0)
    ZV_FIELD(QString, question, setQuestion)
    ZV_FIELD(QString, realanswer, setRealanswer)
    ZV_FIELD(QString, knowledge, setKnowledge)
    ZV_FIELD(QString, myAnswer, setMyAnswer)
    // 1 once the user has answered it, 0 while it is open.
    ZV_FIELD(int, isFinished, setIsFinished, 0)
    ZV_FIELD(QJsonArray, answers, setAnswers)
    ZV_RECORD(RecordList, answersList, setAnswersList)
public:
    explicit XxdQuestionVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
