#pragma once

#include <QString>
#include <QtGlobal>

// The loopback addresses and the positioning port CMake gave this test program.
namespace zvtest {
QString publicAddress();
QString inHouseAddress();
quint16 positioningPort();
// Resets shared state, the bus and the pop-ups between test functions.
void resetApp();
} // namespace zvtest
