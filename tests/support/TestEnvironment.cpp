/*
 * Supplies test addresses and a port from environment variables, with fixed defaults, and puts the
 * app's shared singletons back to a known state between tests.
 */
#include "support/TestEnvironment.h"

#include "controll/EventBus.h"
#include "tools/AlertQueue.h"
#include "tools/Clock.h"
#include "tools/InstanceManager.h"

namespace zvtest {

QString publicAddress()
{
    return qEnvironmentVariable("ZV_TEST_PUBLIC", QStringLiteral("127.0.9.1"));
}

QString inHouseAddress()
{
    return qEnvironmentVariable("ZV_TEST_INHOUSE", QStringLiteral("127.0.9.2"));
}

quint16 positioningPort()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("ZV_TEST_POSITIONING_PORT", &ok);
    // An unset, non-numeric or out-of-range value falls back to the default, so 70000 gives 62009
    // instead of wrapping.
    return ok && port > 0 && port < 65536 ? quint16(port) : quint16(62009);
}

void resetApp()
{
    AlertQueue::instance().clear();
    EventBus::instance().reset();
    InstanceManager::configureHosts(publicAddress(), inHouseAddress());
    InstanceManager::resetForTests();
    zv::clock::setForTests({});
}

} // namespace zvtest
