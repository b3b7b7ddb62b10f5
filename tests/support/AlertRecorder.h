/*
 * Keeps the alerts in the order they were shown, for a test to read or clear between steps.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class AlertMessage;

// Records every pop-up opened while it lives.
class AlertRecorder : public QObject
{
    Q_OBJECT
public:
    struct Shown
    {
        QString text;
        int kind = 0;
        QString align;
        // Turns null once the alert is destroyed, while the copied fields stay readable.
        QPointer<AlertMessage> alert;
    };

    AlertRecorder();
    const QList<Shown> &shown() const { return m_shown; }
    int count() const { return static_cast<int>(m_shown.size()); }
    QStringList texts() const;
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
};
