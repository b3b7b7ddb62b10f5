#include "support/AlertRecorder.h"

#include "view/CustomAlert.h"

AlertRecorder::AlertRecorder()
{
    connect(&AlertStack::instance(), &AlertStack::alertShown, this, [this](CustomAlert *alert) {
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
