#include "support/WarningRecorder.h"

#include <QMutexLocker>
#include <atomic>

namespace {
// The innermost recorder; recorders nest like scopes, each knowing the one
// around it.
std::atomic<WarningRecorder *> g_current{nullptr};
} // namespace

WarningRecorder::WarningRecorder(QStringList parts) : m_parts(std::move(parts))
{
    m_outer = g_current.exchange(this);
    m_previous = qInstallMessageHandler(&WarningRecorder::handle);
}

WarningRecorder::~WarningRecorder()
{
    qInstallMessageHandler(m_previous);
    g_current = m_outer;
}

void WarningRecorder::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Every live recorder sees the message; the handler that was there before
    // the outermost one prints it.
    QtMessageHandler next = nullptr;
    for (WarningRecorder *r = g_current.load(); r; r = r->m_outer) {
        next = r->m_previous;
        if (type == QtDebugMsg || type == QtInfoMsg)
            continue;
        bool wanted = r->m_parts.isEmpty();
        for (const QString &part : r->m_parts)
            wanted = wanted || text.contains(part);
        if (wanted) {
            QMutexLocker lock(&r->m_mutex);
            r->m_warnings << text;
        }
    }
    if (next)
        next(type, context, text);
}

QStringList WarningRecorder::warnings() const
{
    QMutexLocker lock(&m_mutex);
    return m_warnings;
}

void WarningRecorder::clear()
{
    QMutexLocker lock(&m_mutex);
    m_warnings.clear();
}
