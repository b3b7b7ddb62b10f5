#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/ShowMapPathPointEvent.h"

// Asks where a route stop's point lies and answers with "showMapPathPointOK".
class ShowMapPathPointCommand : public CommandFor<ShowMapPathPointEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(ShowMapPathPointEvent &event) override;

    // Where a reply puts the stop: its map point and that point's floor.
    struct Position
    {
        int pointId = 0;
        int floorCode = 0;
    };
    static Position positionOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    int m_cType = 0;
    int m_cId = 0;
};
