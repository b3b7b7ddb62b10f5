#pragma once

#include <QObject>
#include <QQmlEngine>

// Whether the application is active, not in the background: what endless
// animations wait for, so that nothing draws frames while nobody looks.
// Follows QGuiApplication's state; one instance, also QML's singleton.
class AppActivity : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    static AppActivity *instance();
    static AppActivity *create(QQmlEngine *, QJSEngine *);

    bool active() const { return m_active; }

Q_SIGNALS:
    void activeChanged();

private:
    AppActivity();
    void setActive(bool active);

    bool m_active = false;
};
