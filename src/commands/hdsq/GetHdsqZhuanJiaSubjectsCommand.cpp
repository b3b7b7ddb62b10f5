/*
 * Loads two choice lists into the shared state: the subjects, and the experts of one subject. Each
 * list starts with a placeholder record, so it has an entry even when the reply brings no rows. A
 * static function builds the complete list first, and the setter then puts it in place as a whole.
 * The subject load announces itself with an event afterwards; the expert load dispatches none
 * here.
 */
#include "commands/hdsq/GetHdsqZhuanJiaSubjectsCommand.h"

#include "controll/GlobalController.h"
#include "controll/event/hdsq/GetZhuanJiaListBySubjectEvent.h"
#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "vo/BaseVO.h"
#include "vo/RecordList.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/hdsq/HdsqZhuanJiaVO.h"

#include <QJsonObject>

void GetHdsqZhuanJiaSubjectsCommand::execute(BusEvent &event)
{
    preUrl = APP_PREFIX;
    url = QStringLiteral("community/specialist/subjects");
    ServiceCommand::execute(event);
}

std::shared_ptr<RecordList> GetHdsqZhuanJiaSubjectsCommand::subjectsOf(const QJsonValue &result)
{
    auto list = RecordList::make();
    // The placeholder shifts the rows by one: 3 subjects in the reply give 4 records, and reply
    // row 0 sits at index 1.
    list->append(zv::makeRecord<HdsqSubjectVO>(HdsqSubjectVO::NONE, HdsqSubjectVO::NONE_VALUE));
    // The result itself holds the rows here, whereas expertsOf takes them from "data".
    for (const QJsonValue &row : zv::userCentre::rowsOf(result)) {
        const QJsonObject object = row.toObject();
        list->append(zv::makeRecord<HdsqSubjectVO>(BaseVO::toInt(object.value(QStringLiteral("key"))),
                                                   BaseVO::toText(object.value(QStringLiteral("value")))));
    }
    return list;
}

void GetHdsqZhuanJiaSubjectsCommand::loadCompleteHandler(const QJsonValue &result)
{
    // Stored before the event goes out, so that its listeners read the new subjects.
    IM::self()->setSubjectList(subjectsOf(result));
    BusEvent done(GlobalController::GET_HDSQ_ZHUANJIA_SUBJEDCTS_OK);
    done.dispatch();
}

void GetZhuanJiaListBySubjectCommand::execute(BusEvent &event)
{
    // execute receives the base event, and the subject exists only in the derived one. An event of
    // another type gives no url and ends the command.
    auto *typed = dynamic_cast<GetZhuanJiaListBySubjectEvent *>(&event);
    if (!typed) {
        finish();
        return;
    }
    preUrl = APP_PREFIX;
    url = QStringLiteral("community/%1/specialist").arg(typed->sub);
    ServiceCommand::execute(event);
}

std::shared_ptr<RecordList> GetZhuanJiaListBySubjectCommand::expertsOf(const QJsonValue &result)
{
    auto list = RecordList::make();
    list->append(zv::makeRecord<HdsqZhuanJiaVO>(HdsqZhuanJiaVO::NONE, HdsqZhuanJiaVO::NONE_NAME));
    for (const QJsonValue &row : zv::userCentre::rowsOf(result.toObject().value(QStringLiteral("data")))) {
        const QJsonObject object = row.toObject();
        list->append(zv::makeRecord<HdsqZhuanJiaVO>(BaseVO::toInt(object.value(QStringLiteral("id"))),
                                                    BaseVO::toText(object.value(QStringLiteral("name")))));
    }
    return list;
}

void GetZhuanJiaListBySubjectCommand::loadCompleteHandler(const QJsonValue &result)
{
    IM::self()->setZhuanJiaList(expertsOf(result));
}
