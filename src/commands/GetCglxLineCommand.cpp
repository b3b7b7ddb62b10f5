/*
 * Picks one of two request paths by the event's type and turns the reply into route records, which
 * go back over the bus. The type is kept from execute() to the answer, because both requests come
 * back through the same loadCompleteHandler().
 */
#include "commands/GetCglxLineCommand.h"

#include "controll/event/GetCglxLineEvent.h"
#include "vo/CglxLineVO.h"

#include <QJsonArray>
#include <QJsonObject>

void GetCglxLineCommand::execute(BusEvent &event)
{
    m_type = event.type;
    if (m_type == GetCglxLineEvent::GET_ALL_LINE) {
        url = QStringLiteral("routes/recommend");
    } else if (m_type == GetCglxLineEvent::GET_PARISE_LINE) {
        url = QStringLiteral("routes/praise");
    } else {
        // An event of another type sends no request, so the command has to end here: no reply will
        // end it.
        finish();
        return;
    }
    ServiceCommand::execute(event);
}

GetCglxLineEvent::Lines GetCglxLineCommand::recommendedLines(const QJsonValue &result)
{
    // A reply without an array counts as an empty one.
    const QJsonArray rows = result.toArray();
    GetCglxLineEvent::Lines lines;
    for (const QJsonValue &row : rows) {
        // A row that is not an object is skipped, so the list can be shorter than the reply's
        // array.
        if (row.isObject())
            lines.append(CglxLineVO::fromJson(row.toObject()));
    }
    return lines;
}

std::shared_ptr<CglxLineVO> GetCglxLineCommand::praisedLine(const QJsonValue &result)
{
    return CglxLineVO::make(0, PARISE_LINE_TITLE, result.toArray());
}

void GetCglxLineCommand::loadCompleteHandler(const QJsonValue &result)
{
    if (m_type == GetCglxLineEvent::GET_ALL_LINE) {
        GetCglxLineEvent answer(GetCglxLineEvent::GET_ALL_LINE_OK, recommendedLines(result));
        answer.dispatch();
        return;
    }
    GetCglxLineEvent answer(GetCglxLineEvent::GET_PARISE_LINE_OK, {praisedLine(result)});
    answer.dispatch();
}
