#pragma once

#include "commands/xbyx/XbyxCommand.h"
#include "controll/event/xbyx/GetXbyxTaskListByTypeEvent.h"

#include <memory>

class GameTaskVO;

// A theme's tasks: GET games/<theme>/taskList with userId. curXbyxType is
// the theme from the moment the request goes out. The tasks whose id is an
// identifier go out in reply order with "getXbyxTaskListByTypeOkEvent".
class GetXbyxTaskListByTypeCommand : public CommandFor<GetXbyxTaskListByTypeEvent, XbyxCommand>
{
    Q_OBJECT
public:
    static std::shared_ptr<RecordList> tasksOf(const QJsonValue &result);

protected:
    void execute(GetXbyxTaskListByTypeEvent &event) override;
    void loadCompleteHandler(const QJsonValue &result) override;
};
