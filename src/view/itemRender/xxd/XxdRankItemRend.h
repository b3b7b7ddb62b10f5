#pragma once

#include "vo/xxd/XxdRankVO.h"

#include <QObject>
#include <QQmlEngine>

// A row of a ranking; it shows its record and takes no taps.
class XxdRankItemRend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the study-sheet panel")
    Q_PROPERTY(XxdRankVO *record READ recordObject CONSTANT)
public:
    XxdRankItemRend(std::shared_ptr<XxdRankVO> record, QObject *parent)
        : QObject(parent), m_record(std::move(record))
    {
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    }
    XxdRankVO *recordObject() const { return m_record.get(); }

private:
    std::shared_ptr<XxdRankVO> m_record;
};
