#include "view/CustomAlert.h"

#include "controll/Lifetime.h"
#include "view/SkinHost.h"

CustomAlert::CustomAlert(QObject *parent) : QObject(parent) {}

CustomAlert *CustomAlert::show(const QString &text, int kind, Handler<> closeHandler, const QString &align)
{
    auto *alert = new CustomAlert(&AlertStack::instance());
    QQmlEngine::setObjectOwnership(alert, QQmlEngine::CppOwnership);
    alert->setText(text.isNull() ? QStringLiteral("") : text);
    alert->setAlertTextAlign(align == QLatin1String("left") ? QStringLiteral("left") : QStringLiteral("center"));
    alert->setAlertType(kind);
    alert->m_closeHandler = std::move(closeHandler);
    AlertStack::instance().add(alert);
    SkinHost::instance().present(alert, SkinHost::instance().layer(QStringLiteral("alerts")));
    return alert;
}

void CustomAlert::okHandler()
{
    if (m_closed)
        return;
    if (alertType() == 1 && m_closeHandler)
        m_closeHandler();
    caneclHandler();
}

void CustomAlert::caneclHandler()
{
    if (m_closed)
        return;
    m_closed = true;
    AlertStack::instance().remove(this);
    SkinHost::instance().dismiss(this);
    zv::Lifetime::drop(this);
}

AlertStack &AlertStack::instance()
{
    static AlertStack stack;
    return stack;
}

QList<CustomAlert *> AlertStack::alerts() const
{
    QList<CustomAlert *> out;
    for (const auto &alert : m_alerts)
        if (alert)
            out.append(alert);
    return out;
}

void AlertStack::clear()
{
    const auto open = alerts();
    for (CustomAlert *alert : open)
        alert->caneclHandler();
}

void AlertStack::add(CustomAlert *alert)
{
    m_alerts.append(alert);
    Q_EMIT alertShown(alert);
}

void AlertStack::remove(CustomAlert *alert)
{
    m_alerts.removeAll(alert);
    Q_EMIT alertClosed(alert);
}
