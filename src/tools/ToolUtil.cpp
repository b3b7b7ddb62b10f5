/*
 * Turns milliseconds since the Unix epoch into unpadded local date texts: 5 March 2024, 08:07:09
 * becomes "2024-3-5 8:7:9".
 */
#include "tools/ToolUtil.h"

#include <QDateTime>

namespace ToolUtil {

QString getDateStr(double milliseconds)
{
    // The cast drops fractions of a millisecond; the value must be finite and fit a qint64.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds));
    const QDate d = t.date();
    const QTime h = t.time();
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year()).arg(d.month()).arg(d.day()).arg(h.hour()).arg(h.minute()).arg(h.second());
}

QString getXxdDateStr(double milliseconds)
{
    const QDate d = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds)).date();
    return QStringLiteral("%1.%2.%3").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace ToolUtil
