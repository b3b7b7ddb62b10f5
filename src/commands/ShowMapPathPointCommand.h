#pragma once

#include "commands/ServiceCommand.h"

// Asks where a route stop's point lies and answers with "showMapPathPointOK".
class ShowMapPathPointCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    int m_cType = 0;
    int m_cId = 0;
};
