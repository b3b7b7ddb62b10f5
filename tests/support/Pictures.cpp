/*
 * Walks an item tree depth first and lists the sources of pictures still loading.
 */
#include "support/Pictures.h"

#include <QQuickItem>
#include <QUrl>

namespace zvtest {

QStringList loadingPictures(const QQuickItem *root)
{
    // Image.Loading of every picture item (Image, AnimatedImage, BorderImage).
    constexpr int LOADING = 2;
    QStringList out;
    // Visibility is inherited in Qt Quick, so nothing below a hidden item could be visible either.
    if (!root || !root->isVisible())
        return out;
    if (root->inherits("QQuickImageBase") && root->property("status").toInt() == LOADING)
        out << root->property("source").toUrl().toString();
    for (const QQuickItem *child : root->childItems())
        out << loadingPictures(child);
    return out;
}

} // namespace zvtest
