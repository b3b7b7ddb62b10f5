#pragma once

#include "commands/ServiceCommand.h"

// Asks the server for its bases: baseUrl and resourceBaseUrl.
class GetSystemsCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    // The bases of a reply, each ending in "/".
    struct Bases
    {
        QString baseUrl;
        QString resourceBaseUrl;
    };
    static Bases basesOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
