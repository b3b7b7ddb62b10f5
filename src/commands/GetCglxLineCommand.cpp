#include "commands/GetCglxLineCommand.h"

#include "controll/event/GetCglxLineEvent.h"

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
        finish();
        return;
    }
    ServiceCommand::execute(event);
}

void GetCglxLineCommand::loadCompleteHandler(const QJsonValue &result)
{
    // A reply without an array counts as an empty one.
    const QJsonArray rows = result.toArray();
    if (m_type == GetCglxLineEvent::GET_ALL_LINE) {
        GetCglxLineEvent answer(GetCglxLineEvent::GET_ALL_LINE_OK, rows);
        answer.dispatch();
        return;
    }
    const QJsonObject route{{QStringLiteral("routeRooms"), rows},
                            {QStringLiteral("id"), 0},
                            {QStringLiteral("title"), PARISE_LINE_TITLE}};
    GetCglxLineEvent answer(GetCglxLineEvent::GET_PARISE_LINE_OK, route);
    answer.dispatch();
}
