#pragma once

#include "commands/jp/JpListCommand.h"
#include "controll/event/GetBiaoBengXieZhengEvent.h"

// The portraits of a specimen: GET specimens/<bid>/portraits. Sending it
// sets isShowBiaoBenXieZheng.
class GetBiaoBengXieZhengCommand : public CommandFor<GetBiaoBengXieZhengEvent, JpListCommand>
{
    Q_OBJECT
public:
    void execute(GetBiaoBengXieZhengEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
