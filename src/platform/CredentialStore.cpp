/*
 * Runs keychain operations as asynchronous jobs that report through callbacks, and offers one read
 * that waits for its answer. Each read, write or removal starts a job of its own, which deletes
 * itself after it has finished. The waiting read is built on the virtual read, so it works with
 * any store.
 */
#include "platform/CredentialStore.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

QString CredentialStore::readBlocking(int timeoutMs, bool *ok, bool *answered)
{
    struct Outcome
    {
        bool finished = false;
        bool ok = false;
        QString secret;
    };
    // Shared with the callback, since an answer that comes after the timeout still writes here
    // when this call has returned.
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    QPointer<QEventLoop> loopGuard(&loop);
    read([outcome, loopGuard](bool success, QString secret) {
        outcome->finished = true;
        outcome->ok = success;
        outcome->secret = std::move(secret);
        if (loopGuard)
            loopGuard->quit();
    });
    // read may call back before it returns; quit on a loop not yet running has no effect, so
    // entering it then would wait out the whole timeout.
    if (!outcome->finished) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (ok)
        *ok = outcome->finished && outcome->ok;
    // A missing entry gives ok false and answered true; a timeout gives false for both.
    if (answered)
        *answered = outcome->finished;
    return outcome->finished && outcome->ok ? outcome->secret : QString();
}

KeychainCredentialStore::KeychainCredentialStore(QString service, QObject *parent)
    : CredentialStore(parent), m_service(std::move(service))
{
}

void KeychainCredentialStore::read(std::function<void(bool, QString)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(kKey);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        const bool ok = job->error() == QKeychain::NoError;
        if (done)
            done(ok, ok ? job->textData() : QString());
    });
    job->start();
}

void KeychainCredentialStore::write(const QString &secret, std::function<void(bool)> done)
{
    auto *job = new QKeychain::WritePasswordJob(m_service, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(kKey);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        if (done)
            done(job->error() == QKeychain::NoError);
    });
    job->start();
}

void KeychainCredentialStore::remove(std::function<void(bool)> done)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(kKey);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        // An entry that was not there counts as removed, so removing twice succeeds.
        if (done)
            done(job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
    });
    job->start();
}
