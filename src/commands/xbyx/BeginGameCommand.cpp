/*
 * Runs both steps of beginning a task with one class: execute picks the step from the event type,
 * and the handler of the detail reply dispatches a second event for the start. The game being
 * displaced travels inside that event and is kept in m_replaced, so a failed start can restore it.
 */
#include "commands/xbyx/BeginGameCommand.h"

#include "controll/GlobalController.h"
#include "tools/Clock.h"
#include "tools/InstanceManager.h"
#include "vo/GameTaskVO.h"
#include "vo/UserVO.h"

#include <QJsonObject>

void BeginGameCommand::execute(BeginGameEvent &event)
{
    IM *im = IM::self();
    m_id = event.gID;
    m_start = event.type == BeginGameEvent::BEGIN_GAME_START_EVENT;
    m_replaced = event.replaced;
    im->setCurSelTaskVO(nullptr);
    url = QStringLiteral("games/") + QString::number(m_id);
    if (m_start) {
        url += QStringLiteral("/start");
        if (const auto user = bindToUser())
            urlVar.set(QStringLiteral("userId"), user->uid());
    }
    XbyxCommand::execute(event);
}

void BeginGameCommand::loadComplete(const QByteArray &body)
{
    // m_done is still false here when the base handled the body without reaching started(), so an
    // answered but refused start also counts as failed.
    XbyxCommand::loadComplete(body);
    if (m_start && !m_done)
        putBack();
}

void BeginGameCommand::loadFailedHandler()
{
    if (m_start)
        putBack();
}

void BeginGameCommand::loadCompleteHandler(const QJsonValue &result)
{
    if (m_start)
        started();
    else
        detailArrived(result);
}

void BeginGameCommand::detailArrived(const QJsonValue &result)
{
    const QJsonObject detail = result.toObject();
    const auto id = idOf(detail.value(QStringLiteral("id")));
    const auto type = idOf(detail.value(QStringLiteral("tid")));
    // Both go into later request paths: a detail without them begins nothing.
    if (!id || !type)
        return;
    IM *im = IM::self();
    // Taken before the setters below overwrite these three values.
    BeginGameEvent::Game replaced{im->curXbyxBeginId(), im->curXbyxBeginType(), im->curXbyxBeginTaskVO()};
    auto task = zv::makeRecord<GameTaskVO>();
    task->copyValue(detail);
    im->setCurXbyxBeginType(*type);
    im->setCurXbyxBeginId(*id);
    im->setCurXbyxBeginTaskVO(task);
    // The shared state is complete before this goes out, because the start leads on to the targets
    // request, whose path uses curXbyxBeginType.
    BeginGameEvent start(BeginGameEvent::BEGIN_GAME_START_EVENT, m_id, std::move(replaced));
    start.dispatch();
}

void BeginGameCommand::started()
{
    m_done = true;
    IM::self()->setCurXbyxBeginTime(static_cast<double>(zv::clock::now().toMSecsSinceEpoch()));
    BusEvent hide(GlobalController::HIDE_ALL_MENU);
    hide.dispatch();
    BusEvent targets(GlobalController::SHOW_XBYX_MAP_ICON);
    targets.dispatch();
}

void BeginGameCommand::putBack()
{
    // A start that was dispatched without a replaced game has nothing to restore.
    if (!m_replaced)
        return;
    IM *im = IM::self();
    im->setCurXbyxBeginId(m_replaced->id);
    im->setCurXbyxBeginType(m_replaced->type);
    im->setCurXbyxBeginTaskVO(m_replaced->task);
    // Emptied so that a second call cannot overwrite newer state with the same old game.
    m_replaced.reset();
}
