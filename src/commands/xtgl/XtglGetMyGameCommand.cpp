/*
 * Fetches the user's game statistics and rebuilds the shared game data: results by type id, the
 * list of types, the selected list and the total. Everything is built in local objects first and
 * then published, with the dictionary stored ahead of the selection.
 */
#include "commands/xtgl/XtglGetMyGameCommand.h"

#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "vo/BaseVO.h"
#include "vo/GameTaskVO.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/xtgl/XtglGameTypeVO.h"

#include <QJsonObject>
#include <cmath>

void XtglGetMyGameCommand::execute(BusEvent &event)
{
    const std::shared_ptr<UserVO> user = bindToUser();
    if (!user) {
        finish();
        return;
    }
    url = QStringLiteral("games/statistical");
    urlVar.set(QStringLiteral("userId"), user->uid());
    ServiceCommand::execute(event);
}

QString XtglGetMyGameCommand::durationText(const QJsonValue &milliseconds)
{
    // Zero, negative and non-finite values count as 0 seconds, and fractions of a second are cut
    // off, so 999 gives 0. The cap also keeps the cast to qint64 in range.
    const double ms = BaseVO::toReal(milliseconds);
    // Past a hundred years of play the figure is not a duration.
    const double whole = std::isfinite(ms) && ms > 0 ? std::floor(std::min(ms, 3.2e12) / 1000) : 0;
    const qint64 s = static_cast<qint64>(whole);
    // Larger units appear only once reached: 59 s gives 59秒, 60 s gives 1分0秒.
    if (s < 60)
        return QStringLiteral("%1秒").arg(s);
    if (s < 3600)
        return QStringLiteral("%1分%2秒").arg(s / 60).arg(s % 60);
    // For 3725000 ms, s is 3725: 1 hour, then 125 / 60 = 2 minutes and 3725 % 60 = 5 seconds,
    // giving 1小时2分5秒.
    return QStringLiteral("%1小时%2分%3秒").arg(s / 3600).arg(s % 3600 / 60).arg(s % 60);
}

void XtglGetMyGameCommand::storeResults(const QJsonValue &result)
{
    GameDic dic;
    auto types = RecordList::make();
    int total = 0;
    for (const QJsonValue &row : zv::userCentre::rowsOf(result)) {
        const QJsonObject object = row.toObject();
        auto type = zv::makeRecord<XtglGameTypeVO>();
        type->setId(BaseVO::toInt(object.value(QStringLiteral("id"))));
        type->setTitle(BaseVO::toText(object.value(QStringLiteral("title"))));
        auto results = RecordList::make();
        for (const QJsonValue &taskRow : zv::userCentre::rowsOf(object.value(QStringLiteral("gameTasks")))) {
            const QJsonObject taskObject = taskRow.toObject();
            auto task = zv::makeRecord<GameTaskVO>();
            task->copyValue(taskObject);
            // Set after copyValue, so that the display texts replace anything it put into these
            // two fields.
            task->setChampion(durationText(taskObject.value(QStringLiteral("champion"))));
            task->setUsedTime(durationText(taskObject.value(QStringLiteral("usedTime"))));
            results->append(task);
        }
        total += results->count();
        dic.insert(type->id(), results);
        types->append(type);
    }
    IM *im = IM::self();
    im->setXtglGameDic(dic);
    im->setXtglGameTypeList(types);
    // selectGameType receives just an id, so the dictionary and the types have to be stored before
    // this call.
    if (const auto first = types->itemAt<XtglGameTypeVO>(0)) {
        zv::userCentre::selectGameType(first->id());
    } else {
        // Without any type an empty list replaces the earlier selection.
        im->setXtglGameList(RecordList::make());
    }
    im->setXtglGameNum(total);
}

void XtglGetMyGameCommand::loadCompleteHandler(const QJsonValue &result)
{
    storeResults(result);
}
