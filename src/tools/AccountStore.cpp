/*
 * Saves the logged-in user in two places and joins them again at start. rememberUser() sends the
 * digest to the credential store first, and the answer decides whether the record is written or
 * removed; restoreUser() reads the record, then the digest. The functions share the "user" key and
 * reach their stores through IM::self() and Platform::current(), doing without a store that is
 * absent.
 */
#include "tools/AccountStore.h"

#include "platform/LocalStore.h"
#include "platform/Platform.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "vo/UserVO.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace zv::account {

namespace {
const QString kUserKey = QStringLiteral("user");
}

QString passwordDigest(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.trimmed().toUtf8(), QCryptographicHash::Md5).toHex());
}

QString storedText(const UserVO &user)
{
    // restoreUser() reads these same keys, so a renamed key must change in both places.
    const QJsonObject record{
        {QStringLiteral("uid"), user.uid()},
        {QStringLiteral("account"), user.account()},
        {QStringLiteral("nickname"), user.nickname()},
        {QStringLiteral("portrait"), user.portrait()},
        {QStringLiteral("mail"), user.mail()},
        {QStringLiteral("mobile"), user.mobile()},
    };
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

namespace {

CredentialStore *credentials()
{
    Platform *platform = Platform::current();
    return platform ? platform->credentials.get() : nullptr;
}

void removeStoredUser()
{
    if (LocalStore *store = IM::self()->so(); store && store->contains(kUserKey))
        store->remove(kUserKey);
}

} // namespace

void storeUser(const UserVO &user)
{
    if (LocalStore *store = IM::self()->so())
        store->setValue(kUserKey, storedText(user));
}

void updateStoredUser(const UserVO &user)
{
    // Without the contains() check a profile change would create a record for a user whose digest
    // was refused.
    if (LocalStore *store = IM::self()->so(); store && store->contains(kUserKey))
        storeUser(user);
}

void rememberUser(const std::shared_ptr<UserVO> &user)
{
    // The weak pointer keeps a pending answer from holding the user alive. The user must be IM's
    // userVO by the time the answer comes, or it is taken for a late one and dropped.
    const auto written = [weak = std::weak_ptr<UserVO>(user)](bool ok) {
        const std::shared_ptr<UserVO> current = weak.lock();
        if (!current || current != IM::self()->userVO())
            return;
        if (ok) {
            storeUser(*current);
            return;
        }
        removeStoredUser();
        AlertQueue::show(NOT_REMEMBERED_TEXT);
    };
    // With no credential store the same path runs at once as a refusal.
    if (CredentialStore *store = credentials())
        store->write(user->pwd(), written);
    else
        written(false);
}

std::shared_ptr<UserVO> restoreUser(int credentialTimeoutMs)
{
    LocalStore *store = IM::self()->so();
    if (!store || !store->contains(kUserKey))
        return nullptr;
    // Text that is not a JSON object ends as an empty object and counts as no user.
    const QJsonObject record = QJsonDocument::fromJson(store->value(kUserKey).toString().toUtf8()).object();
    if (record.isEmpty())
        return nullptr;
    // Without its digest a user cannot change the password: such a record
    // does not log anybody in.
    QString digest;
    if (CredentialStore *credentialStore = credentials()) {
        bool found = false;
        bool answered = false;
        digest = credentialStore->readBlocking(credentialTimeoutMs, &found, &answered);
        // Only a definite "not held" refuses the user; after a timeout, or without a credential
        // store, the user still comes back.
        if (answered && !found)
            return nullptr;
    }
    auto user = zv::makeRecord<UserVO>();
    user->setAccount(BaseVO::toText(record.value(QStringLiteral("account"))));
    user->setUid(BaseVO::toInt(record.value(QStringLiteral("uid"))));
    user->setMail(BaseVO::toText(record.value(QStringLiteral("mail"))));
    user->setMobile(BaseVO::toText(record.value(QStringLiteral("mobile"))));
    user->setNickname(BaseVO::toText(record.value(QStringLiteral("nickname"))));
    user->setPortrait(BaseVO::toText(record.value(QStringLiteral("portrait"))));
    user->setPwd(digest);
    return user;
}

void storeDigest(const QString &digest)
{
    if (CredentialStore *store = credentials())
        store->write(digest);
}

void forgetUser()
{
    // The record goes first: without it restoreUser() returns null even if the digest is still
    // there.
    removeStoredUser();
    if (CredentialStore *store = credentials())
        store->remove();
}

} // namespace zv::account
