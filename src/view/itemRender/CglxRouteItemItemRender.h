#pragma once

#include "tools/ObservableField.h"

#include <QObject>
#include <QQmlEngine>

// One stop line of a route card: the stop's name, its picture and, on the
// most praised route only, its praise count (-1 shows none).
class CglxRouteItemItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a route card")
    ZV_FIELD(QString, pName, setPName)
    ZV_FIELD(QString, pIcon, setPIcon)
    ZV_FIELD(int, praise, setPraise, -1)
public:
    explicit CglxRouteItemItemRender(QObject *parent = nullptr) : QObject(parent) {}
};
