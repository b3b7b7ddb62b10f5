#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/xtgl/UserTourManagerEvent.h"

#include <QDate>

// The logged-in user's tours. With a point (infoId not -1) it records a
// visit to that point and calls the handler on success; without one it asks
// for today's tours (local date) into xtglBackList and xtglBackNum. With
// nobody logged in it sends nothing.
class UserTourManagerCommand : public CommandFor<UserTourManagerEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(UserTourManagerEvent &event) override;

    // The request's date: year-month-day, month and day padded to two digits.
    static QString dateText(const QDate &date);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    bool m_visit = false;
    Handler<> m_handlerFun;
};
