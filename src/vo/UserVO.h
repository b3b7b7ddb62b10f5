#pragma once

#include "vo/BaseVO.h"

// The logged-in user. pwd is the MD5 digest of the password as hexadecimal
// text; it is kept in the credential store, never in the local store.
class UserVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, uid, setUid, 0)
    ZV_FIELD(QString, account, setAccount)
    ZV_FIELD(QString, pwd, setPwd)
    ZV_FIELD(QString, nickname, setNickname)
    ZV_FIELD(QString, portrait, setPortrait)
    ZV_FIELD(QString, mail, setMail)
    ZV_FIELD(QString, mobile, setMobile)
public:
    explicit UserVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
