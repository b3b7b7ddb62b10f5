/*
 * Manages the user centre's part of the shared IM state: filters reply arrays down to object rows,
 * shows the results of one game type and resets everything at logout. It holds no state of its
 * own.
 */
#include "tools/UserCentre.h"

#include "tools/InstanceManager.h"
#include "vo/RecordList.h"
#include "vo/YycxVO.h"

#include <QJsonObject>

namespace zv::userCentre {

QJsonArray rowsOf(const QJsonValue &value)
{
    QJsonArray rows;
    const QJsonArray all = value.toArray();
    for (const QJsonValue &row : all) {
        // The limit counts the objects kept, not the elements read: of 1200 elements with 300
        // non-objects among them, all 900 objects pass.
        if (rows.size() == MAX_ROWS)
            break;
        if (row.isObject())
            rows.append(row);
    }
    return rows;
}

void selectGameType(int id)
{
    IM *im = IM::self();
    im->setCurXtglGameSelectType(id);
    const std::shared_ptr<RecordList> results = im->xtglGameDic().value(id);
    im->setXtglGameList(results ? RecordList::of(results->items()) : RecordList::make());
}

void clearLists()
{
    IM *im = IM::self();
    im->setXtglBackList(RecordList::make());
    im->setXtglBackNum(0);
    im->setXtglLuXianNum(0);
    im->setXtglQuesList(RecordList::make());
    im->setXtglPinLunList(RecordList::make());
    im->setXtglGameDic({});
    im->setXtglGameTypeList(RecordList::make());
    im->setXtglGameList(RecordList::make());
    im->setCurXtglGameSelectType(0);
    im->setXtglGameNum(0);
    im->setCurXtglQuestSelVO(nullptr);
    im->setXtgl_hdsqId(-1);
    // The user's bookings go with the user.
    const auto bookings = im->curYycxListArr();
    const auto first = bookings ? bookings->itemAt<YycxVO>(0) : nullptr;
    // Either sign is enough. Without a list, first is null and the type alone decides.
    if (im->curYycxType() == YycxVO::BOOKING || (first && first->aType() == YycxVO::BOOKING))
        im->setCurYycxListArr(RecordList::make());
}

} // namespace zv::userCentre
