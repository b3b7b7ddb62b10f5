#pragma once

#include <QString>
#include <memory>

class UserVO;

// Where the logged-in user outlives the run: the record (without the digest)
// under "user" in the local store, the digest in the credential store. A
// record is kept only while its digest is in the credential store.
namespace zv::account {

// Told when the credential store refuses the digest.
inline const QString NOT_REMEMBERED_TEXT = QStringLiteral("无法安全保存登录信息，下次启动需要重新登录。");

// The MD5 digest of the trimmed password's UTF-8 bytes, 32 lower-case
// hexadecimal digits. Login, registration and the password change all use it.
QString passwordDigest(const QString &password);

// The stored form of a user: compact JSON of uid, account, nickname,
// portrait, mail and mobile.
QString storedText(const UserVO &user);

// Writes the record under "user" (the store flushes every write).
void storeUser(const UserVO &user);
// Rewrites the record after a profile change, when a record is stored.
void updateStoredUser(const UserVO &user);
// Keeps the user for the next start, after a login or a password change: the
// digest (the user's pwd) goes to the credential store, and once it is
// there, the record. Where the store refuses the digest, no record is kept
// (an earlier one goes) and a pop-up says so; the user stays logged in for
// this run. An answer that comes after a logout or another login is ignored.
void rememberUser(const std::shared_ptr<UserVO> &user);
// Reads back what storeUser wrote, with the digest from the credential store
// (waiting at most credentialTimeoutMs for it). Null when no user is stored,
// or when the credential store answers that it holds no digest. A store that
// does not answer in time leaves the digest empty.
std::shared_ptr<UserVO> restoreUser(int credentialTimeoutMs);
// Replaces the digest in the credential store.
void storeDigest(const QString &digest);
// Removes the stored record, when there is one, and the digest.
void forgetUser();

} // namespace zv::account
