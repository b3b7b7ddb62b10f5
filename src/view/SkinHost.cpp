/*
 * Builds QML items for view objects and keeps them in a table keyed by the view's address. The
 * engine and the layers are set first; present then creates a skin under a parent item and ties
 * its removal to the view's destruction. Items are held by guarded pointers, so one deleted with
 * its parent reads as null.
 */
#include "view/SkinHost.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

SkinHost &SkinHost::instance()
{
    static SkinHost host;
    return host;
}

void SkinHost::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
}

void SkinHost::setLayer(const QString &name, QQuickItem *item)
{
    m_layers.insert(name, item);
}

QQuickItem *SkinHost::layer(const QString &name) const
{
    return m_layers.value(name);
}

QQuickItem *SkinHost::skinOf(const QObject *view) const
{
    return m_skins.value(view);
}

QQuickItem *SkinHost::partOf(const QObject *view, const QString &objectName) const
{
    QQuickItem *skin = skinOf(view);
    if (!skin)
        return nullptr;
    return findItem(skin, objectName);
}

// Searches depth first and tests the root itself before its children; the first match wins.
QQuickItem *SkinHost::findItem(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *SkinHost::present(QObject *view, QQuickItem *parent)
{
    // The class name chooses the file: a SearchWebPage gets qrc:/Zodav/SearchWebPageSkin.qml.
    return present(view, parent, QString::fromLatin1(view->metaObject()->className()) + QStringLiteral("Skin"));
}

QQuickItem *SkinHost::present(QObject *view, QQuickItem *parent, const QString &skinName)
{
    if (!m_engine || !parent || !view)
        return nullptr;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Zodav/%1.qml").arg(skinName)));
    if (component.isError()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    // The view is passed at creation because a required property must be set before the object is
    // complete.
    QObject *created = component.createWithInitialProperties({{QStringLiteral("view"), QVariant::fromValue(view)}},
                                                             qmlContext(parent));
    auto *item = qobject_cast<QQuickItem *>(created);
    if (!item) {
        delete created;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // The visual parent makes the item appear; the QObject parent on the next line makes it die
    // with that parent.
    item->setParentItem(parent);
    item->setParent(parent);
    m_skins.insert(view, item);
    // By the time destroyed is emitted the view is partly torn down, so dismiss uses its address
    // only as a key.
    connect(view, &QObject::destroyed, this, [this, view] { dismiss(view); });
    return item;
}

void SkinHost::dismiss(const QObject *view)
{
    QPointer<QQuickItem> item = m_skins.take(view);
    if (item) {
        // Hidden and detached at once but deleted later, since the call may come from a handler
        // inside the skin itself.
        item->setVisible(false);
        item->setParentItem(nullptr);
        item->deleteLater();
    }
}

// Forgets the items without deleting them; they still belong to their parents.
void SkinHost::reset()
{
    m_skins.clear();
    m_layers.clear();
    m_engine = nullptr;
}
