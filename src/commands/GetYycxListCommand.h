#pragma once

#include "commands/Command.h"

// The booking list ("getYycxListEvent"). Booking is not built yet: the
// request is accepted and answers nothing.
class GetYycxListCommand : public Command
{
    Q_OBJECT
public:
    void execute(BusEvent &) override { finish(); }
};
