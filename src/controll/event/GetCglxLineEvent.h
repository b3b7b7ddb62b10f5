#pragma once

#include "controll/BusEvent.h"

#include <QJsonValue>

// The route lists of the routes menu. The requests carry nothing; the answer
// of "getAllLine" carries the array of recommended routes, the answer of
// "getPariseLine" one route object built around the most praised stops.
class GetCglxLineEvent : public BusEvent
{
public:
    static inline const QString GET_PARISE_LINE = QStringLiteral("getPariseLine");
    static inline const QString GET_ALL_LINE = QStringLiteral("getAllLine");
    static inline const QString GET_PARISE_LINE_OK = QStringLiteral("getPariseLineOK");
    static inline const QString GET_ALL_LINE_OK = QStringLiteral("getAllLineOK");

    explicit GetCglxLineEvent(QString type, QJsonValue result = QJsonValue::Null)
        : BusEvent(std::move(type)), result(std::move(result))
    {
    }

    QJsonValue result;
};
