#pragma once

#include <QDateTime>
#include <functional>

// The device clock as the app reads it. Tests set a clock of their own, so
// that a day can end while they watch.
namespace zv::clock {

QDateTime now();
// A clock in place of the device's; an empty function restores the device's.
void setForTests(std::function<QDateTime()> clock);

} // namespace zv::clock
