#pragma once

#include "commands/xxd/XxdCommand.h"

class XxdQuestionVO;
class XxdUsedTimeVO;

// The open sheet's used times: GET study/<sheet>/usedTimeList with userId.
// The two sums become 0 when it is sent; the reply gives one entry per
// question (matched by id) and adds its scores and seconds to the sums.
class XxdGetUserdTimeListCommand : public XxdCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    struct Entries
    {
        std::vector<std::shared_ptr<XxdUsedTimeVO>> list;
        int score = 0;
        int usedTime = 0;
    };
    // One entry per question, in question order, filled from the reply's
    // objects of the same id; the sums over the objects that matched.
    static Entries entriesOf(const RecordList *questions, const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
