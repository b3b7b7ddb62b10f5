/*
 * Returns the set clock's time, or the system's local time when none is set.
 */
#include "tools/Clock.h"

namespace {
std::function<QDateTime()> g_clock;
}

namespace zv::clock {

QDateTime now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

void setForTests(std::function<QDateTime()> clock)
{
    g_clock = std::move(clock);
}

} // namespace zv::clock
