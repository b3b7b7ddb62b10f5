#pragma once

#include "tools/InstanceManager.h"

#include <QQmlEngine>

// The QML names of core types. The core registers nothing with QML; the view
// layer's module names its types here.

// The shared state: the singleton InstanceManager, the one C++ instance.
struct InstanceManagerForeign
{
    Q_GADGET
    QML_FOREIGN(InstanceManager)
    QML_NAMED_ELEMENT(InstanceManager)
    QML_SINGLETON
public:
    static InstanceManager *create(QQmlEngine *, QJSEngine *) { return InstanceManager::self(); }
};
