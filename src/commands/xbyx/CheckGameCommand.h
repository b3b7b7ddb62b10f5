#pragma once

#include "commands/xbyx/XbyxCommand.h"
#include "controll/event/xbyx/CheckGameEvent.h"

// Asks whether an exhibit solves a task: POST games/<task>/check with userId
// and exhibitId. Only the envelope is read: code 1 (solved) or 2 (not) goes
// out as "checkGameOkEvent" with that code; any other code shows
// "Error:<code>:<msg>". A body that is not a JSON object ends silently, as
// every other reply does.
class CheckGameCommand : public CommandFor<CheckGameEvent, XbyxCommand>
{
    Q_OBJECT
public:
    static QString errorText(const QJsonValue &code, const QJsonValue &msg);

protected:
    void execute(CheckGameEvent &event) override;
    void loadComplete(const QByteArray &body) override;
};
