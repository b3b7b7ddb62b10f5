#pragma once

#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "controll/Handler.h"

// The praise of the open post. A plain event of the type serves as well;
// this one also says when the request has ended, whether it succeeded or not.
class HdsqContentZanEvent : public BusEvent
{
public:
    explicit HdsqContentZanEvent(Handler<> ended = {})
        : BusEvent(GlobalController::HDSQ_CONTENT_ZAN), settled(std::move(ended))
    {
    }

    Handler<> settled;
};
