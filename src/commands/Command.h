#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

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
    // Runs settled once this command has ended, whatever its answer was; an
    // empty handler is ignored.
    void settleWith(const Handler<> &settled);
};

// A command that serves one event class: the derived command implements
// execute(Event &). A plain BusEvent of its type carries none of the event's
// fields, so it is ignored and the command ends.
template <class Event, class Base = Command>
class CommandFor : public Base
{
public:
    using Base::Base;

    void execute(BusEvent &event) final
    {
        if (auto *typed = dynamic_cast<Event *>(&event))
            execute(*typed);
        else
            this->finish();
    }

protected:
    virtual void execute(Event &event) = 0;
};
