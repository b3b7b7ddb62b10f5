#pragma once

#include "controll/BusEvent.h"

// Asks for the portraits of a specimen (bid: the specimen's id).
class GetBiaoBengXieZhengEvent : public BusEvent
{
public:
    static inline const QString GET_BIAO_BEN_XIE_ZHENG = QStringLiteral("getBiaoBenXieZhengEvent");

    explicit GetBiaoBengXieZhengEvent(int specimen) : BusEvent(GET_BIAO_BEN_XIE_ZHENG), bid(specimen) {}

    int bid;
};
