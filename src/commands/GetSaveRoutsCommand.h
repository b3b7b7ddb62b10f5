#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/GetSaveRoutsEvent.h"

// The logged-in user's saved routes: one RoutsVO per route of the reply, its
// title URI-decoded and numbered from 1; xtglLuXianNum is set to their
// number and the handler receives them.
class GetSaveRoutsCommand : public CommandFor<GetSaveRoutsEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(GetSaveRoutsEvent &event) override;

    static GetSaveRoutsEvent::Routes routesOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    Handler<GetSaveRoutsEvent::Routes> m_handler;
};
