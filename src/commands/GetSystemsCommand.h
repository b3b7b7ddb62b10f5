#pragma once

#include "commands/ServiceCommand.h"

// Asks the server for its bases: baseUrl and resourceBaseUrl.
class GetSystemsCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
