#pragma once

#include "commands/xbyx/XbyxCommand.h"

#include <QJsonArray>

// The hunt's themes: GET games/themes. The themes whose id is an identifier
// go out as "getXbyxTypeOkEvent" (data: the array); then the first theme's
// tasks are asked for.
class GetXbyxTypeCommand : public XbyxCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    static QJsonArray themesOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
