#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records the warnings (anything above debug and info) logged while it lives,
// from any thread, and passes every message on to the handler it replaced.
// With parts, only warnings that contain one of them are recorded.
class WarningRecorder
{
public:
    explicit WarningRecorder(QStringList parts = {});
    ~WarningRecorder();
    WarningRecorder(const WarningRecorder &) = delete;
    WarningRecorder &operator=(const WarningRecorder &) = delete;

    QStringList warnings() const;
    bool isEmpty() const { return warnings().isEmpty(); }
    // The warnings one per line, for a failure message.
    QString report() const { return warnings().join(QLatin1Char('\n')); }
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    const QStringList m_parts;
    mutable QMutex m_mutex;
    QStringList m_warnings;
    QtMessageHandler m_previous = nullptr;
    WarningRecorder *m_outer = nullptr;
};
