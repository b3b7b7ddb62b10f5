/*
 * Holds one group's data as observable fields and adds no logic of its own. The numbers start at
 * 0, and the constructor only hands the parent on to BaseVO, so filling the fields is left to
 * whoever makes the record.
 */
#pragma once

#include "vo/BaseVO.h"

// One interest group.
class HdsqGroupVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, name, setName)
    ZV_FIELD(QString, titlePic, setTitlePic)
    ZV_FIELD(QString, introduce, setIntroduce)
    ZV_FIELD(int, vote, setVote, 0)
    ZV_FIELD(QString, createTime, setCreateTime)
    ZV_FIELD(QString, creator, setCreator)
    ZV_FIELD(QString, portrait, setPortrait)
    ZV_FIELD(int, userId, setUserId, 0)
    ZV_FIELD(int, replyUserId, setReplyUserId, 0)
    ZV_FIELD(QString, replyUserName, setReplyUserName)
    ZV_FIELD(int, replyTotal, setReplyTotal, 0)
    ZV_FIELD(QString, replyDate, setReplyDate)
    ZV_FIELD(int, totalPostNum, setTotalPostNum, 0)
    ZV_FIELD(int, praiseNum, setPraiseNum, 0)
public:
    explicit HdsqGroupVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
