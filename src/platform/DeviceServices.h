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
//
// The system's switch works on Qt Multimedia's FFmpeg back-end, which the app
// chooses (chooseMediaBackend): Qt 6.4 gives it no switch of its own, and the
// only hardware decoder it tries is VA-API's, whose frames stay in video
// memory. Off, it points VA-API at no driver before the first player loads,
// so FFmpeg decodes into system memory; a driver named by the environment
// is left alone, and so is a back-end already loaded.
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

// Chooses Qt Multimedia's FFmpeg back-end, unless QT_MEDIA_BACKEND names one:
// it plays the sample videos (H.264 and AAC in FLV and MP4) with Debian's
// FFmpeg libraries, where the GStreamer back-end would need demuxer and
// decoder plugins that are packages of their own. Call it before the first
// media object is made (main does, before the application object).
void chooseMediaBackend();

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
