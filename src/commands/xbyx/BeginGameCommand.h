#pragma once

#include "commands/xbyx/XbyxCommand.h"
#include "controll/event/xbyx/BeginGameEvent.h"

// Begins a task in two steps; curSelTaskVO is cleared whenever a step is sent.
// The detail, GET games/<task>: the reply's id, tid and task become the
// running game, then the start is sent. The start, GET games/<task>/start with
// userId: the start instant is taken, the menus close ("hideAllMenus") and
// the targets are asked for ("showXbyxMapIconEvent"). A start that fails in
// any way puts back the game that the detail step replaced.
class BeginGameCommand : public CommandFor<BeginGameEvent, XbyxCommand>
{
    Q_OBJECT
protected:
    void execute(BeginGameEvent &event) override;
    void loadComplete(const QByteArray &body) override;
    void loadCompleteHandler(const QJsonValue &result) override;
    void loadFailedHandler() override;

private:
    void detailArrived(const QJsonValue &result);
    void started();
    void putBack();

    int m_id = 0;
    bool m_start = false;
    bool m_done = false;
    std::optional<BeginGameEvent::Game> m_replaced;
};
