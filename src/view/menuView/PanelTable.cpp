// Menu key -> panel. Each panel adds its row here when it exists.
#include "view/menuView/MenuPanel.h"
#include "view/menuView/XtglPanel.h"
#include "view/menuView/CglxPanel.h"
#include "view/menuView/XxdPanel.h"
#include "view/menuView/HdsqPanel.h"
#include "view/menuView/XbyxPanel.h"
#include "view/menuView/YycxPanel.h"
#include "view/menuView/YhssPanel.h"

#include <QHash>

namespace {

// Built on the first call, so no panel is constructed until a factory runs. The casts give all the
// lambdas the one return type that Factory expects.
const QHash<QString, PanelTable::Factory> &rows()
{
    static const QHash<QString, PanelTable::Factory> table = {
        {QStringLiteral("xtgl"), [] { return static_cast<MenuPanel *>(new XtglPanel); }},
        {QStringLiteral("cgls"), [] { return static_cast<MenuPanel *>(new CglxPanel); }},
        {QStringLiteral("xxd"), [] { return static_cast<MenuPanel *>(new XxdPanel); }},
        {QStringLiteral("hdsq"), [] { return static_cast<MenuPanel *>(new HdsqPanel); }},
        {QStringLiteral("xbyx"), [] { return static_cast<MenuPanel *>(new XbyxPanel); }},
        {QStringLiteral("yycx"), [] { return static_cast<MenuPanel *>(new YycxPanel); }},
        {QStringLiteral("yhss"), [] { return static_cast<MenuPanel *>(new YhssPanel); }},
    };
    return table;
}

// Holds the replacement factories, kept apart from the fixed rows so that clearing them brings the
// original panels back.
QHash<QString, PanelTable::Factory> &overrides()
{
    static QHash<QString, PanelTable::Factory> table;
    return table;
}

} // namespace

namespace PanelTable {

// An override wins over the fixed row for the same key. Each call runs the factory again, and the
// fixed rows make their panel without a parent, so the caller has to take charge of it. An unknown
// key gives null.
MenuPanel *create(const QString &key)
{
    if (key.isEmpty())
        return nullptr;
    if (const auto it = overrides().constFind(key); it != overrides().constEnd())
        return (*it)();
    if (const auto it = rows().constFind(key); it != rows().constEnd())
        return (*it)();
    return nullptr;
}

// Looks the key up without making a panel, so no listeners get registered by asking.
bool has(const QString &key)
{
    return overrides().contains(key) || rows().contains(key);
}

// A second override for the same key replaces the first; a key without a fixed row is accepted
// too.
void setOverride(const QString &key, Factory factory)
{
    overrides().insert(key, std::move(factory));
}

void clearOverrides()
{
    overrides().clear();
}

} // namespace PanelTable
