#pragma once

#include "platform/CredentialStore.h"
#include "platform/DeviceServices.h"
#include "platform/LocalStore.h"
#include "platform/PhotoPicker.h"

#include <QString>
#include <functional>
#include <memory>

// Everything the app takes from the device, gathered so that the application
// object and the features reach it in one place and tests can replace it.
struct Platform
{
    std::unique_ptr<WakeLock> wakeLock;
    std::unique_ptr<VideoSurfaces> videoSurfaces;
    std::function<std::unique_ptr<LocalStore>(const QString &name)> openStore;
    std::unique_ptr<CredentialStore> credentials;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<NetworkInfo> networkInfo;
    std::unique_ptr<PhotoPicker> photoPicker;
    QString appVersion;

    // The real device, but for the photo picker, whose camera page and
    // library dialog the view layer adds (ZodavIzarevOdu::devicePlatform).
    static std::unique_ptr<Platform> system();

    // The platform in use; set by the application object (or a test).
    static Platform *current();
    static void setCurrent(Platform *platform);
};
