#include "support/TestEnvironment.h"

#include "controll/EventBus.h"
#include "tools/AlertQueue.h"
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

void resetApp()
{
    AlertQueue::instance().clear();
    EventBus::instance().reset();
    InstanceManager::configureHosts(publicAddress(), inHouseAddress());
    InstanceManager::resetForTests();
}

} // namespace zvtest
