#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Base of the seven menu panels that the top bar hosts, one at a time. A
// panel registers its bus listeners when it is made; the host drops it with
// zv::Lifetime::drop, which unsubscribes it at once and frees it later.
class MenuPanel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The top bar's back control asks the open panel first. A panel that
    // steps back inside itself returns true and the menu level stays.
    virtual bool stepBack() { return false; }
};

// Which panel each menu key opens. The rows live in PanelTable.cpp; tests may
// put stand-ins in place of a key's panel.
namespace PanelTable {

using Factory = std::function<MenuPanel *()>;

// A new panel for the key, or null for a key without a panel.
MenuPanel *create(const QString &key);
bool has(const QString &key);
void setOverride(const QString &key, Factory factory);
void clearOverrides();

} // namespace PanelTable
