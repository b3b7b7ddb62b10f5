#pragma once

#include "controll/Handler.h"
#include "tools/ObservableField.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

// The message pop-up: the one way the app tells the visitor something.
// Kind 0 informs (one closing button); kind 1 asks for confirmation (confirm
// runs closeHandler and closes, cancel only closes). Every call opens a new
// pop-up over the others. The text is plain and keeps its line breaks.
class CustomAlert : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by CustomAlert.show in C++")
    ZV_FIELD(QString, text, setText)
    ZV_FIELD(QString, alertTextAlign, setAlertTextAlign, QStringLiteral("center"))
    ZV_FIELD(int, alertType, setAlertType, 0)
public:
    explicit CustomAlert(QObject *parent = nullptr);

    static CustomAlert *show(const QString &text, int kind = 0, Handler<> closeHandler = {},
                             const QString &align = QStringLiteral("center"));

    Q_INVOKABLE void okHandler();
    Q_INVOKABLE void caneclHandler();

private:
    Handler<> m_closeHandler;
    bool m_closed = false;
};

// The pop-ups on screen, oldest first. The stage shows each one's skin.
class AlertStack : public QObject
{
    Q_OBJECT
public:
    static AlertStack &instance();
    QList<CustomAlert *> alerts() const;
    // Closes every pop-up at once (tests start each case with none).
    void clear();

Q_SIGNALS:
    void alertShown(CustomAlert *alert);
    void alertClosed(CustomAlert *alert);

private:
    friend class CustomAlert;
    void add(CustomAlert *alert);
    void remove(CustomAlert *alert);
    QList<QPointer<CustomAlert>> m_alerts;
};
