/*
 * Lets a search tile derive its picture address from its exhibit and turn a click into a
 * ShowYhssDetailEvent carrying that exhibit; the big tile differs in skipping the relation test.
 */
#include "view/itemRender/YhssItemRender.h"

#include "controll/event/YhssEvents.h"
#include "tools/InstanceManager.h"
#include "tools/MediaAddress.h"

YhssItemRender::YhssItemRender(QObject *parent) : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // picture is computed from point on each read, so bindings to it refresh through this relay.
    connect(this, &YhssItemRender::pointChanged, this, &YhssItemRender::pictureChanged);
}

QUrl YhssItemRender::picture() const
{
    return point() ? zv::mediaAddress(IM::self()->resourceBaseUrl(), point()->icon()) : QUrl();
}

void YhssItemRender::clickHandler()
{
    if (!point() || point()->relation() == -1)
        return;
    ShowYhssDetailEvent open(point());
    open.dispatch();
}

void YhssBigItemRender::clickHandler()
{
    if (!point())
        return;
    ShowYhssDetailEvent open(point());
    open.dispatch();
}
