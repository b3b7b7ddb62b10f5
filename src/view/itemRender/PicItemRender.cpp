/*
 * Keeps one page's picture path and animated flag, both fixed at construction, and tells an
 * animated picture by the path's ending alone.
 */
#include "view/itemRender/PicItemRender.h"

PicItemRender::PicItemRender(QString pic, bool animated, QObject *parent)
    : QObject(parent), m_pic(std::move(pic)), m_animated(animated)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

bool PicItemRender::isAnimated(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // "a.b.GIF" passes; "gif", having no dot, fails.
    return dot >= 0 && path.mid(dot + 1).compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
}
