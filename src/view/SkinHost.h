#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QQmlEngine>
class QQuickItem;

// Creates the skin of a C++ view object: the QML file <Class>Skin.qml of the
// module, with the object as its required property "view", parented to the
// item given. The skin goes with its object. Without an engine (behaviour
// tests) no skin is made.
class SkinHost : public QObject
{
    Q_OBJECT
public:
    static SkinHost &instance();

    void setEngine(QQmlEngine *engine);
    QQmlEngine *engine() const { return m_engine; }

    // Named layers of the stage ("map", "topUi", "alerts", ...).
    void setLayer(const QString &name, QQuickItem *item);
    QQuickItem *layer(const QString &name) const;

    // The skin item of a view, or null.
    QQuickItem *skinOf(const QObject *view) const;
    // A child item of a view's skin, found by objectName.
    QQuickItem *partOf(const QObject *view, const QString &objectName) const;

    QQuickItem *present(QObject *view, QQuickItem *parent);
    QQuickItem *present(QObject *view, QQuickItem *parent, const QString &skinName);
    // Drops a view's skin at once (the view itself goes on).
    void dismiss(const QObject *view);

    void reset();

    // Finds an item by objectName among root and its descendant items.
    static QQuickItem *findItem(QQuickItem *root, const QString &objectName);

private:
    QPointer<QQmlEngine> m_engine;
    QHash<QString, QPointer<QQuickItem>> m_layers;
    QHash<const QObject *, QPointer<QQuickItem>> m_skins;
};
