#pragma once

#include "tools/ObservableField.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>

// One day of the booking menu's date strip: its date, its weekday text from
// dayArr, and whether it is the day listed (yycx_date).
class YycxDateItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the booking menu")
    Q_PROPERTY(QDateTime dateVO READ dateVO CONSTANT)
    Q_PROPERTY(QString dateText READ dateText CONSTANT)
    Q_PROPERTY(QString dayText READ dayText CONSTANT)
    ZV_FIELD(bool, chosen, setChosen, false)

public:
    YycxDateItemRender(const QDateTime &date, QObject *parent) : QObject(parent), m_date(date) {}

    QDateTime dateVO() const { return m_date; }
    QStringList dayArr() const;
    QString dateText() const;
    QString dayText() const;

private:
    QDateTime m_date;
};
