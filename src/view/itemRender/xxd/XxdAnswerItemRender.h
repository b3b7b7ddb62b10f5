#pragma once

#include "tools/ObservableField.h"
#include "vo/xxd/XxdAnswerVO.h"

#include <QObject>
#include <QQmlEngine>

// An option row of the shown question. A tap submits its number, except
// during the answer review. realShown: this option is the right answer and
// the right answer is known.
class XxdAnswerItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the study-sheet panel")
    Q_PROPERTY(XxdAnswerVO *record READ recordObject CONSTANT)
    Q_PROPERTY(bool realShown READ realShown NOTIFY realShownChanged)
public:
    XxdAnswerItemRender(std::shared_ptr<XxdAnswerVO> record, QObject *parent);

    XxdAnswerVO *recordObject() const { return m_record.get(); }
    bool realShown() const;
    Q_INVOKABLE void tap();

Q_SIGNALS:
    void realShownChanged();

private:
    std::shared_ptr<XxdAnswerVO> m_record;
};
