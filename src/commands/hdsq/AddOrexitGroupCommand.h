#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/hdsq/AddOrExitGroupEvent.h"

// Joins or leaves the open group: POST community/interestgroup/<group>/join
// with type 0 and userId, or .../exit with userId. On success the handler
// receives gType; a refusal shows the server's message.
class AddOrexitGroupCommand : public CommandFor<AddOrExitGroupEvent, ServiceCommand>
{
    Q_OBJECT
protected:
    void execute(AddOrExitGroupEvent &event) override;
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    Handler<int> m_handler;
    int m_gType = 0;
};
