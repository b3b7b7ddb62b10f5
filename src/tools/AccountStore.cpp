#include "tools/AccountStore.h"

#include "platform/LocalStore.h"
#include "platform/Platform.h"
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

void storeUser(const UserVO &user)
{
    if (LocalStore *store = IM::self()->so())
        store->setValue(kUserKey, storedText(user));
}

std::shared_ptr<UserVO> restoreUser(int credentialTimeoutMs)
{
    LocalStore *store = IM::self()->so();
    if (!store || !store->contains(kUserKey))
        return nullptr;
    const QJsonObject record = QJsonDocument::fromJson(store->value(kUserKey).toString().toUtf8()).object();
    if (record.isEmpty())
        return nullptr;
    auto user = zv::makeRecord<UserVO>();
    user->setAccount(BaseVO::toText(record.value(QStringLiteral("account"))));
    user->setUid(BaseVO::toInt(record.value(QStringLiteral("uid"))));
    user->setMail(BaseVO::toText(record.value(QStringLiteral("mail"))));
    user->setMobile(BaseVO::toText(record.value(QStringLiteral("mobile"))));
    user->setNickname(BaseVO::toText(record.value(QStringLiteral("nickname"))));
    user->setPortrait(BaseVO::toText(record.value(QStringLiteral("portrait"))));
    if (Platform *platform = Platform::current(); platform && platform->credentials)
        user->setPwd(platform->credentials->readBlocking(credentialTimeoutMs));
    return user;
}

void storeDigest(const QString &digest)
{
    if (Platform *platform = Platform::current(); platform && platform->credentials)
        platform->credentials->write(digest);
}

void forgetUser()
{
    if (LocalStore *store = IM::self()->so(); store && store->contains(kUserKey))
        store->remove(kUserKey);
    if (Platform *platform = Platform::current(); platform && platform->credentials)
        platform->credentials->remove();
}

} // namespace zv::account
