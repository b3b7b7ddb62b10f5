/*
 * Sends a check request for the bound user and the open group and reports the code of the reply.
 * It overrides loadComplete, because the code itself is the answer here, and so it does the
 * closing steps itself: remove the listener, compare the user and call finish() on every path.
 */
#include "commands/hdsq/GroupCheckCommand.h"

#include "commands/xbyx/CheckGameCommand.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGroupVO.h"

#include <QJsonDocument>
#include <QJsonObject>

void GroupCheckCommand::execute(GroupCheckEvent &event)
{
    const auto user = bindToUser();
    const auto group = IM::self()->curSelGroupVO();
    if (!user || !group) {
        finish();
        return;
    }
    m_handler = event.handlerFun;
    preUrl = APP_PREFIX;
    url = QStringLiteral("community/interestgroup/%1/post/check").arg(group->id());
    urlVar.set(QStringLiteral("userId"), user->uid());
    ServiceCommand::execute(event);
}

std::optional<int> GroupCheckCommand::codeOf(const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return std::nullopt;
    return envelopeCode(doc.object().value(QStringLiteral("code")));
}

void GroupCheckCommand::loadComplete(const QByteArray &body)
{
    removeListener();
    const auto code = codeOf(body);
    // An answer that arrives after the user has changed is dropped. The test of code also guards
    // the dereferences below, which need a value.
    if (userChanged() || !code) {
        finish();
        return;
    }
    if (*code == ERROR) {
        // codeOf returned a value, so the body is known to be a JSON object and can be parsed
        // again without another check.
        const QJsonObject envelope = QJsonDocument::fromJson(body).object();
        AlertQueue::show(CheckGameCommand::errorText(envelope.value(QStringLiteral("code")),
                                                     envelope.value(QStringLiteral("msg"))));
    } else {
        m_handler(*code);
    }
    finish();
}
