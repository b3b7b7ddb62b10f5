#pragma once

#include "commands/xxd/XxdCommand.h"

class XxdRankVO;

// A ranking: GET study/rankingList, with id = the open sheet's id when
// xxdSeeRankType is 1 (the sheet's ranking), without it for the overall
// one. The rows of result.data, placed from 1 in reply order, replace
// xxdRankList.
class XxdGetRankListCommand : public XxdCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    static std::vector<std::shared_ptr<XxdRankVO>> rowsOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
