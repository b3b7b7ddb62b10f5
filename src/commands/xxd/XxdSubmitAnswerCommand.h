#pragma once

#include "commands/xxd/XxdCommand.h"
#include "controll/event/xxd/XxdSubmitAnswerEvent.h"

#include <QSet>

class XxdQuestionVO;

// Submits the answer to the shown question: the timer stops first
// ("xxdTimeEndEvent"), then POST study/questions/<question>/submit with
// answer, userId and usedTime (the count kept at sending). Code 1 or -2
// counts as success: the sums, the time entry and the question are updated
// and "xxdSubmitAnswerOverEvent" carries the answer. While a question's
// submission is under way, a further one for it sends nothing.
class XxdSubmitAnswerCommand : public CommandFor<XxdSubmitAnswerEvent, XxdCommand>
{
    Q_OBJECT
public:
    ~XxdSubmitAnswerCommand() override;
    void execute(XxdSubmitAnswerEvent &event) override;

    static bool isSuccessCode(const QJsonValue &code);
    static constexpr int RIGHT_SCORE = 10;

protected:
    void loadComplete(const QByteArray &body) override;

private:
    void succeed();

    std::shared_ptr<XxdQuestionVO> m_question;
    int m_index = 0;
    int m_usedTime = 0;
    QString m_answer;
    bool m_inFlight = false;
    static QSet<const XxdQuestionVO *> s_inFlight;
};
