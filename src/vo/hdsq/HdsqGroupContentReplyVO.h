#pragma once

#include "vo/BaseVO.h"

#include <QVariantList>

// One reply to a post, or one comment on an exhibit. isCorrect above 0
// marks a best answer.
class HdsqGroupContentReplyVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, replyContent, setReplyContent)
    ZV_FIELD(QString, replyDate, setReplyDate)
    ZV_FIELD(int, userId, setUserId, 0)
    ZV_FIELD(QString, userName, setUserName)
    ZV_FIELD(QString, portrait, setPortrait)
    ZV_FIELD(QVariantList, pics, setPics)
    ZV_FIELD(int, isCorrect, setIsCorrect, 0)
public:
    explicit HdsqGroupContentReplyVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
