#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

#include <QList>
#include <memory>

class RoutsVO;

// Asks for the logged-in user's saved routes; the handler receives them in
// the server's order.
class GetSaveRoutsEvent : public BusEvent
{
public:
    static inline const QString GET_SAVE_ROUTS_EVENT = QStringLiteral("getSaveRoutsEvent");
    using Routes = QList<std::shared_ptr<RoutsVO>>;

    explicit GetSaveRoutsEvent(Handler<Routes> answer) : BusEvent(GET_SAVE_ROUTS_EVENT), handler(std::move(answer)) {}

    Handler<Routes> handler;
};
