#pragma once

#include "commands/xbyx/XbyxCommand.h"

#include <memory>
#include <vector>

class PointVO;

// The running game's targets: GET games/<curXbyxBeginType>/exhibitList, the
// theme of the task that was begun. The targets become type-3 points in
// curXbyxMapPointVec, showXbIcon goes on and "showXbyxMapIconOkEvent" follows.
class ShowXbyxMapIconCommand : public XbyxCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    // One point per target whose id, exhibit and task are identifiers.
    static std::vector<std::shared_ptr<PointVO>> targetsOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
