/*
 * Checks a post's title and text, yielding the message to show, and builds its picture list.
 */
#include "tools/PostForm.h"

namespace zv {

bool titleMissing(const QString &trimmedTitle)
{
    return trimmedTitle.isEmpty() || trimmedTitle == TITLE_PLACEHOLDER;
}

QString postProblem(const QString &trimmedTitle, const QString &trimmedContent)
{
    if (titleMissing(trimmedTitle))
        return NO_TITLE;
    // Spaces alone are caught only if the caller trimmed the text first.
    if (trimmedContent.isEmpty())
        return NO_CONTENT;
    return QString();
}

QString appendPicturePath(const QString &joined, const QString &path)
{
    return joined.isEmpty() ? path : joined + QLatin1Char(',') + path;
}

} // namespace zv
