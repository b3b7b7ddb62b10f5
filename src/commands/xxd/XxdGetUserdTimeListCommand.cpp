/*
 * Rebuilds the per-question time entries of the open sheet and the running sums of score and time.
 * The sums restart at zero when the request goes out, and the reply is added on top.
 */
#include "commands/xxd/XxdGetUserdTimeListCommand.h"

#include "tools/InstanceManager.h"
#include "vo/RecordList.h"
#include "vo/xxd/XxdQuestionVO.h"
#include "vo/xxd/XxdUsedTimeVO.h"

#include <QJsonObject>

void XxdGetUserdTimeListCommand::execute(BusEvent &event)
{
    if (!forOpenSheet(QStringLiteral("/usedTimeList"))) {
        finish();
        return;
    }
    IM *im = IM::self();
    // Reset only after the check above, so a request that is not sent leaves the sums as they
    // were.
    im->setXxdCurQuestionsScore(0);
    im->setXxdCurQuestionsUsedTime(0);
    XxdCommand::execute(event);
}

XxdGetUserdTimeListCommand::Entries XxdGetUserdTimeListCommand::entriesOf(const RecordList *questions,
                                                                        const QJsonValue &result)
{
    Entries entries;
    const int count = questions ? questions->count() : 0;
    for (int i = 0; i < count; ++i) {
        auto entry = zv::makeRecord<XxdUsedTimeVO>();
        // An empty place in the question list still gets an entry, which keeps entry i in line
        // with question i.
        if (const auto question = questions->itemAt<XxdQuestionVO>(i))
            entry->setId(question->id());
        entries.list.push_back(std::move(entry));
    }
    for (const QJsonObject &row : objectsOf(result, MAX_QUESTIONS)) {
        const int id = BaseVO::toInt(row.value(QStringLiteral("id")));
        for (const auto &entry : entries.list) {
            // A reply object fills the first entry with its id; one that matches no question adds
            // nothing to the sums.
            if (entry->id() != id)
                continue;
            entry->copyValue(row);
            entries.score = saturatedAdd(entries.score, entry->score());
            entries.usedTime = saturatedAdd(entries.usedTime, entry->usedTime());
            break;
        }
    }
    return entries;
}

void XxdGetUserdTimeListCommand::loadCompleteHandler(const QJsonValue &result)
{
    IM *im = IM::self();
    const Entries entries = entriesOf(im->xxdQuestionsArr().get(), result);
    im->setXxdCurQuestionsUsedTimeList(RecordList::of(entries.list));
    // Added rather than assigned, so an answer submitted while the request was under way stays
    // counted: 10 from it and 20 from the reply give 30.
    im->setXxdCurQuestionsScore(saturatedAdd(im->xxdCurQuestionsScore(), entries.score));
    im->setXxdCurQuestionsUsedTime(saturatedAdd(im->xxdCurQuestionsUsedTime(), entries.usedTime));
}
