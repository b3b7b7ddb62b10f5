/*
 * Fetches the themes, announces them and then requests the tasks of the first one, so a single
 * request leads to both lists.
 */
#include "commands/xbyx/GetXbyxTypeCommand.h"

#include "controll/GlobalController.h"
#include "controll/event/xbyx/GetXbyxTaskListByTypeEvent.h"

void GetXbyxTypeCommand::execute(BusEvent &event)
{
    url = QStringLiteral("games/themes");
    XbyxCommand::execute(event);
}

QJsonArray GetXbyxTypeCommand::themesOf(const QJsonValue &result)
{
    QJsonArray themes;
    for (const QJsonObject &theme : withIds(result, {"id"}, MAX_THEMES))
        themes.append(theme);
    return themes;
}

void GetXbyxTypeCommand::loadCompleteHandler(const QJsonValue &result)
{
    const QJsonArray themes = themesOf(result);
    // Sent for an empty array too; only the follow-up request needs a theme.
    BusEvent done(GlobalController::GET_XBYX_TYPE_Ok, QVariant::fromValue(themes));
    done.dispatch();
    if (themes.isEmpty())
        return;
    // idOf can be dereferenced unchecked, because themesOf kept only themes whose id passes it.
    GetXbyxTaskListByTypeEvent first(GetXbyxTaskListByTypeEvent::GET_XBYX_TASK_LSIT_BY_TYPE,
                                     *idOf(themes.first().toObject().value(QStringLiteral("id"))));
    first.dispatch();
}
