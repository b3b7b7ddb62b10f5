#pragma once

#include "controll/BusEvent.h"

#include <QObject>

// A command serves one event. It copies what it needs from the event in
// execute() and calls finish() after its last step; it then deletes itself.
class Command : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void execute(BusEvent &event) = 0;

protected:
    void finish();
};
