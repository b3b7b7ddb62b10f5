#pragma once

#include "commands/xxd/XxdCommand.h"

class XxdQiPaoVO;

// The sheet list: GET study, with userId while a user is logged in. The
// sheets of result.data replace xxdStudyArr; "xxdGetStudyListOkEvent" follows.
class XxdGetStudyListCommand : public XxdCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    static std::vector<std::shared_ptr<XxdQiPaoVO>> sheetsOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
