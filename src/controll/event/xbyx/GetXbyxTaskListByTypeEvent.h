#pragma once

#include "controll/BusEvent.h"

#include <memory>

class RecordList;

// A theme's tasks: the request (tType = the theme) and its answer, which
// carries the theme asked for and the tasks in reply order.
class GetXbyxTaskListByTypeEvent : public BusEvent
{
public:
    static inline const QString GET_XBYX_TASK_LSIT_BY_TYPE = QStringLiteral("getXbyxTaskListByTypeEvent");
    static inline const QString GET_XBYX_TASK_LSIT_BY_TYPE_OK = QStringLiteral("getXbyxTaskListByTypeOkEvent");

    GetXbyxTaskListByTypeEvent(QString type, int tType, std::shared_ptr<RecordList> taskList = nullptr)
        : BusEvent(std::move(type)), tType(tType), taskList(std::move(taskList))
    {
    }

    int tType;
    std::shared_ptr<RecordList> taskList;
};
