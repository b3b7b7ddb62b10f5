#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/hdsq/GroupCheckEvent.h"

#include <optional>

// The membership check: GET community/interestgroup/<group>/post/check with
// userId. It reads the envelope itself: code -1 shows "Error:-1:<msg>" and
// calls nothing; any other code (numeric text too, a missing code as 0) goes
// to the handler. A body that is not a JSON object ends silently.
class GroupCheckCommand : public CommandFor<GroupCheckEvent, ServiceCommand>
{
    Q_OBJECT
public:
    static constexpr int ERROR = -1;

    // The code of a reply body; none when the body is not a JSON object.
    static std::optional<int> codeOf(const QByteArray &body);

protected:
    void execute(GroupCheckEvent &event) override;
    void loadComplete(const QByteArray &body) override;

private:
    Handler<int> m_handler;
};
