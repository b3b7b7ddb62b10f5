#include "api/Api.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

// Accounts. The app sends the MD5 digest of the password, never the
// password; the server keeps a PBKDF2-HMAC-SHA256 key of that digest,
// stored as "pbkdf2-sha256$<rounds>$<key hex>" beside its salt. Rows of
// older servers hold a salted SHA-256 instead; it is still accepted and
// replaced at the next successful login. The nickname is stored as it
// arrives (URI-encoded) and sent back the same way.
namespace {

constexpr int kRounds = 100000;
const QString kScheme = QStringLiteral("pbkdf2-sha256");
// The longest nickname (decoded, in characters) and mail address.
constexpr int kMaxNickname = 32;
constexpr int kMaxMail = 254;

const QString kNoService = QStringLiteral("服务器忙，请稍后再试！");
const QString kEmpty = QStringLiteral("用户名或密码不能为空！");
const QString kWrong = QStringLiteral("用户名或密码错误！");
const QString kWrongSource = QStringLiteral("原密码错误！");

QString makeSalt()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

QString legacyHash(const QString &salt, const QString &digest)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + QLatin1Char(':') + digest).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QByteArray derivedKey(const QString &salt, const QString &digest, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, digest.toUtf8(),
                                              QByteArray::fromHex(salt.toLatin1()), rounds, 32)
        .toHex();
}

QString storedHash(const QString &salt, const QString &digest)
{
    return kScheme + QLatin1Char('$') + QString::number(kRounds) + QLatin1Char('$')
        + QString::fromLatin1(derivedKey(salt, digest, kRounds));
}

// Compares in a time that does not depend on where the texts differ.
bool sameText(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool ensureTable(QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS users ("
        " uid INTEGER PRIMARY KEY AUTOINCREMENT,"
        " account TEXT NOT NULL UNIQUE,"
        " salt TEXT NOT NULL,"
        " pwd_hash TEXT NOT NULL,"
        " nickname TEXT NOT NULL DEFAULT '',"
        " portrait TEXT NOT NULL DEFAULT '',"
        " mail TEXT NOT NULL DEFAULT '',"
        " mobile TEXT NOT NULL DEFAULT '')"));
}

struct Credential
{
    bool found = false;
    int uid = 0;
    QString account;
    QString salt;
    QString hash;
};

Credential readCredential(QSqlQuery &query)
{
    Credential out;
    if (query.exec() && query.next()) {
        out.found = true;
        out.uid = query.value(0).toInt();
        out.account = query.value(1).toString();
        out.salt = query.value(2).toString();
        out.hash = query.value(3).toString();
    }
    return out;
}

Credential credentialOfAccount(QSqlDatabase &db, const QString &account)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT uid, account, salt, pwd_hash FROM users WHERE account = ?"));
    query.addBindValue(account);
    return readCredential(query);
}

Credential credentialOfUser(QSqlDatabase &db, int uid)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT uid, account, salt, pwd_hash FROM users WHERE uid = ?"));
    query.addBindValue(uid);
    return readCredential(query);
}

enum class Match { No, Yes, YesButOld };

Match matches(const Credential &credential, const QString &digest)
{
    if (!credential.found || digest.isEmpty())
        return Match::No;
    const QStringList parts = credential.hash.split(QLatin1Char('$'));
    if (parts.size() == 3 && parts[0] == kScheme) {
        bool ok = false;
        const int rounds = parts[1].toInt(&ok);
        if (!ok || rounds < 1 || rounds > 10 * kRounds)
            return Match::No;
        return sameText(derivedKey(credential.salt, digest, rounds), parts[2].toLatin1())
            ? (rounds < kRounds ? Match::YesButOld : Match::Yes)
            : Match::No;
    }
    return sameText(legacyHash(credential.salt, digest).toLatin1(), credential.hash.toLatin1()) ? Match::YesButOld
                                                                                                 : Match::No;
}

bool storePassword(QSqlDatabase &db, int uid, const QString &digest)
{
    const QString salt = makeSalt();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE users SET salt = ?, pwd_hash = ? WHERE uid = ?"));
    query.addBindValue(salt);
    query.addBindValue(storedHash(salt, digest));
    query.addBindValue(uid);
    return query.exec();
}

// --- Field checks: the app's own rules, and bounds on what it leaves open.

bool isDigest(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{32}")));
    return pattern.match(text).hasMatch();
}

bool isAccountName(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{3,16}")));
    return pattern.match(text).hasMatch();
}

bool isMail(const QString &text)
{
    // Searched for anywhere in the text, as the app does.
    static const QRegularExpression pattern(QStringLiteral(
        "[A-Za-z0-9_]+([-+.][A-Za-z0-9_]+)*@[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*\\.[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*"));
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return text.size() <= kMaxMail && pattern.match(text).hasMatch();
}

bool isMobile(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{11}")));
    return pattern.match(text).hasMatch();
}

