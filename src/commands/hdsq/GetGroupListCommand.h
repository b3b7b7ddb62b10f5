#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/hdsq/GetGroupListEvent.h"

// The interest groups: one HdsqGroupVO per entry of the reply's "data", to
// the handler.
class GetGroupListCommand : public CommandFor<GetGroupListEvent, ServiceCommand>
{
    Q_OBJECT
public:
    static inline const QString GROUPS_PATH = QStringLiteral("community/interestgroup/2");

    void execute(GetGroupListEvent &event) override;

    static GetGroupListEvent::Groups groupsOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    Handler<GetGroupListEvent::Groups> m_handler;
};
