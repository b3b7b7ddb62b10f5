#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/ShowAreaInfoEvent.h"

#include <memory>

class AreaTipVO;

// Asks for the message of an area and keeps it in curAreaTip (curAreaTipNum
// is 1 while a message is held). curAreaId is set as the request goes out;
// an answer that comes after the visitor has entered another area is dropped.
class ShowAreaInfoCommand : public CommandFor<ShowAreaInfoEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(ShowAreaInfoEvent &event) override;

    // The message of a reply; only a message object makes one.
    static std::shared_ptr<AreaTipVO> tipOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    QString m_areaId;
};
