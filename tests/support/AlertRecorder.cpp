/*
 * Copies an alert's text, type and alignment when AlertQueue signals it shown, so the record
 * outlasts the alert itself.
 */
#include "support/AlertRecorder.h"

#include "tools/AlertQueue.h"

AlertRecorder::AlertRecorder()
{
    connect(&AlertQueue::instance(), &AlertQueue::shown, this, [this](AlertMessage *alert) {
        m_shown.append({alert->text(), alert->alertType(), alert->alertTextAlign(), alert});
    });
}

QStringList AlertRecorder::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out << s.text;
    return out;
}
