#pragma once

#include "tools/ObservableField.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// What the three post entries share: the record, handed over once after the
// entry was added to its list; the addresses of its pictures, taken at the
// handover; and the tap that selects the post afresh (none, then the post),
// so that a tap on the post already open shows its detail again.
class HdsqPostEntry : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    ZV_RECORD(HdsqGrupContentVO, vo, setVo)
    // The addresses of the pictures the entry shows, in order.
    ZV_FIELD(QStringList, pictures, setPictures)
    ZV_FIELD(QString, portraitUrl, setPortraitUrl)
public:
    // A picture in a row of the post entry and the expert-question entry.
    static constexpr int PIC_SIZE = 248;
    static constexpr int ROW_PICS = 3;

    HdsqPostEntry(int maxPictures, QObject *parent);
    virtual void setRecord(std::shared_ptr<HdsqGrupContentVO> record);
    Q_INVOKABLE void tap();

    static void selectPost(const std::shared_ptr<HdsqGrupContentVO> &post);

private:
    int m_maxPictures;
};

// A post in a group's page, or a post hit of a group search: up to three
// pictures of 248 x 248 in one row.
class HdsqGroupContentItemRender : public HdsqPostEntry
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the community panel")
public:
    explicit HdsqGroupContentItemRender(QObject *parent = nullptr) : HdsqPostEntry(ROW_PICS, parent) {}
};

// A card of the two-column sections: the first picture only, at the card's
// width, its height following the picture's own proportions once loaded.
class HdpGroupContentItemRender : public HdsqPostEntry
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the community panel")
    ZV_FIELD(bool, titlePicShown, setTitlePicShown, false)
    ZV_FIELD(double, titlePicHeight, setTitlePicHeight, 0)
public:
    explicit HdpGroupContentItemRender(QObject *parent = nullptr) : HdsqPostEntry(1, parent) {}
    void setRecord(std::shared_ptr<HdsqGrupContentVO> record) override;
    // The title picture has loaded with its own size: it fills the card's
    // width with its proportions kept.
    Q_INVOKABLE void titlePicLoaded(double cardWidth, double naturalWidth, double naturalHeight);
};

// An expert question: praise icon and count, title, text, up to three
// pictures, the reply count, the hot and essence badges and the poster. The
// texts are written at the handover and do not follow later changes.
class HdsqZhuanJiaLIstItemRender : public HdsqPostEntry
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the community panel")
    ZV_FIELD(QString, praiseText, setPraiseText)
    ZV_FIELD(QString, titleText, setTitleText)
    ZV_FIELD(QString, contentText, setContentText)
    ZV_FIELD(QString, replyText, setReplyText)
    ZV_FIELD(QString, posterText, setPosterText)
    ZV_FIELD(bool, hotShown, setHotShown, false)
    ZV_FIELD(bool, essenceShown, setEssenceShown, false)
public:
    explicit HdsqZhuanJiaLIstItemRender(QObject *parent = nullptr) : HdsqPostEntry(ROW_PICS, parent) {}
    void setRecord(std::shared_ptr<HdsqGrupContentVO> record) override;
};
