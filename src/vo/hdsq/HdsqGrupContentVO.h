#pragma once

#include "vo/Record.h"
#include "vo/TextList.h"

#include <QJsonObject>
#include <QStringList>

// One community post; also one of the user's own posts, or one of the
// user's comments (id: the post commented on, replyId: the comment). Not a
// BaseVO: its copyValue also makes picsList whenever the reply has "pics".
class HdsqGrupContentVO : public Record
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QStringList, pics, setPics)
    ZV_RECORD(TextList, picsList, setPicsList)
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
    explicit HdsqGrupContentVO(QObject *parent = nullptr) : Record(parent) {}

    // Fields from the keys of a reply object, with the conversions of every
    // record; keys it lacks keep their values, unknown keys are ignored.
    void copyValue(const QJsonObject &source);
};