// The nickname as the app sends it: URI-encoded, trimmed, valid UTF-8,
// with no control character, at most kMaxNickname characters.
bool isNickname(const QString &encoded)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:[A-Za-z0-9\\-_.!~*'();/?:@&=+$,#]|%[0-9A-Fa-f]{2})+")));
    if (encoded.size() > kMaxNickname * 12 || !pattern.match(encoded).hasMatch())
        return false;
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded.toLatin1());
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes || text.trimmed() != text || text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return text.toUcs4().size() <= kMaxNickname;
}

// An avatar path as the upload answers it.
bool isPortrait(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("upload/[0-9a-f]{32}\\.(?:jpg|png|gif|bmp)")));
    return text.isEmpty() || pattern.match(text).hasMatch();
}

// The text refusing the first bad profile field, or an empty text.
QString profileRefusal(const ApiRequest &request)
{
    const QString nickname = request.var(QStringLiteral("nickname"));
    const QString mail = request.var(QStringLiteral("mail"));
    const QString mobile = request.var(QStringLiteral("mobile"));
    const std::pair<bool, QString> tests[] = {
        {nickname.isEmpty(), QStringLiteral("昵称不能为空！")},
        {!isNickname(nickname), QStringLiteral("昵称请输入%1个字以内的文字！").arg(kMaxNickname)},
        {mail.isEmpty(), QStringLiteral("邮箱不能为空！")},
        {!isMail(mail), QStringLiteral("邮箱地址格式错误！")},
        {mobile.isEmpty(), QStringLiteral("手机号不能为空！")},
        {!isMobile(mobile), QStringLiteral("手机号码格式错误！")},
        {!isPortrait(request.var(QStringLiteral("portrait"))), QStringLiteral("头像地址错误！")},
    };
    for (const auto &[failed, text] : tests)
        if (failed)
            return text;
    return QString();
}

const QString kBadDigest = QStringLiteral("密码格式错误！");
const QString kBadName = QStringLiteral("用户名请输入3-16位英文，数字或下划线！");

// The keys that failed logins are counted under: the account and the
// client's address (an IPv6 client by its /64 network).
QStringList throttleKeys(const QString &account, const QHostAddress &peer)
{
    QString address = peer.toString();
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    if (mapped) {
        address = QHostAddress(v4).toString();
    } else if (peer.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR bytes = peer.toIPv6Address();
        address = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes.c), 8).toHex()) + QStringLiteral("/64");
    }
    return {QStringLiteral("account:") + account, QStringLiteral("address:") + address};
}

// Refuses a try while its account or address must wait.
std::optional<ApiReply> mustWait(ApiContext &context, const QStringList &keys)
{
    const qint64 wait = context.loginThrottle->waitFor(keys);
    if (wait <= 0)
        return std::nullopt;
    const qint64 seconds = (wait + 999) / 1000;
    return ApiReply::fail(QStringLiteral("登录失败次数过多，请%1秒后再试！").arg(seconds));
}

} // namespace

