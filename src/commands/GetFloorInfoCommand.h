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

    // A floor holds at most this many points; a longer list is cut there,
    // so that a hostile reply cannot flood the map with markers.
    static constexpr qsizetype MAX_POINTS = 5000;

    // The records of a reply's point array, in reply order, up to MAX_POINTS.
    static QList<std::shared_ptr<PointVO>> buildPoints(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

    int m_floorCode = 0;
};
