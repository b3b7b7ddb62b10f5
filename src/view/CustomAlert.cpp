/*
 * Shows a pop-up for each message the alert queue opens and hands the user's choice back to that
 * message. The button handlers only confirm or cancel the message; its closed signal is what
 * dismisses the skin.
 */
#include "view/CustomAlert.h"

#include "tools/AlertQueue.h"
#include "view/Accessibility.h"
#include "view/SkinHost.h"

#include <QQuickItem>

CustomAlert::CustomAlert(AlertMessage *message) : QObject(message), m_message(message)
{
    // The message, as parent, deletes this view, so the QML engine must never collect it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    connect(message, &AlertMessage::closed, this, [this] { SkinHost::instance().dismiss(this); });
}

void CustomAlert::showQueue(QObject *context)
{
    QObject::connect(&AlertQueue::instance(), &AlertQueue::shown, context, [](AlertMessage *message) {
        SkinHost &host = SkinHost::instance();
        auto *alert = new CustomAlert(message);
        host.present(alert, host.layer(QStringLiteral("alerts")));
        // A screen reader reads the new message out.
        zv::accessibility::announceAlert(host.partOf(alert, QStringLiteral("alertBox")));
    });
}

QString CustomAlert::text() const
{
    // m_message is a QPointer: once the message is gone, this reads as empty text instead of
    // touching freed memory.
    return m_message ? m_message->text() : QString();
}

QString CustomAlert::alertTextAlign() const
{
    return m_message ? m_message->alertTextAlign() : QStringLiteral("center");
}

int CustomAlert::alertType() const
{
    return m_message ? m_message->alertType() : 0;
}

void CustomAlert::okHandler()
{
    if (m_message)
        m_message->confirm();
}

void CustomAlert::caneclHandler()
{
    if (m_message)
        m_message->cancel();
}
