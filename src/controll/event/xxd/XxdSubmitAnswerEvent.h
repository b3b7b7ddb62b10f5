#pragma once

#include "controll/BusEvent.h"

// The answer to the shown question (the chosen option's number); also the
// notice of a successful submission, carrying the same answer.
class XxdSubmitAnswerEvent : public BusEvent
{
public:
    static inline const QString XXD_SUBMIT_ANSWER_EVENT = QStringLiteral("xxdSubmitAnswerEvent");
    static inline const QString XXD_SUBMIT_ANSWER_OVER_EVENT = QStringLiteral("xxdSubmitAnswerOverEvent");

    XxdSubmitAnswerEvent(QString type, QString answer) : BusEvent(std::move(type)), answer(std::move(answer)) {}

    QString answer;
};