void registerAccountApi(Router &router, ApiContext &context)
{
    ensureTable(context.db);

    router.add(QStringLiteral("GET"), QStringLiteral("/museum/app/museum/accounts/login"),
               [](const ApiRequest &request, ApiContext &context) {
                   const QString account = request.var(QStringLiteral("account")).trimmed();
                   const QString digest = request.var(QStringLiteral("pwd"));
                   if (account.isEmpty() || digest.isEmpty())
                       return ApiReply::fail(kEmpty);
                   if (!isAccountName(account))
                       return ApiReply::fail(kWrong);
                   if (!isDigest(digest))
                       return ApiReply::fail(kBadDigest);
                   const QStringList keys = throttleKeys(account, request.peer);
                   if (const auto refused = mustWait(context, keys))
                       return *refused;
                   const Credential credential = credentialOfAccount(context.db, account);
                   const Match match = matches(credential, digest);
                   if (match == Match::No) {
                       context.loginThrottle->failed(keys);
                       return ApiReply::fail(kWrong);
                   }
                   context.loginThrottle->succeeded(keys.first());
                   if (match == Match::YesButOld && !storePassword(context.db, credential.uid, digest))
                       qWarning("sample server: cannot upgrade a stored password");
                   QSqlQuery query(context.db);
                   query.prepare(QStringLiteral(
                       "SELECT uid, account, nickname, portrait, mail, mobile FROM users WHERE uid = ?"));
                   query.addBindValue(credential.uid);
                   if (!query.exec() || !query.next())
                       return ApiReply::fail(kNoService);
                   return ApiReply::ok(QJsonObject{
                       {QStringLiteral("uid"), query.value(0).toInt()},
                       {QStringLiteral("account"), query.value(1).toString()},
                       {QStringLiteral("nickname"), query.value(2).toString()},
                       {QStringLiteral("portrait"), query.value(3).toString()},
                       {QStringLiteral("mail"), query.value(4).toString()},
                       {QStringLiteral("mobile"), query.value(5).toString()},
                   });
               });

    router.add(QStringLiteral("POST"), QStringLiteral("/museum/app/museum/accounts/register"),
               [](const ApiRequest &request, ApiContext &context) {
                   const QString account = request.var(QStringLiteral("account")).trimmed();
                   const QString digest = request.var(QStringLiteral("pwd"));
                   if (account.isEmpty() || digest.isEmpty())
                       return ApiReply::fail(kEmpty);
                   if (!isAccountName(account))
                       return ApiReply::fail(kBadName);
                   if (!isDigest(digest))
                       return ApiReply::fail(kBadDigest);
                   if (const QString refusal = profileRefusal(request); !refusal.isEmpty())
                       return ApiReply::fail(refusal);
                   if (credentialOfAccount(context.db, account).found)
                       return ApiReply::fail(QStringLiteral("该用户名已被注册！"));
                   const QString salt = makeSalt();
                   QSqlQuery query(context.db);
                   query.prepare(QStringLiteral("INSERT INTO users (account, salt, pwd_hash, nickname, portrait, mail, mobile)"
                                                " VALUES (?, ?, ?, ?, ?, ?, ?)"));
                   query.addBindValue(account);
                   query.addBindValue(salt);
                   query.addBindValue(storedHash(salt, digest));
                   query.addBindValue(request.var(QStringLiteral("nickname")));
                   // A portrait the form leaves out is stored as empty text.
                   const QString portrait = request.var(QStringLiteral("portrait"));
                   query.addBindValue(portrait.isNull() ? QStringLiteral("") : portrait);
                   query.addBindValue(request.var(QStringLiteral("mail")));
                   query.addBindValue(request.var(QStringLiteral("mobile")));
                   if (!query.exec())
                       return ApiReply::fail(QStringLiteral("注册失败，请稍后再试！"));
                   return ApiReply::ok(QJsonObject{{QStringLiteral("uid"), query.lastInsertId().toInt()}});
               });

    router.add(QStringLiteral("POST"), QStringLiteral("/museum/app/museum/accounts/([0-9]{1,9})/update"),
               [](const ApiRequest &request, ApiContext &context) {
                   const int uid = request.match.captured(1).toInt();
                   if (!credentialOfUser(context.db, uid).found)
                       return ApiReply::fail(QStringLiteral("用户不存在！"));
                   if (const QString refusal = profileRefusal(request); !refusal.isEmpty())
                       return ApiReply::fail(refusal);
                   QSqlQuery query(context.db);
                   // A portrait that is not sent keeps the stored one.
                   query.prepare(QStringLiteral("UPDATE users SET mail = ?, mobile = ?, nickname = ?,"
                                                " portrait = COALESCE(?, portrait) WHERE uid = ?"));
                   query.addBindValue(request.var(QStringLiteral("mail")));
                   query.addBindValue(request.var(QStringLiteral("mobile")));
                   query.addBindValue(request.var(QStringLiteral("nickname")));
                   const bool hasPortrait = zvhttp::contains(request.form, QStringLiteral("portrait"));
                   query.addBindValue(hasPortrait ? QVariant(request.var(QStringLiteral("portrait")))
                                                  : QVariant(QMetaType::fromType<QString>()));
                   query.addBindValue(uid);
                   if (!query.exec())
                       return ApiReply::fail(kNoService);
                   return ApiReply::ok();
               });

    router.add(QStringLiteral("POST"), QStringLiteral("/museum/app/museum/accounts/([0-9]{1,9})/changePwd"),
               [](const ApiRequest &request, ApiContext &context) {
                   const int uid = request.match.captured(1).toInt();
                   const QString source = request.var(QStringLiteral("srcPwd"));
                   const QString digest = request.var(QStringLiteral("newPwd"));
                   const Credential credential = credentialOfUser(context.db, uid);
                   if (!credential.found)
                       return ApiReply::fail(QStringLiteral("用户不存在！"));
                   // A wrong old password counts as a failed login.
                   const QStringList keys = throttleKeys(credential.account, request.peer);
                   if (const auto refused = mustWait(context, keys))
                       return *refused;
                   if (!isDigest(source))
                       return ApiReply::fail(kWrongSource);
                   if (matches(credential, source) == Match::No) {
                       context.loginThrottle->failed(keys);
                       return ApiReply::fail(kWrongSource);
                   }
                   context.loginThrottle->succeeded(keys.first());
                   if (digest.isEmpty())
                       return ApiReply::fail(QStringLiteral("新密码不能为空！"));
                   if (!isDigest(digest))
                       return ApiReply::fail(kBadDigest);
                   if (!storePassword(context.db, uid, digest))
                       return ApiReply::fail(kNoService);
                   return ApiReply::ok();
               });
}
