/*
 * Mirrors the GUI application's active state in one object shared by C++ and QML, and signals when
 * it changes.
 */
#include "view/AppActivity.h"

#include <QGuiApplication>

AppActivity *AppActivity::instance()
{
    static AppActivity activity;
    return &activity;
}

AppActivity *AppActivity::create(QQmlEngine *, QJSEngine *)
{
    AppActivity *activity = instance();
    // The instance is a function-local static, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(activity, QQmlEngine::CppOwnership);
    return activity;
}

AppActivity::AppActivity()
{
    // Without a GUI application there is no window to draw: never active.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_active = app->applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { setActive(state == Qt::ApplicationActive); });
    }
}

void AppActivity::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // Sent after the flag is stored, so handlers read the new value.
    Q_EMIT activeChanged();
}
