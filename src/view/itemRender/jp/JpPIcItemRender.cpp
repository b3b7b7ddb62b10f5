/*
 * Works out a picture's display height from its loaded size, falling back to 0 on failure or an
 * unusable size.
 */
#include "view/itemRender/jp/JpPIcItemRender.h"

#include <cmath>

JpPIcItemRender::JpPIcItemRender(QString source, QObject *parent) : QObject(parent), m_source(std::move(source))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

double JpPIcItemRender::heightFor(double width, double sourceWidth, double sourceHeight)
{
    if (!std::isfinite(width) || !std::isfinite(sourceWidth) || !std::isfinite(sourceHeight) || width <= 0
        || sourceWidth <= 0 || sourceHeight <= 0)
        return 0;
    // At width 500 a 1000 x 800 source gives 400. Finite inputs can still overflow, for instance
    // with a tiny sourceWidth, hence the second finite test.
    const double height = width / sourceWidth * sourceHeight;
    return std::isfinite(height) ? height : 0;
}

void JpPIcItemRender::loaded(bool ok, double width, double sourceWidth, double sourceHeight)
{
    setPicHeight(ok ? heightFor(width, sourceWidth, sourceHeight) : 0);
}
