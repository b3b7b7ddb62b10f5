/*
 * Keeps settings and credentials in memory and assembles a Platform whose services a test can
 * steer and inspect. TestPlatform gives the Platform ownership of the services it creates and
 * keeps raw pointers to them. Credential writes run at once or queue until answerWrites(), while
 * reads answer from the event loop.
 */
#include "support/Doubles.h"

#include <QTimer>
#include <utility>

MemoryLocalStore::MemoryLocalStore(std::shared_ptr<QHash<QString, QVariant>> data)
    : m_data(data ? std::move(data) : std::make_shared<QHash<QString, QVariant>>())
{
}

QVariant MemoryLocalStore::value(const QString &key) const
{
    return m_data->value(key);
}

bool MemoryLocalStore::contains(const QString &key) const
{
    return m_data->contains(key);
}

void MemoryLocalStore::setValue(const QString &key, const QVariant &value)
{
    ++writes;
    m_data->insert(key, value);
}

void MemoryLocalStore::remove(const QString &key)
{
    // A removal counts as a write, even when the key is absent.
    ++writes;
    m_data->remove(key);
}

void MemoryCredentialStore::read(std::function<void(bool, QString)> done)
{
    if (hang)
        return;
    // Answers later, as the real store does.
    QTimer::singleShot(0, this, [this, done = std::move(done)] {
        // The secret is looked up when the timer fires, so a write or removal made after read()
        // still shows in its answer.
        if (done)
            done(hasSecret, hasSecret ? secret : QString());
    });
}

void MemoryCredentialStore::write(const QString &value, std::function<void(bool)> done)
{
    ++writes;
    // refuseWrites is consulted when the answer runs, so a held write follows the flag as it
    // stands at answerWrites().
    auto answer = [this, value, done = std::move(done)] {
        if (!refuseWrites) {
            hasSecret = true;
            secret = value;
        }
        if (done)
            done(!refuseWrites);
    };
    if (holdWrites)
        m_heldWrites.append(std::move(answer));
    else
        answer();
}

void MemoryCredentialStore::answerWrites()
{
    // The queue is emptied before the first callback, so a callback that writes again while
    // holdWrites is set queues for the next call instead of changing the list being walked.
    const auto held = std::exchange(m_heldWrites, {});
    for (const auto &answer : held)
        answer();
}

void MemoryCredentialStore::remove(std::function<void(bool)> done)
{
    ++removals;
    hasSecret = false;
    secret.clear();
    if (done)
        done(true);
}

TestPlatform::TestPlatform() : platform(std::make_unique<Platform>()), storeData(std::make_shared<QHash<QString, QVariant>>())
{
    auto credentialStore = std::make_unique<MemoryCredentialStore>();
    // The raw pointer is taken before the move, which leaves the unique_ptr null.
    credentials = credentialStore.get();
    platform->credentials = std::move(credentialStore);
    auto opener = std::make_unique<RecordingUrlOpener>();
    urls = opener.get();
    platform->urlOpener = std::move(opener);
    auto net = std::make_unique<FixedNetworkInfo>();
    network = net.get();
    platform->networkInfo = std::move(net);
    auto lock = std::make_unique<CountingWakeLock>();
    wakeLock = lock.get();
    platform->wakeLock = std::move(lock);
    auto picker = std::make_unique<ScriptedPhotoPicker>();
    photos = picker.get();
    platform->photoPicker = std::move(picker);
    auto surfaces = std::make_unique<SystemVideoSurfaces>();
    video = surfaces.get();
    platform->videoSurfaces = std::move(surfaces);
    auto data = storeData;
    // The store name is ignored: all stores opened here share one map.
    platform->openStore = [data](const QString &) -> std::unique_ptr<LocalStore> {
        return std::make_unique<MemoryLocalStore>(data);
    };
    platform->appVersion = QStringLiteral("1.0.2");
}
