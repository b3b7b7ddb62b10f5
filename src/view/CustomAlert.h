#pragma once

#include "tools/AlertQueue.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

// The message pop-up: the view of one message of the alert queue, over the
// stage. Kind 0 shows one closing button; kind 1 confirms (running the
// message's handler) or cancels. The message owns its view, and the skin goes
// as soon as the message closes.
class CustomAlert : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made for each message of the alert queue")
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString alertTextAlign READ alertTextAlign CONSTANT)
    Q_PROPERTY(int alertType READ alertType CONSTANT)
public:
    explicit CustomAlert(AlertMessage *message);

    // From now on, while context lives, every message the queue opens gets a
    // view with its skin on the stage's "alerts" layer.
    static void showQueue(QObject *context);

    AlertMessage *message() const { return m_message; }
    QString text() const;
    QString alertTextAlign() const;
    int alertType() const;

    Q_INVOKABLE void okHandler();
    Q_INVOKABLE void caneclHandler();

private:
    QPointer<AlertMessage> m_message;
};
