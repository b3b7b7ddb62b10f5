#pragma once

#include "commands/xxd/XxdCommand.h"

// Finishes the open sheet: GET study/<sheet>/finished with userId. On
// success the question view closes (xxdCurSelQuestionVO cleared) and
// "xxdGetQuestionsListOkEvent" redraws the sheet from the list in memory.
class XxdAllQuestionsFinishedCommand : public XxdCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
