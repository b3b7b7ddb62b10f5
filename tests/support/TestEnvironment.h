#pragma once

#include <QString>

// The loopback addresses CMake gave this test program.
namespace zvtest {
QString publicAddress();
QString inHouseAddress();
// Resets shared state, the bus and the pop-ups between test functions.
void resetApp();
} // namespace zvtest
