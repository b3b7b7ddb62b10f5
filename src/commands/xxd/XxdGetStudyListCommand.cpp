/*
 * Loads the list of study sheets, replaces the shared list with it and then tells the listeners.
 * Parsing in sheetsOf touches no shared state.
 */
#include "commands/xxd/XxdGetStudyListCommand.h"

#include "controll/GlobalController.h"
#include "tools/InstanceManager.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/xxd/XxdQiPaoVO.h"

#include <QJsonObject>

void XxdGetStudyListCommand::execute(BusEvent &event)
{
    url = QStringLiteral("study");
    // A missing user does not stop this request, unlike those built with forOpenSheet; only the
    // userId is left out.
    if (const auto user = IM::self()->userVO())
        urlVar.set(QStringLiteral("userId"), user->uid());
    XxdCommand::execute(event);
}

std::vector<std::shared_ptr<XxdQiPaoVO>> XxdGetStudyListCommand::sheetsOf(const QJsonValue &result)
{
    std::vector<std::shared_ptr<XxdQiPaoVO>> sheets;
    for (const QJsonObject &row : objectsOf(result.toObject().value(QStringLiteral("data")), MAX_SHEETS)) {
        auto sheet = zv::makeRecord<XxdQiPaoVO>();
        sheet->copyValue(row);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

void XxdGetStudyListCommand::loadCompleteHandler(const QJsonValue &result)
{
    // Stored before the dispatch, whose listeners run at once and read the new list.
    IM::self()->setXxdStudyArr(RecordList::of(sheetsOf(result)));
    BusEvent done(GlobalController::XXD_GET_STUDY_LIST_OK);
    done.dispatch();
}
