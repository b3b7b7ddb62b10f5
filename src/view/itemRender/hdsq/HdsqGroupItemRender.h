#pragma once

#include "tools/ObservableField.h"
#include "vo/hdsq/HdsqGroupVO.h"

#include <QObject>
#include <QQmlEngine>

// An interest group in the group list; a tap opens its page (curSelGroupVO).
class HdsqGroupItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the community panel")
    ZV_RECORD(HdsqGroupVO, vo, setVo)
    // The group's picture and its creator's avatar.
    ZV_FIELD(QString, titlePicUrl, setTitlePicUrl)
    ZV_FIELD(QString, portraitUrl, setPortraitUrl)
public:
    explicit HdsqGroupItemRender(QObject *parent = nullptr);
    void setRecord(std::shared_ptr<HdsqGroupVO> record);
    Q_INVOKABLE void tap();
};
