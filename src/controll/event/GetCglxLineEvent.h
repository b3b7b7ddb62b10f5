#pragma once

#include "controll/BusEvent.h"

#include <QList>
#include <memory>

class CglxLineVO;

// The route lists of the routes menu. The requests carry nothing; the answer
// of "getAllLine" carries the recommended routes, the answer of
// "getPariseLine" one route built around the most praised stops.
class GetCglxLineEvent : public BusEvent
{
public:
    static inline const QString GET_PARISE_LINE = QStringLiteral("getPariseLine");
    static inline const QString GET_ALL_LINE = QStringLiteral("getAllLine");
    static inline const QString GET_PARISE_LINE_OK = QStringLiteral("getPariseLineOK");
    static inline const QString GET_ALL_LINE_OK = QStringLiteral("getAllLineOK");

    using Lines = QList<std::shared_ptr<CglxLineVO>>;

    explicit GetCglxLineEvent(QString type, Lines lines = {}) : BusEvent(std::move(type)), lines(std::move(lines)) {}

    // The answer's routes, in reply order.
    Lines lines;
};
