/*
 * Clears curJpList before the request leaves and builds a new list from the reply, so a subclass
 * supplies only the path and the choice of picture field.
 */
#include "commands/jp/JpListCommand.h"

#include "tools/InstanceManager.h"
#include "vo/JpListVO.h"
#include "vo/RecordList.h"

#include <QJsonArray>
#include <QJsonObject>

std::vector<std::shared_ptr<JpListVO>> JpListCommand::exhibitsOf(const QJsonValue &result, Pictures from)
{
    std::vector<std::shared_ptr<JpListVO>> out;
    const QJsonArray rows = result.toArray();
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            continue;
        // Skipped elements do not count towards the limit: a number followed by 500 objects still
        // gives 500 records.
        if (static_cast<qsizetype>(out.size()) >= MAX_EXHIBITS)
            break;
        auto exhibit = zv::makeRecord<JpListVO>();
        exhibit->copyValue(row.toObject());
        // copyValue has to run first, because pics and image are read back from the record.
        exhibit->setPicList(JpListVO::pathsOf(from == Pictures::Pics ? exhibit->pics() : exhibit->image()));
        out.push_back(std::move(exhibit));
    }
    return out;
}

void JpListCommand::send(BusEvent &event, const QString &path)
{
    IM::self()->setCurJpList(nullptr);
    preUrl = DEFAULT_PREFIX;
    url = path;
    ServiceCommand::execute(event);
}

void JpListCommand::fill(const QJsonValue &result, Pictures from)
{
    IM::self()->setCurJpList(RecordList::of(exhibitsOf(result, from)));
}
