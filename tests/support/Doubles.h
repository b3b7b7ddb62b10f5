#pragma once

#include "platform/Platform.h"

#include <QHash>
#include <QList>
#include <QUrl>
#include <memory>

// In-memory stand-ins for the device.

class MemoryLocalStore : public LocalStore
{
    Q_OBJECT
public:
    // Values live in a shared map, so that a "restart" opens the same data.
    explicit MemoryLocalStore(std::shared_ptr<QHash<QString, QVariant>> data = nullptr);
    QVariant value(const QString &key) const override;
    bool contains(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    int writes = 0;

private:
    std::shared_ptr<QHash<QString, QVariant>> m_data;
};

class MemoryCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    void read(std::function<void(bool, QString)> done) override;
    void write(const QString &secret, std::function<void(bool)> done = {}) override;
    void remove(std::function<void(bool)> done = {}) override;

    // Answers the writes held so far, in order.
    void answerWrites();

    bool hasSecret = false;
    QString secret;
    // A store that never answers (a locked keyring).
    bool hang = false;
    // A store that refuses to keep a secret (a locked keyring that cannot
    // show its prompt); writes answer false and change nothing.
    bool refuseWrites = false;
    // Writes wait for answerWrites(), as the real store's do.
    bool holdWrites = false;
    int writes = 0;
    int removals = 0;

private:
    QList<std::function<void()>> m_heldWrites;
};

class RecordingUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

class FixedNetworkInfo : public NetworkInfo
{
public:
    bool firstAddress(NetworkAddress *out) const override
    {
        if (!present)
            return false;
        *out = address;
        return true;
    }
    bool present = false;
    NetworkAddress address;
};

class CountingWakeLock : public WakeLock
{
public:
    void keepAwake() override { ++calls; }
    int calls = 0;
};

class ScriptedPhotoPicker : public PhotoPicker
{
public:
    bool hasCamera() const override { return camera; }
    bool hasLibrary() const override { return library; }
    void takePhoto(Picked picked) override { pending = std::move(picked); ++cameraOpens; }
    void pickFromLibrary(Picked picked) override { pending = std::move(picked); ++libraryOpens; }
    // Completes the open request with a file, or cancels it with none.
    void complete(const QString &file)
    {
        auto done = std::move(pending);
        pending = nullptr;
        if (done && !file.isEmpty())
            done(file);
    }
    bool camera = true;
    bool library = true;
    int cameraOpens = 0;
    int libraryOpens = 0;
    Picked pending;
};

// A camera for machines without one, in front of the platform's own photo
// library: the test completes the shot with a file of its choice.
class StandInCamera : public PhotoPicker
{
public:
    explicit StandInCamera(std::unique_ptr<PhotoPicker> library) : m_library(std::move(library)) {}
    bool hasCamera() const override { return true; }
    bool hasLibrary() const override { return m_library->hasLibrary(); }
    void takePhoto(Picked picked) override { pending = std::move(picked); }
    void pickFromLibrary(Picked picked) override { m_library->pickFromLibrary(std::move(picked)); }
    // The shutter: the camera's picture is the file.
    bool shoot(const QString &file)
    {
        auto done = std::move(pending);
        pending = nullptr;
        if (!done)
            return false;
        done(file);
        return true;
    }
    Picked pending;

private:
    std::unique_ptr<PhotoPicker> m_library;
};

// A whole platform of doubles; the pointers stay valid for the platform's life.
struct TestPlatform
{
    TestPlatform();
    std::unique_ptr<Platform> platform;
    std::shared_ptr<QHash<QString, QVariant>> storeData;
    MemoryCredentialStore *credentials = nullptr;
    RecordingUrlOpener *urls = nullptr;
    FixedNetworkInfo *network = nullptr;
    CountingWakeLock *wakeLock = nullptr;
    ScriptedPhotoPicker *photos = nullptr;
    SystemVideoSurfaces *video = nullptr;
};
