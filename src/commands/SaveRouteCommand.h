#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/SaveRouteEvent.h"

// Saves a built route for the logged-in user under the name "我的路线"; the
// handler runs on success.
class SaveRouteCommand : public CommandFor<SaveRouteEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(SaveRouteEvent &event) override;

    static inline const QString ROUTE_NAME = QStringLiteral("我的路线");

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    Handler<> m_handlerFun;
};
