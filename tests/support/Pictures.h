#pragma once

#include <QStringList>

class QQuickItem;

namespace zvtest {
// The sources of the visible pictures under root that are still loading.
QStringList loadingPictures(const QQuickItem *root);
} // namespace zvtest
