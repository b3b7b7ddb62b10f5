#pragma once

#include "tools/ObservableField.h"
#include "vo/xxd/XxdQuestionVO.h"

#include <QObject>
#include <QQmlEngine>

// A jigsaw piece of the sheet view: number 1 to 10, its place, its picture
// and the question it stands for, if any. A tap opens that question.
class XxdPinTuItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the study-sheet panel")
    Q_PROPERTY(int num READ num CONSTANT)
    Q_PROPERTY(double x READ x CONSTANT)
    Q_PROPERTY(double y READ y CONSTANT)
    Q_PROPERTY(QString img READ img CONSTANT)
    ZV_RECORD(XxdQuestionVO, pVO, setPVO)
public:
    XxdPinTuItemRender(int num, double x, double y, QObject *parent);

    int num() const { return m_num; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    QString img() const { return m_img; }

    Q_INVOKABLE void tap();

private:
    int m_num;
    double m_x;
    double m_y;
    QString m_img;
};
