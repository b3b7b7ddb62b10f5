#pragma once

#include <QString>
#include <QVariant>

// An application event: a type text and an untyped payload. Event classes add
// typed fields and name their types as upper-case constants. Events live on
// the sender's stack; listeners and commands copy what they need.
class BusEvent
{
public:
    explicit BusEvent(QString type, QVariant data = {});
    virtual ~BusEvent();

    BusEvent(const BusEvent &) = default;
    BusEvent &operator=(const BusEvent &) = default;

    QString type;
    QVariant data;

    // Sends the event to every listener of its type, synchronously.
    void dispatch();
};
