#pragma once

class QObject;

namespace zvtest {
// The negative check's wait: returns true once the request layer has gone
// idle. Events already posted run first, so that a request about to go out is
// sent; then no reply of the app's HTTP client may be in flight and, given a
// controller, none of its commands may be alive. A request that was sent has
// thus reached its server and been answered. False after timeoutMs.
bool waitForRequestsIdle(const QObject *controller = nullptr, int timeoutMs = 5000);
} // namespace zvtest
