#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The platform's protected storage for the app's one secret, the logged-in
// user's password digest. Reads and writes finish asynchronously.
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // done(ok, secret): ok is false when the entry is missing or unreadable.
    virtual void read(std::function<void(bool ok, QString secret)> done) = 0;
    virtual void write(const QString &secret, std::function<void(bool ok)> done = {}) = 0;
    virtual void remove(std::function<void(bool ok)> done = {}) = 0;

    // Reads and waits, at most timeoutMs; used once at start-up, before any
    // screen exists, so that a locked keyring cannot hold the app up.
    // answered is false when the store gave no answer in time.
    QString readBlocking(int timeoutMs, bool *ok = nullptr, bool *answered = nullptr);
};

// The Secret Service (or the platform keychain) through QtKeychain, without
// any fallback to a plain file.
class KeychainCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    explicit KeychainCredentialStore(QString service, QObject *parent = nullptr);
    void read(std::function<void(bool ok, QString secret)> done) override;
    void write(const QString &secret, std::function<void(bool ok)> done = {}) override;
    void remove(std::function<void(bool ok)> done = {}) override;

    static inline const QString kKey = QStringLiteral("pwd");

private:
    QString m_service;
};
