#pragma once

#include <QObject>
#include <QQmlEngine>

// One theme button of the hunt panel. A click asks for the theme's tasks,
// unless they are the ones listed (curXbyxType).
class XbyxTypeBtnItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the hunt panel")
    Q_PROPERTY(int typeID READ typeID CONSTANT)
    Q_PROPERTY(QString typeTitle READ typeTitle CONSTANT)
public:
    XbyxTypeBtnItemRender(int typeID, QString typeTitle, QObject *parent);

    int typeID() const { return m_typeID; }
    QString typeTitle() const { return m_typeTitle; }
    Q_INVOKABLE void click();

private:
    int m_typeID;
    QString m_typeTitle;
};
