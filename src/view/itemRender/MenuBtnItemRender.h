#pragma once

#include "tools/ObservableField.h"

#include <QObject>
#include <QQmlEngine>

// One button of the right menu bar: it opens the menu named by btnName.
class MenuBtnItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by TopUiView")
    ZV_FIELD(QString, btnName, setBtnName)
    ZV_FIELD(QString, title, setTitle)
    Q_PROPERTY(QString icon READ icon NOTIFY btnNameChanged)

public:
    explicit MenuBtnItemRender(QObject *parent = nullptr);

    static inline const QString NEED_IN_HOUSE = QStringLiteral("请至馆内链接pelmora-wifi后进行使用。");

    // The packaged picture of this menu's button.
    QString icon() const;

    // The treasure hunt needs the in-house network; every other menu opens.
    Q_INVOKABLE void clickHandler();
};
