#pragma once

#include "tools/ObservableField.h"
#include "vo/hdsq/HdsqGroupContentReplyVO.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// A reply to a post, or a comment on an exhibit: the replier's name and
// avatar on the side pos gives (0 or 1), the text, the date, every picture
// of the reply at 248 x 248, and the best-answer mark. It takes no taps.
class HdsqReplyItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that lists replies")
    ZV_FIELD(int, pos, setPos, 0)
    ZV_RECORD(HdsqGroupContentReplyVO, vo, setVo)
    ZV_FIELD(QStringList, pictures, setPictures)
    ZV_FIELD(QString, portraitUrl, setPortraitUrl)
    ZV_FIELD(bool, best, setBest, false)
public:
    static constexpr int WIDTH = 990;

    explicit HdsqReplyItemRender(QObject *parent = nullptr);
    // Set pos first, then the reply.
    void setRecord(std::shared_ptr<HdsqGroupContentReplyVO> reply);
};
