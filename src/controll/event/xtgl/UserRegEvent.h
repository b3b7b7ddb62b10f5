#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

#include <memory>

class UserVO;

// Registers a new user (nobody logged in) or updates the profile of the
// logged-in user. The record carries the form's values; for a registration
// its pwd is the password as typed, which the command replaces by nothing
// once it has made the digest.
class UserRegEvent : public BusEvent
{
public:
    static inline const QString USER_REG_EVENT = QStringLiteral("UserRegEvent");

    UserRegEvent(std::shared_ptr<UserVO> user, Handler<> handler, Handler<> errHandler = {})
        : BusEvent(USER_REG_EVENT), userVO(std::move(user)), handlerFun(std::move(handler)),
          errHandlerFun(std::move(errHandler))
    {
    }

    std::shared_ptr<UserVO> userVO;
    Handler<> handlerFun;
    Handler<> errHandlerFun;
};
