#pragma once

#include "tools/ObservableField.h"
#include "vo/PathPointVO.h"

#include <QObject>
#include <QQmlEngine>

Q_MOC_INCLUDE("vo/PathPointVO.h")

// One stop row of the route's line menu: the picture of a first, middle or
// last stop and the stop's name. A tap asks where the stop's point lies.
class MapPathPointItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's line menu")
    ZV_RECORD(PathPointVO, point, setPoint)
    ZV_FIELD(bool, isFirst, setIsFirst, false)
    ZV_FIELD(bool, isEnd, setIsEnd, false)
public:
    explicit MapPathPointItemRender(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void clickHandler();
};
