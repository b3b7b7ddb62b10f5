#pragma once

#include "controll/BusEvent.h"

// Changes the logged-in user's password; psw is the new password as typed.
class ChangePswEvent : public BusEvent
{
public:
    static inline const QString CHANGE_PSW_EVENT = QStringLiteral("changePswEvent");

    explicit ChangePswEvent(QString newPassword) : BusEvent(CHANGE_PSW_EVENT), psw(std::move(newPassword)) {}

    QString psw;
};
