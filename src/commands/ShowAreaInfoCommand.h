#pragma once

#include "commands/ServiceCommand.h"

// Asks for the message of an area and keeps it in curAreaTip (curAreaTipNum
// is 1 while a message is held). curAreaId is set as the request goes out;
// an answer that comes after the visitor has entered another area is dropped.
class ShowAreaInfoCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    QString m_areaId;
};
