#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/hdsq/GetGroupContentListEvent.h"

// The posts of a community section, or its search, chosen by the event's
// type. The interest groups' request without a title and without an open
// group lists the groups instead. A post whose id is xtgl_hdsqId becomes
// curSelGroupContentVO; every answer then resets xtgl_hdsqId to -1.
class GetGroupContentListCommand : public CommandFor<GetGroupContentListEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(GetGroupContentListEvent &event) override;

    // The records of a reply: groups or posts.
    static GetGroupContentListEvent::Records recordsOf(const QJsonValue &result, bool groups);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
    void loadErrorHandler() override;

private:
    Handler<GetGroupContentListEvent::Records> m_handler;
    bool m_groups = false;
};
