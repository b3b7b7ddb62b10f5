#include "api/Api.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// Accounts. The app sends the MD5 digest of the password, never the
// password; the server keeps only a salted SHA-256 of that digest. The
// nickname is stored as it arrives (URI-encoded) and sent back the same way.
namespace {

QString makeSalt()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

QString saltedHash(const QString &salt, const QString &digest)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + QLatin1Char(':') + digest).toUtf8(), QCryptographicHash::Sha256).toHex());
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
    QString salt;
    QString hash;
};

Credential readCredential(QSqlQuery &query)
{
    Credential out;
    if (query.exec() && query.next()) {
        out.found = true;
        out.salt = query.value(0).toString();
        out.hash = query.value(1).toString();
    }
    return out;
}

Credential credentialOfAccount(QSqlDatabase &db, const QString &account)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT salt, pwd_hash FROM users WHERE account = ?"));
    query.addBindValue(account);
    return readCredential(query);
}

Credential credentialOfUser(QSqlDatabase &db, int uid)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT salt, pwd_hash FROM users WHERE uid = ?"));
    query.addBindValue(uid);
    return readCredential(query);
}

bool matches(const Credential &credential, const QString &digest)
{
    return credential.found && !digest.isEmpty() && saltedHash(credential.salt, digest) == credential.hash;
}

const QString kNoService = QStringLiteral("服务器忙，请稍后再试！");

} // namespace

void registerAccountApi(Router &router, ApiContext &context)
{
    ensureTable(context.db);

    router.add(QStringLiteral("GET"), QStringLiteral("/museum/app/museum/accounts/login"),
               [](const ApiRequest &request, ApiContext &context) {
                   const QString account = request.var(QStringLiteral("account")).trimmed();
                   const QString digest = request.var(QStringLiteral("pwd"));
                   if (account.isEmpty() || digest.isEmpty())
                       return ApiReply::fail(QStringLiteral("用户名或密码不能为空！"));
                   if (!matches(credentialOfAccount(context.db, account), digest))
                       return ApiReply::fail(QStringLiteral("用户名或密码错误！"));
                   QSqlQuery query(context.db);
                   query.prepare(QStringLiteral(
                       "SELECT uid, account, nickname, portrait, mail, mobile FROM users WHERE account = ?"));
                   query.addBindValue(account);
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
                       return ApiReply::fail(QStringLiteral("用户名或密码不能为空！"));
                   if (credentialOfAccount(context.db, account).found)
                       return ApiReply::fail(QStringLiteral("该用户名已被注册！"));
                   // A field the form leaves out is stored as empty text.
                   const auto textOrEmpty = [](const QString &v) { return v.isNull() ? QStringLiteral("") : v; };
                   const QString salt = makeSalt();
                   QSqlQuery query(context.db);
                   query.prepare(QStringLiteral("INSERT INTO users (account, salt, pwd_hash, nickname, portrait, mail, mobile)"
                                                " VALUES (?, ?, ?, ?, ?, ?, ?)"));
                   query.addBindValue(account);
                   query.addBindValue(salt);
                   query.addBindValue(saltedHash(salt, digest));
                   query.addBindValue(textOrEmpty(request.var(QStringLiteral("nickname"))));
                   query.addBindValue(textOrEmpty(request.var(QStringLiteral("portrait"))));
                   query.addBindValue(textOrEmpty(request.var(QStringLiteral("mail"))));
                   query.addBindValue(textOrEmpty(request.var(QStringLiteral("mobile"))));
                   if (!query.exec())
                       return ApiReply::fail(QStringLiteral("注册失败，请稍后再试！"));
                   return ApiReply::ok(QJsonObject{{QStringLiteral("uid"), query.lastInsertId().toInt()}});
               });

    router.add(QStringLiteral("POST"), QStringLiteral("/museum/app/museum/accounts/(\\d+)/update"),
               [](const ApiRequest &request, ApiContext &context) {
                   const int uid = request.match.captured(1).toInt();
                   if (!credentialOfUser(context.db, uid).found)
                       return ApiReply::fail(QStringLiteral("用户不存在！"));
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

    router.add(QStringLiteral("POST"), QStringLiteral("/museum/app/museum/accounts/(\\d+)/changePwd"),
               [](const ApiRequest &request, ApiContext &context) {
                   const int uid = request.match.captured(1).toInt();
                   const QString source = request.var(QStringLiteral("srcPwd"));
                   const QString digest = request.var(QStringLiteral("newPwd"));
                   const Credential credential = credentialOfUser(context.db, uid);
                   if (!credential.found)
                       return ApiReply::fail(QStringLiteral("用户不存在！"));
                   if (!matches(credential, source))
                       return ApiReply::fail(QStringLiteral("原密码错误！"));
                   if (digest.isEmpty())
                       return ApiReply::fail(QStringLiteral("新密码不能为空！"));
                   const QString salt = makeSalt();
                   QSqlQuery query(context.db);
                   query.prepare(QStringLiteral("UPDATE users SET salt = ?, pwd_hash = ? WHERE uid = ?"));
                   query.addBindValue(salt);
                   query.addBindValue(saltedHash(salt, digest));
                   query.addBindValue(uid);
                   if (!query.exec())
                       return ApiReply::fail(kNoService);
                   return ApiReply::ok();
               });
}
