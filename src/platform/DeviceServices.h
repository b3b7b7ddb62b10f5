#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Small stand-ins for what the device provides. Each has its system
// implementation here; tests replace them with doubles.

// Keeps the screen from dimming or locking while the app runs.
class WakeLock
{
public:
    virtual ~WakeLock() = default;
    virtual void keepAwake() = 0;
};

class QDBusPendingCallWatcher;

// On Linux: an inhibit of the session's screen saver over D-Bus, where a
// session bus exists; elsewhere nothing. The request does not wait for its
// answer: the cookie is kept when the answer arrives, and the inhibit is
// released when the lock goes, or when a late answer arrives after that.
class SystemWakeLock : public WakeLock
{
public:
    ~SystemWakeLock() override;
    void keepAwake() override;
    // 0 until the screen saver has granted the inhibit.
    uint cookie() const { return m_cookie; }

private:
    QDBusPendingCallWatcher *m_pending = nullptr;
    uint m_cookie = 0;
};

// Whether video may use hardware overlay surfaces. With them off, the video
// player draws its frames in the scene with the rest of the interface.
class VideoSurfaces
{
public:
    virtual ~VideoSurfaces() = default;
    virtual void setHardwareSurfacesEnabled(bool enabled) = 0;
    virtual bool hardwareSurfacesEnabled() const = 0;
};

class SystemVideoSurfaces : public VideoSurfaces
{
public:
    void setHardwareSurfacesEnabled(bool enabled) override;
    bool hardwareSurfacesEnabled() const override { return m_enabled; }

private:
    bool m_enabled = true;
};

// Opens a URL in the system browser or the app that owns its scheme.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};

class SystemUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};

// The device's address and hardware address.
struct NetworkAddress
{
    QString ip;
    QString mac;
};

class NetworkInfo
{
public:
    virtual ~NetworkInfo() = default;
    // The first interface that has an address and a real hardware address;
    // false when there is none.
    virtual bool firstAddress(NetworkAddress *out) const = 0;
};

class SystemNetworkInfo : public NetworkInfo
{
public:
    bool firstAddress(NetworkAddress *out) const override;
};

// True for a hardware address that names a device: not empty, not all zeros.
bool isRealHardwareAddress(const QString &mac);
// Only web addresses leave the app for the browser.
bool isWebUrl(const QUrl &url);
