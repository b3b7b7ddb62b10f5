#pragma once

#include "vo/BaseVO.h"

// One community post; also one of the user's own posts, or one of the
// user's comments (id: the post commented on, replyId: the comment).
class HdsqGrupContentVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, title, setTitle)
    ZV_FIELD(QString, postContent, setPostContent)
    ZV_FIELD(QString, postDate, setPostDate)
    ZV_FIELD(int, browseNum, setBrowseNum, 0)
    ZV_FIELD(int, praiseNum, setPraiseNum, 0)
    ZV_FIELD(int, isEssence, setIsEssence, 0)
    ZV_FIELD(int, isHot, setIsHot, 0)
    ZV_FIELD(int, postUserId, setPostUserId, 0)
    ZV_FIELD(QString, postUserName, setPostUserName)
    ZV_FIELD(QString, postPortrait, setPostPortrait)
    ZV_FIELD(int, replyUserId, setReplyUserId, 0)
    ZV_FIELD(QString, replyUserName, setReplyUserName)
    ZV_FIELD(QString, replyDate, setReplyDate)
    ZV_FIELD(int, replyTotal, setReplyTotal, 0)
    ZV_FIELD(int, entityType, setEntityType, 0)
    ZV_FIELD(int, entityId, setEntityId, 0)
    ZV_FIELD(int, type, setType, 0)
    ZV_FIELD(int, replyId, setReplyId, 0)
    ZV_FIELD(QString, createTime, setCreateTime)
    ZV_FIELD(QString, content, setContent)
public:
    explicit HdsqGrupContentVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
