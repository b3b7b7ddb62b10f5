/*
 * Asks for the tasks of one theme and hands the parsed list on in an event, with curXbyxType as
 * the state shared between request and reply.
 */
#include "commands/xbyx/GetXbyxTaskListByTypeCommand.h"

#include "tools/InstanceManager.h"
#include "vo/GameTaskVO.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"

void GetXbyxTaskListByTypeCommand::execute(GetXbyxTaskListByTypeEvent &event)
{
    IM::self()->setCurXbyxType(event.tType);
    url = QStringLiteral("games/") + QString::number(event.tType) + QStringLiteral("/taskList");
    if (const auto user = bindToUser())
        urlVar.set(QStringLiteral("userId"), user->uid());
    XbyxCommand::execute(event);
}

std::shared_ptr<RecordList> GetXbyxTaskListByTypeCommand::tasksOf(const QJsonValue &result)
{
    auto tasks = RecordList::make();
    // Rows without a usable id are dropped here, since a task's id later becomes part of a request
    // path.
    for (const QJsonObject &row : withIds(result, {"id"}, MAX_TASKS)) {
        auto task = zv::makeRecord<GameTaskVO>();
        task->copyValue(row);
        tasks->append(task);
    }
    return tasks;
}

void GetXbyxTaskListByTypeCommand::loadCompleteHandler(const QJsonValue &result)
{
    // A result without a single valid task still dispatches the event, with an empty list.
    GetXbyxTaskListByTypeEvent done(GetXbyxTaskListByTypeEvent::GET_XBYX_TASK_LSIT_BY_TYPE_OK,
                                    IM::self()->curXbyxType(), tasksOf(result));
    done.dispatch();
}
