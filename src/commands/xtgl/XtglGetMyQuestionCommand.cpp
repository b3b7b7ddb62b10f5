/*
 * Requests one of two lists belonging to the bound user and replaces the matching shared list with
 * the reply's records. The base class does the work for both: execute builds the request from the
 * path given to its constructor, contentOf parses the reply, and store, written by each subclass,
 * decides where the list goes.
 */
#include "commands/xtgl/XtglGetMyQuestionCommand.h"

#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

#include <QJsonObject>

void XtglGetMyContentCommand::execute(BusEvent &event)
{
    const std::shared_ptr<UserVO> user = bindToUser();
    // The userId parameter needs a user, so without one the command ends here and sends nothing.
    if (!user) {
        finish();
        return;
    }
    preUrl = APP_PREFIX;
    url = m_path;
    urlVar.set(QStringLiteral("userId"), user->uid());
    ServiceCommand::execute(event);
}

std::shared_ptr<RecordList> XtglGetMyContentCommand::contentOf(const QJsonValue &result)
{
    auto list = RecordList::make();
    for (const QJsonValue &row : zv::userCentre::rowsOf(result.toObject().value(QStringLiteral("data")))) {
        auto record = zv::makeRecord<HdsqGrupContentVO>();
        record->copyValue(row.toObject());
        list->append(record);
    }
    return list;
}

void XtglGetMyContentCommand::loadCompleteHandler(const QJsonValue &result)
{
    store(contentOf(result));
}

void XtglGetMyQuestionCommand::store(const std::shared_ptr<RecordList> &list)
{
    IM::self()->setXtglQuesList(list);
}

void XtglGetMyPinLunCommand::store(const std::shared_ptr<RecordList> &list)
{
    IM::self()->setXtglPinLunList(list);
}
