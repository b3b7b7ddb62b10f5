#pragma once

#include "commands/xxd/XxdCommand.h"

class XxdQuestionVO;

// The open sheet's questions: GET study/<sheet>/questions with userId. The
// questions of result.questions, each with its options, replace
// xxdQuestionsArr; "xxdGetQuestionsListOkEvent" follows.
class XxdGetQuestionsListCommand : public XxdCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    static std::vector<std::shared_ptr<XxdQuestionVO>> questionsOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
