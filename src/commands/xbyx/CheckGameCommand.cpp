/*
 * Posts the check and reads the reply in its own loadComplete, because the verdict is the
 * envelope's code and not a result. The base version is not called, so each path through
 * loadComplete has to end with finish().
 */
#include "commands/xbyx/CheckGameCommand.h"

#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "vo/BaseVO.h"
#include "vo/UserVO.h"

#include <QJsonDocument>
#include <QJsonObject>

void CheckGameCommand::execute(CheckGameEvent &event)
{
    const auto user = bindToUser();
    if (!user) {
        finish();
        return;
    }
    method = Method::Post;
    url = QStringLiteral("games/") + QString::number(event.taskId) + QStringLiteral("/check");
    urlVar.set(QStringLiteral("userId"), user->uid());
    urlVar.set(QStringLiteral("exhibitId"), event.relationId);
    XbyxCommand::execute(event);
}

QString CheckGameCommand::errorText(const QJsonValue &code, const QJsonValue &msg)
{
    return QStringLiteral("Error:") + BaseVO::toText(code) + QLatin1Char(':') + BaseVO::toText(msg);
}

void CheckGameCommand::loadComplete(const QByteArray &body)
{
    removeListener();
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    // An answer that comes after the user changed is dropped without an event or an alert.
    if (userChanged() || !doc.isObject()) {
        finish();
        return;
    }
    const QJsonObject envelope = doc.object();
    const QJsonValue code = envelope.value(QStringLiteral("code"));
    const auto answer = idOf(code);
    // idOf takes numbers and decimal text, so 1 and "1" both dispatch 1. A missing code gives an
    // empty optional, which equals neither value and leads to the alert.
    if (answer == 1 || answer == 2) {
        BusEvent done(CheckGameEvent::CHECK_GAME_OK_EVENT, *answer);
        done.dispatch();
    } else {
        AlertQueue::show(errorText(code, envelope.value(QStringLiteral("msg"))));
    }
    finish();
}
