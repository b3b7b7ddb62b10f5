/*
 * Splits a count of seconds into padded clock parts. Each part starts from wholeSeconds(), so they
 * agree: 3725.9 becomes 3725 and reads "01:02:05".
 */
#include "tools/HmsText.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole seconds within [0, MAX_SECONDS]; a NaN is never converted.
qint64 wholeSeconds(double seconds)
{
    // Written as a negated test because NaN > 0 is false, so NaN ends here too.
    if (!(seconds > 0))
        return 0;
    // The cap comes before the cast, as converting a double too large for qint64 is undefined.
    return static_cast<qint64>(std::floor(std::min(seconds, zv::hms::MAX_SECONDS)));
}

QString padded(qint64 value)
{
    return value <= 9 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

} // namespace

namespace zv::hms {

QString hour(double seconds)
{
    return padded(wholeSeconds(seconds) / 3600);
}

QString minute(double seconds)
{
    return padded(wholeSeconds(seconds) % 3600 / 60);
}

QString second(double seconds)
{
    return padded(wholeSeconds(seconds) % 60);
}

QString text(double seconds)
{
    return hour(seconds) + QLatin1Char(':') + minute(seconds) + QLatin1Char(':') + second(seconds);
}

} // namespace zv::hms
