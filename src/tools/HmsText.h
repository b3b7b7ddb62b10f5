#pragma once

#include <QString>

// Hours, minutes and seconds of a count of seconds, as a clock shows them:
// hours = floor(t / 3600), minutes = floor((t mod 3600) / 60), seconds =
// floor(t mod 60), each with a "0" in front of 0 to 9. A count that is not a
// number or below 0 reads as 0; one past a hundred thousand hours reads as
// that many.
namespace zv::hms {

inline constexpr double MAX_SECONDS = 100000.0 * 3600;

QString hour(double seconds);
QString minute(double seconds);
QString second(double seconds);
// "hh:mm:ss".
QString text(double seconds);

} // namespace zv::hms
