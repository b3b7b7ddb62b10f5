#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/DelRouteLineEvent.h"

// Deletes one of the logged-in user's saved routes. The user's id goes
// with it, so that the server deletes only the sender's own route. On
// success xtglLuXianNum goes down by one and the handler runs.
class DelRouteLineCommand : public CommandFor<DelRouteLineEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(DelRouteLineEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    Handler<> m_handlerFun;
};
