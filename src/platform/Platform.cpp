/*
 * Fills a Platform with the system services and holds a plain pointer to the one in use. system()
 * only builds and hands over ownership; setCurrent() is a separate step, and before it current()
 * returns null.
 */
#include "platform/Platform.h"

namespace {
Platform *g_current = nullptr;
}

std::unique_ptr<Platform> Platform::system()
{
    auto p = std::make_unique<Platform>();
    p->wakeLock = std::make_unique<SystemWakeLock>();
    p->videoSurfaces = std::make_unique<SystemVideoSurfaces>();
    p->openStore = [](const QString &name) -> std::unique_ptr<LocalStore> {
        return std::make_unique<SettingsLocalStore>(name);
    };
    p->credentials = std::make_unique<KeychainCredentialStore>(QStringLiteral("zodavizarevodu"));
    p->urlOpener = std::make_unique<SystemUrlOpener>();
    p->networkInfo = std::make_unique<SystemNetworkInfo>();
    p->appVersion = QStringLiteral(ZV_APP_VERSION);
    return p;
}

Platform *Platform::current()
{
    return g_current;
}

void Platform::setCurrent(Platform *platform)
{
    // The caller must keep the object alive while it is current.
    g_current = platform;
}
