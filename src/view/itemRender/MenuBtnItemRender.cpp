/*
 * Derives a button's picture path from its menu key and, on a tap, writes that key and level 2 to
 * the shared IM state.
 */
#include "view/itemRender/MenuBtnItemRender.h"

#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"

MenuBtnItemRender::MenuBtnItemRender(QObject *parent) : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

QString MenuBtnItemRender::icon() const
{
    return QStringLiteral("qrc:/res/topui/menu_%1.svg").arg(btnName());
}

void MenuBtnItemRender::clickHandler()
{
    IM *im = IM::self();
    // Away from the house the hunt's tap ends in the alert and leaves the menu state as it was.
    if (btnName() == IM::Menu_xbyx && !im->isIn()) {
        AlertQueue::show(NEED_IN_HOUSE);
        return;
    }
    // Opening a menu: the key first, then the level.
    im->setCurMenuName(btnName());
    im->setCurMenuLev(2);
}
