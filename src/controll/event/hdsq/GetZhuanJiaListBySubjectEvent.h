#pragma once

#include "controll/BusEvent.h"

// Loads the experts of one subject into zhuanJiaList.
class GetZhuanJiaListBySubjectEvent : public BusEvent
{
public:
    static inline const QString GET_ZHUAN_JIA_LIST_BY_SUBJECT = QStringLiteral("getZhuanJiaListBySubject");

    explicit GetZhuanJiaListBySubjectEvent(int subjectKey) : BusEvent(GET_ZHUAN_JIA_LIST_BY_SUBJECT), sub(subjectKey) {}

    int sub;
};
