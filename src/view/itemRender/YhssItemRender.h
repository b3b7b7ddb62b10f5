#pragma once

#include "tools/ObservableField.h"
#include "vo/SearchItemVO.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

Q_MOC_INCLUDE("vo/SearchItemVO.h")

// A tile of the collection search: one exhibit (point) with its picture,
// name, Latin name and praise. A related tile (and the card's own tile) opens
// the card of its exhibit unless that exhibit's card is the open one
// (relation -1); the related view's centre tile (YhssBigItemRender) always
// opens it.
class YhssItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the collection search")
    ZV_RECORD(SearchItemVO, point, setPoint)
    // A related slot shows only while filled.
    ZV_FIELD(bool, shown, setShown, true)
    Q_PROPERTY(QUrl picture READ picture NOTIFY pictureChanged)

public:
    explicit YhssItemRender(QObject *parent = nullptr);

    QUrl picture() const;
    Q_INVOKABLE virtual void clickHandler();

Q_SIGNALS:
    void pictureChanged();
};

class YhssBigItemRender : public YhssItemRender
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the collection search")
public:
    using YhssItemRender::YhssItemRender;

    Q_INVOKABLE void clickHandler() override;
};
