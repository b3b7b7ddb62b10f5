/*
 * Loads a ranking, either of the open sheet or overall, and replaces the shared rank list with
 * numbered rows.
 */
#include "commands/xxd/XxdGetRankListCommand.h"

#include "tools/InstanceManager.h"
#include "vo/RecordList.h"
#include "vo/xxd/XxdQiPaoVO.h"
#include "vo/xxd/XxdRankVO.h"

#include <QJsonObject>

void XxdGetRankListCommand::execute(BusEvent &event)
{
    IM *im = IM::self();
    url = QStringLiteral("study/rankingList");
    if (im->xxdSeeRankType() == 1) {
        const auto sheet = im->xxdCurSelQiPaoVO();
        // A sheet ranking without an open sheet sends nothing; going on without the id would ask
        // for the overall ranking instead.
        if (!sheet) {
            finish();
            return;
        }
        urlVar.set(QStringLiteral("id"), sheet->id());
    }
    XxdCommand::execute(event);
}

std::vector<std::shared_ptr<XxdRankVO>> XxdGetRankListCommand::rowsOf(const QJsonValue &result)
{
    std::vector<std::shared_ptr<XxdRankVO>> rows;
    for (const QJsonObject &object : objectsOf(result.toObject().value(QStringLiteral("data")), MAX_RANK_ROWS)) {
        auto row = zv::makeRecord<XxdRankVO>();
        row->copyValue(object);
        // The size is read before the row is added, so the first row gets 0 + 1 = 1. Skipped
        // elements that are not objects leave no gap.
        row->setRanking(static_cast<int>(rows.size()) + 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

void XxdGetRankListCommand::loadCompleteHandler(const QJsonValue &result)
{
    IM::self()->setXxdRankList(RecordList::of(rowsOf(result)));
}
