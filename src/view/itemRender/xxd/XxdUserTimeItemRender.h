#pragma once

#include "vo/xxd/XxdUsedTimeVO.h"

#include <QObject>
#include <QQmlEngine>

// The time cell of one question. During the answer review a tap shows its
// question with the right answer.
class XxdUserTimeItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the study-sheet panel")
    Q_PROPERTY(XxdUsedTimeVO *record READ recordObject CONSTANT)
public:
    XxdUserTimeItemRender(std::shared_ptr<XxdUsedTimeVO> record, QObject *parent);

    XxdUsedTimeVO *recordObject() const { return m_record.get(); }
    Q_INVOKABLE void tap();

private:
    std::shared_ptr<XxdUsedTimeVO> m_record;
};
