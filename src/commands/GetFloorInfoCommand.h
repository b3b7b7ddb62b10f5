#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/GetFloorInfoEvent.h"

#include <QList>
#include <memory>

class PointVO;

// Asks for the points of one floor: GET floors/<floor>/pointinfos with the
// user's id (when logged in) and the device's hardware address. An answer
// that arrives after another floor has been shown is dropped.
class GetFloorInfoCommand : public CommandFor<GetFloorInfoEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(GetFloorInfoEvent &event) override;

    // The records of a reply's point array, in reply order.
    static QList<std::shared_ptr<PointVO>> buildPoints(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

    int m_floorCode = 0;
};
