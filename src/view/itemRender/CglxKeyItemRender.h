#pragma once

#include "tools/ObservableField.h"
#include "vo/SearchItemVO.h"

#include <QObject>
#include <QQmlEngine>

Q_MOC_INCLUDE("vo/SearchItemVO.h")

// A suggestion row: shows its hit's title; a tap sends the pick on the bus,
// "showSelectYhssListItem" for an exhibit hit (type -2), else
// "AddSearchPoint".
class CglxKeyItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the list that shows it")
    ZV_RECORD(SearchItemVO, curData, setCurData)
    // Among rows of the same title, this one's place counted from 1; 0 when
    // its title is the only one. A screen reader tells such rows apart by it.
    ZV_FIELD(int, sameTitleNumber, setSameTitleNumber, 0)
public:
    explicit CglxKeyItemRender(std::shared_ptr<SearchItemVO> data = {}, QObject *parent = nullptr);

    Q_INVOKABLE void clickHandler();
};
