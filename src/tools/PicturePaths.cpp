/*
 * Grows a comma-joined list: "a,b" and "c" give "a,b,c".
 */
#include "tools/PicturePaths.h"

namespace zv {

QString appendPicturePath(const QString &joined, const QString &path)
{
    return joined.isEmpty() ? path : joined + QLatin1Char(',') + path;
}

} // namespace zv
