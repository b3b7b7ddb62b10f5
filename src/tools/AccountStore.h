#pragma once

#include <QString>
#include <memory>

class UserVO;

// Where the logged-in user outlives the run: the record (without the digest)
// under "user" in the local store, the digest in the credential store.
namespace zv::account {

// The MD5 digest of the trimmed password's UTF-8 bytes, 32 lower-case
// hexadecimal digits. Login, registration and the password change all use it.
QString passwordDigest(const QString &password);

// The stored form of a user: compact JSON of uid, account, nickname,
// portrait, mail and mobile.
QString storedText(const UserVO &user);

// Writes the record under "user" (the store flushes every write).
void storeUser(const UserVO &user);
// Reads back what storeUser wrote, with the digest from the credential store
// (waiting at most credentialTimeoutMs for it). Null when no user is stored.
std::shared_ptr<UserVO> restoreUser(int credentialTimeoutMs);
// Replaces the digest in the credential store.
void storeDigest(const QString &digest);
// Removes the stored record, when there is one, and the digest.
void forgetUser();

} // namespace zv::account
