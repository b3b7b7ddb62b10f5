/*
 * Drives the account forms of a real XtglPanel against a fake HTTP server and checks both ends:
 * the request that arrived, and what the answer changed in the user record, the local store, the
 * credential store and the panel. A test builds a Fixture, registers canned replies, fills the
 * panel, calls its handler and then waits on the event loop. The IM singleton and the current
 * platform are shared by the whole process, so init() resets the application before each row and
 * the Fixture must exist before the panel. A form refused locally raises its alert within the
 * handler call, while a server answer needs a wait. Password digests are expected in the
 * credential store and not in the JSON record under "user".
 */
#include "AppConfig.h"
#include "ZodavIzarevOdu.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/xtgl/UserRegEvent.h"
#include "support/AlertRecorder.h"
#include "support/Doubles.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/AccountStore.h"
#include "tools/CameraView.h"
#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "view/menuView/MenuPanel.h"
#include "view/menuView/XtglPanel.h"
#include "vo/UserVO.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QTest>

namespace {

const QString kLogin = QStringLiteral("/museum/app/museum/accounts/login");
const QString kRegister = QStringLiteral("/museum/app/museum/accounts/register");
// MD5 of "secret" and of "n3w-pass".
const QString kSecretDigest = QStringLiteral("5eb65d433a752f20d1da4eb86c784c8a");
// Hex text in lower case, the form in which the digest travels in a request and lies in the
// credential store, so plain string comparison is enough.
const QString kNewDigest = QString::fromLatin1(
    QCryptographicHash::hash("n3w-pass", QCryptographicHash::Md5).toHex());

// The uid is part of the path, so a request sent for another user would miss the reply registered
// here and the check on it would fail.
QString updatePath(int uid)
{
    return QStringLiteral("/museum/app/museum/accounts/%1/update").arg(uid);
}

QString changePwdPath(int uid)
{
    return QStringLiteral("/museum/app/museum/accounts/%1/changePwd").arg(uid);
}

// Builds the result object of a login reply. The nickname is given in its escaped form, as the
// server sends it: the default %E5%B0%8F%E6%98%8E is the UTF-8 of 小明. The portrait is a relative
// path, which the panel shows with the resource base URL in front.
QJsonObject userReply(int uid, const QString &account, const QString &nickname = QStringLiteral("%E5%B0%8F%E6%98%8E"))
{
    return QJsonObject{{QStringLiteral("uid"), uid},          {QStringLiteral("account"), account},
                       {QStringLiteral("nickname"), nickname}, {QStringLiteral("portrait"), QStringLiteral("upload/face.png")},
                       {QStringLiteral("mail"), QStringLiteral("ming@example.com")},
                       {QStringLiteral("mobile"), QStringLiteral("13800138000")}};
}

// The device, the store and the command table of one test.
struct Fixture
{
    // Declared first and therefore destroyed last: the store below was opened through this
    // device's platform.
    TestPlatform device;
    std::unique_ptr<LocalStore> store;
    GlobalController controller;
    AlertRecorder alerts;
    int regEvents = 0;

    // The platform is made current before the store is opened, and IM gets a plain pointer to the
    // store, which stays owned by the fixture. The listener counts registration events on the bus,
    // so a test can tell whether a form got past its checks without waiting for the network.
    Fixture()
    {
        Platform::setCurrent(device.platform.get());
        store = device.platform->openStore(ZodavIzarevOdu::STORE_NAME);
        IM::self()->setSo(store.get());
        IM::self()->setHost_mac(QStringLiteral("00:11:22:33:44:55"));
        EventBus::instance().listen(UserRegEvent::USER_REG_EVENT, &controller, [this](BusEvent &) { ++regEvents; });
    }
    // The body runs before the members are destroyed, so IM and Platform let go of their pointers
    // while the objects still exist. Without it the next test would start with both pointing at
    // freed memory.
    ~Fixture()
    {
        IM::self()->setSo(nullptr);
        Platform::setCurrent(nullptr);
    }

    // An unchecked cast: it relies on the test platform handing out a MemoryLocalStore. It gives
    // access to the write counter, which the LocalStore interface is not used for here.
    MemoryLocalStore *memoryStore() const { return static_cast<MemoryLocalStore *>(store.get()); }

    // The record is kept as JSON text, not as an object. A missing or unreadable record yields an
    // empty object, so a lookup in it gives an empty string or 0 and a comparison fails cleanly
    // instead of crashing.
    QJsonObject storedUser() const
    {
        return QJsonDocument::fromJson(store->value(QStringLiteral("user")).toString().toUtf8()).object();
    }

    // A user already logged in, as after a login.
    std::shared_ptr<UserVO> logIn(int uid = 7, const QString &portrait = QString())
    {
        auto user = zv::makeRecord<UserVO>();
        user->setUid(uid);
        user->setAccount(QStringLiteral("ming"));
        user->setPwd(kSecretDigest);
        user->setNickname(QStringLiteral("小明"));
        user->setPortrait(portrait);
        user->setMail(QStringLiteral("ming@example.com"));
        user->setMobile(QStringLiteral("13800138000"));
        IM::self()->setUserVO(user);
        zv::account::storeUser(*user);
        zv::account::storeDigest(kSecretDigest);
        // Both counters restart at zero after the set-up has stored the record and the digest, so
        // a later check such as writes == 1 counts just what the tested action wrote.
        memoryStore()->writes = 0;
        device.credentials->writes = 0;
        return user;
    }
};

// Passes the texts on untouched, blanks included. Trimming is the panel's work, and the tests
// compare what was sent with the trimmed value.
void fillRegistration(XtglPanel &panel, const QString &name, const QString &password, const QString &nickname,
                      const QString &mail, const QString &mobile)
{
    panel.setReg_account_txt(name);
    panel.setReg_psw_txt(password);
    panel.setNick_txt(nickname);
    panel.setMail_txt(mail);
    panel.setMobile_txt(mobile);
}

} // namespace

class AccountTest : public QObject
{
    Q_OBJECT
private:
    // One server listens for the whole run. It is emptied before each data row, because the tests
    // count requests from zero.
    FakeAppServer m_server;

    // The requests of the account forms. A logged-in user centre also loads
    // the user's lists; those are another test's concern and left out here.
    QList<FakeAppServer::Request> accountRequests() const
    {
        static const QStringList lists = {
            QStringLiteral("/museum/app/museum/accounts/tours"), QStringLiteral("/museum/app/community/posts"),
            QStringLiteral("/museum/app/community/replys"), QStringLiteral("/museum/app/museum/games/statistical"),
            QStringLiteral("/museum/app/museum/routes/customroute/userlist/"),
            QStringLiteral("/museum/web/book/films/findFilmList"), QStringLiteral("/museum/app/museum/book/")};
        QList<FakeAppServer::Request> out;
        for (const FakeAppServer::Request &request : m_server.requests()) {
            // Matches by prefix, because some list paths end in a slash and go on with more. The
            // account paths are not caught: accounts/login and accounts/7/update share their start
            // with accounts/tours but do not begin with the whole of it.
            if (std::none_of(lists.begin(), lists.end(), [&](const QString &path) { return request.path.startsWith(path); }))
                out.append(request);
        }
        return out;
    }
    // Returns once at least count requests have arrived, or false after 5 seconds. Arrival does
    // not mean that the answer has been handled, and one request too many goes unnoticed here, so
    // tests that need an exact number wait for idle and compare the size.
    bool waitForRequests(int count)
    {
        return QTest::qWaitFor([&] { return accountRequests().size() >= count; }, 5000);
    }
    // Until the request layer has gone idle: every request sent has been
    // answered, so a check that nothing came or nothing more came holds.
    static bool idle(const Fixture &f) { return zvtest::waitForRequestsIdle(&f.controller); }

private slots:
    void initTestCase() { QVERIFY(m_server.listen(zvtest::publicAddress())); }
    // Qt Test calls this before each data row, not once per test function. Rows of one table
    // therefore do not see each other's logged-in user or requests.
    void init()
    {
        zvtest::resetApp();
        m_server.clear();
    }
    // Runs after each row, also when a check in it failed and the function returned early.
    void cleanup() { PanelTable::clearOverrides(); }

    // --- Registration checks: one table, exactly one pop-up or one request.
    void registrationChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("refusal"); // empty: passes and is sent

        const QString n = QStringLiteral("ming_01"), p = QStringLiteral("secret"), k = QStringLiteral("小明"),
                      m = QStringLiteral("ming@example.com"), t = QStringLiteral("13800138000");
        QTest::newRow("all empty: first test wins") << "" << "" << "" << "" << "" << XtglPanel::NAME_EMPTY;
        QTest::newRow("name blank") << "   " << p << k << m << t << XtglPanel::NAME_EMPTY;
        QTest::newRow("name 2 chars") << "ab" << p << k << m << t << XtglPanel::NAME_FORMAT;
        // Together with the rows for 2, 3 and 16 characters this pins the length limits: 3 to 16
        // pass, 2 and 17 are refused.
        QTest::newRow("name 17 chars") << QString(17, QLatin1Char('a')) << p << k << m << t << XtglPanel::NAME_FORMAT;
        QTest::newRow("name chinese") << "ab中c" << p << k << m << t << XtglPanel::NAME_FORMAT;
        QTest::newRow("name hyphen") << "ab-c" << p << k << m << t << XtglPanel::NAME_FORMAT;
        // Full-width digits are decimal digits to Unicode, so a check built on QChar::isDigit
        // would let this name through. The same holds for the full-width mobile number further
        // down.
        QTest::newRow("name full-width digits") << "ab１２" << p << k << m << t << XtglPanel::NAME_FORMAT;
        QTest::newRow("name inner blank") << "ab cd" << p << k << m << t << XtglPanel::NAME_FORMAT;
        QTest::newRow("name 3 chars") << "abc" << p << k << m << t << "";
        QTest::newRow("name 16 chars") << QString(16, QLatin1Char('Z')) << p << k << m << t << "";
        // Blanks are cut off before the format check, otherwise this name would be refused like
        // the one with an inner blank.
        QTest::newRow("name blanks around") << "  ming_01 " << p << k << m << t << "";
        QTest::newRow("password empty") << n << "" << k << m << t << XtglPanel::PSW_EMPTY;
        QTest::newRow("password blank") << n << "  \t" << k << m << t << XtglPanel::PSW_EMPTY;
        QTest::newRow("nickname empty") << n << p << " " << m << t << XtglPanel::NICK_EMPTY;
        QTest::newRow("mail empty") << n << p << k << "" << t << XtglPanel::MAIL_EMPTY;
        QTest::newRow("mail without at") << n << p << k << "ming.example.com" << t << XtglPanel::MAIL_FORMAT;
        QTest::newRow("mail no dot after at") << n << p << k << "ming@examplecom" << t << XtglPanel::MAIL_FORMAT;
        QTest::newRow("mail nothing between at and dot") << n << p << k << "ming@.com" << t << XtglPanel::MAIL_FORMAT;
        QTest::newRow("mail full-width at") << n << p << k << "ming＠example.com" << t << XtglPanel::MAIL_FORMAT;
        // The mail check looks for an address anywhere in the text. The surrounding words pass
        // too, and the whole trimmed text is what gets sent, not the address alone.
        QTest::newRow("mail inside other words") << n << p << k << "请寄 a.b+c@mail-1.example.cn 谢谢" << t << "";
        QTest::newRow("mobile empty") << n << p << k << m << "" << XtglPanel::MOBILE_EMPTY;
        QTest::newRow("mobile 10 digits") << n << p << k << m << "1380013800" << XtglPanel::MOBILE_FORMAT;
        QTest::newRow("mobile 12 digits") << n << p << k << m << "138001380001" << XtglPanel::MOBILE_FORMAT;
        // Eleven characters but ten digits: a check of the length alone would accept it, and so
        // would a conversion to a number, which allows a leading plus.
        QTest::newRow("mobile leading plus") << n << p << k << m << "+1380013800" << XtglPanel::MOBILE_FORMAT;
        QTest::newRow("mobile full-width digits") << n << p << k << m << "１３８００１３８０００" << XtglPanel::MOBILE_FORMAT;
        QTest::newRow("mobile letters") << n << p << k << m << "1380013800a" << XtglPanel::MOBILE_FORMAT;
        QTest::newRow("mobile blanks around") << n << p << k << m << " 13800138000 " << "";
    }

    void registrationChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, nickname);
        QFETCH(QString, mail);
        QFETCH(QString, mobile);
        QFETCH(QString, refusal);
        Fixture f;
        // The passing rows are answered with a refusal on purpose. A successful registration would
        // start the automatic login and a second request, while here one request and one alert end
        // the row.
        m_server.on(QStringLiteral("POST"), kRegister, FakeAppServer::fail(QStringLiteral("busy")));
        XtglPanel panel;
        fillRegistration(panel, name, password, nickname, mail, mobile);
        panel.reg();
        if (!refusal.isEmpty()) {
            // Compared without any wait, so the refusal has to be raised inside reg() itself. The
            // event count of 0 shows that the form was stopped before anything went onto the bus.
            QCOMPARE(f.alerts.texts(), QStringList{refusal});
            QCOMPARE(f.regEvents, 0);
            QVERIFY(panel.regBtnEnabled());
            QVERIFY(idle(f));
            QVERIFY(accountRequests().isEmpty());
            return;
        }
        // Still inside the same turn as reg(): the event is out and the button is off, but no
        // answer can have been handled yet.
        QCOMPARE(f.alerts.count(), 0);
        QCOMPARE(f.regEvents, 1);
        QVERIFY(!panel.regBtnEnabled());
        QVERIFY(waitForRequests(1));
        // The refusal of the server enables the button again.
        QVERIFY(QTest::qWaitFor([&] { return f.alerts.count() == 1; }));
        QCOMPARE(f.alerts.last(), QStringLiteral("busy"));
        QVERIFY(panel.regBtnEnabled());
        const FakeAppServer::Request sent = accountRequests().first();
        QCOMPARE(sent.method, QStringLiteral("POST"));
        QCOMPARE(sent.path, kRegister);
        // The values arrive trimmed: "  ming_01 " is sent as "ming_01" and " 13800138000 " as
        // "13800138000".
        QCOMPARE(sent.var(QStringLiteral("account")), name.trimmed());
        QCOMPARE(sent.var(QStringLiteral("mobile")), mobile.trimmed());
        QCOMPARE(sent.var(QStringLiteral("mail")), mail.trimmed());
    }

    // --- Login: the checks, the request, and what a reply does.
    void loginChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("name empty") << " " << "secret" << XtglPanel::NAME_EMPTY;
        QTest::newRow("password empty") << "ming" << " " << XtglPanel::PSW_EMPTY;
        QTest::newRow("both empty") << "" << "" << XtglPanel::NAME_EMPTY;
    }

    void loginChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        Fixture f;
        XtglPanel panel;
        panel.setAccount_txt(name);
        panel.setPsw_txt(password);
        panel.login();
        QCOMPARE(f.alerts.texts(), QStringList{refusal});
        QVERIFY(idle(f));
        QVERIFY(accountRequests().isEmpty());
    }

    // The reply column holds the raw body, which lets broken bodies stand next to proper ones. Two
    // kinds of failure are kept apart: a refusal by the server shows the server's text, while a
    // body without a usable user object fails silently.
    void loginReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QStringList>("alerts");

        // Takes just the body of a normal success answer, so the row stores bytes and the test
        // wraps them again with raw().
        auto envelope = [](const QJsonValue &result) {
            return FakeAppServer::ok(result).body;
        };
        QTest::newRow("user") << envelope(userReply(7, "ming")) << true << "小明" << QStringList{};
        // Escapes of reserved characters are left alone, the rest is decoded: %E5%B0%8F becomes 小
        // and %20 a blank, but %3F, %26 and %2F stay as they are.
        QTest::newRow("reserved escapes stay")
            << envelope(userReply(7, "ming", "%E5%B0%8F%3F%26%2F%20x")) << true << "小%3F%26%2F x" << QStringList{};
        // %E5%B0 is the beginning of a three-byte character that is never completed, and the last
        // % has no digits. Decoding is all or nothing here: the whole text is kept rather than a
        // half-decoded one.
        QTest::newRow("malformed escape stays as received")
            << envelope(userReply(7, "ming", "%E5%B0x%")) << true << "%E5%B0x%" << QStringList{};
        QJsonObject noNick = userReply(7, "ming");
        noNick.remove(QStringLiteral("nickname"));
        // A missing nickname does not spoil the login. It is taken as an empty text.
        QTest::newRow("no nickname") << envelope(noNick) << true << "" << QStringList{};
        QTest::newRow("refused") << FakeAppServer::fail(QStringLiteral("用户名或密码错误！")).body << false << ""
                                 << QStringList{QStringLiteral("用户名或密码错误！")};
        QTest::newRow("result is text") << envelope(QStringLiteral("ok")) << false << "" << QStringList{};
        QTest::newRow("result is null") << envelope(QJsonValue::Null) << false << "" << QStringList{};
        // A list holding a valid user is still not a user: the result itself must be an object.
        QTest::newRow("result is a list") << envelope(QJsonArray{userReply(7, "ming")}) << false << ""
                                          << QStringList{};
        QTest::newRow("not JSON") << QByteArray("<html>") << false << "" << QStringList{};
    }

    void loginReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, loggedIn);
        QFETCH(QString, nickname);
        QFETCH(QStringList, alerts);
        Fixture f;
        m_server.on(QStringLiteral("GET"), kLogin, FakeAppServer::raw(reply));
        XtglPanel panel;
        // Blanks stand around both inputs. The digest expected below is that of "secret", so the
        // password has to be trimmed before it is hashed, not after.
        panel.setAccount_txt(QStringLiteral("  ming "));
        panel.setPsw_txt(QStringLiteral(" secret  "));
        panel.login();
        QVERIFY(waitForRequests(1));
        const FakeAppServer::Request sent = accountRequests().first();
        QCOMPARE(sent.method, QStringLiteral("GET"));
        QCOMPARE(sent.path, kLogin);
        QCOMPARE(sent.var(QStringLiteral("account")), QStringLiteral("ming"));
        QCOMPARE(sent.var(QStringLiteral("pwd")), kSecretDigest);
        QCOMPARE(sent.var(QStringLiteral("mac")), QStringLiteral("00:11:22:33:44:55"));

        if (!loggedIn) {
            // A failed login leaves no mark to wait for, so the test waits until the request layer
            // is idle. Checking earlier would find no user simply because the answer was still on
            // its way.
            QVERIFY(idle(f));
            QCOMPARE(f.alerts.texts(), alerts);
            QVERIFY(!IM::self()->userVO());
            QVERIFY(!f.store->contains(QStringLiteral("user")));
            QCOMPARE(f.device.credentials->writes, 0);
            QVERIFY(!IM::self()->showXtgl_userinfo());
            QVERIFY(panel.showLogin());
            return;
        }
        // The only wait of the successful path. Record, digest and view change are checked
        // straight afterwards, so they are expected to be complete once the user is visible in IM.
        QVERIFY(QTest::qWaitFor([] { return IM::self()->userVO() != nullptr; }));
        const std::shared_ptr<UserVO> user = IM::self()->userVO();
        QCOMPARE(user->uid(), 7);
        QCOMPARE(user->account(), QStringLiteral("ming"));
        QCOMPARE(user->nickname(), nickname);
        QCOMPARE(user->pwd(), kSecretDigest);
        // The stored record: the six fields, no digest, as compact JSON.
        const QJsonObject stored = f.storedUser();
        // QJsonObject returns its keys sorted, which is why the expected list is alphabetical and
        // not in the order of the reply. Comparing the whole list also catches a field added by
        // mistake.
        QCOMPARE(stored.keys(), (QStringList{"account", "mail", "mobile", "nickname", "portrait", "uid"}));
        QCOMPARE(stored.value("nickname").toString(), nickname);
        QCOMPARE(stored.value("uid").toInt(), 7);
        QVERIFY(!f.store->value(QStringLiteral("user")).toString().contains(kSecretDigest));
        QVERIFY(!f.store->value(QStringLiteral("user")).toString().contains(QLatin1Char('\n')));
        QCOMPARE(f.device.credentials->secret, kSecretDigest);
        QCOMPARE(f.device.credentials->writes, 1);
        // The success handler ran.
        QVERIFY(!panel.showLogin());
        QVERIFY(IM::self()->showXtgl_userinfo());
        // The record keeps the relative path of the reply, and the base URL is added for display.
        QCOMPARE(panel.headImg1(), IM::self()->resourceBaseUrl() + QStringLiteral("upload/face.png"));
        QVERIFY(panel.psw_txt().isEmpty());
        QCOMPARE(f.alerts.count(), 0);
    }

    // --- Registration: the request, the automatic login, the refusals.
    void registration_data()
    {
        QTest::addColumn<bool>("withAvatar");
        QTest::addColumn<bool>("registerOk");
        QTest::addColumn<bool>("loginOk");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("buttonEnabled");
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("registers and logs in") << false << true << true << 2 << true << QStringList{};
        QTest::newRow("with an avatar") << true << true << true << 2 << true << QStringList{};
        QTest::newRow("name taken") << false << false << false << 1 << true << QStringList{"该用户名已被注册！"};
        // Unlike a refused registration, a refused login leaves the button disabled. The account
        // exists by then, and the form stays open with the server's text shown.
        QTest::newRow("automatic login refused") << false << true << false << 2 << false << QStringList{"登录失败"};
    }

    void registration()
    {
        QFETCH(bool, withAvatar);
        QFETCH(bool, registerOk);
        QFETCH(bool, loginOk);
        QFETCH(int, requests);
        QFETCH(bool, buttonEnabled);
        QFETCH(QStringList, alerts);
        Fixture f;
        m_server.on(QStringLiteral("POST"), kRegister,
                    registerOk ? FakeAppServer::ok() : FakeAppServer::fail(QStringLiteral("该用户名已被注册！")));
        m_server.on(QStringLiteral("GET"), kLogin,
                    loginOk ? FakeAppServer::ok(userReply(12, "ming_01")) : FakeAppServer::fail(QStringLiteral("登录失败")));
        XtglPanel panel;
        panel.openReg();
        QVERIFY(panel.showReg());
        QVERIFY(!panel.showLogin());
        // Stands in for a finished upload: first the path on the server, then the local picture.
        // Of the two, the server path is the one that goes into the request.
        if (withAvatar)
            panel.loadok(QStringLiteral("upload/new.png"), QStringLiteral("file:///tmp/new.png"));
        fillRegistration(panel, QStringLiteral(" ming_01 "), QStringLiteral(" secret "), QStringLiteral("小明 & 朋友"),
                         QStringLiteral("ming@example.com"), QStringLiteral("13800138000"));
        panel.reg();
        QVERIFY(!panel.regBtnEnabled());
        // A second tap while the request is out sends nothing more.
        panel.reg();
        // One event after two calls: the second tap is stopped before the bus, not merely dropped
        // by the request layer.
        QCOMPARE(f.regEvents, 1);

        QVERIFY(waitForRequests(requests));
        // Waits for the handled answers, since the arrival of the last request says nothing about
        // its reply. The user is part of the condition only where the login succeeds; in the other
        // rows it would never appear.
        QVERIFY(QTest::qWaitFor([&] { return f.alerts.count() == alerts.size() && panel.regBtnEnabled() == buttonEnabled
                                             && (!loginOk || IM::self()->userVO()); }));
        // First idle, then the exact count: waitForRequests() would be content with more requests
        // than expected.
        QVERIFY(idle(f));
        QCOMPARE(accountRequests().size(), requests);
        const FakeAppServer::Request reg = accountRequests().at(0);
        QCOMPARE(reg.path, kRegister);
        QCOMPARE(reg.var("account"), QStringLiteral("ming_01"));
        QCOMPARE(reg.var("pwd"), kSecretDigest);
        QCOMPARE(reg.var("mail"), QStringLiteral("ming@example.com"));
        QCOMPARE(reg.var("mobile"), QStringLiteral("13800138000"));
        // URI-encoded before the form encoding: the decoded form still shows the escapes.
        QCOMPARE(reg.var("nickname"), zv::UriCodec::encodeURI(QStringLiteral("小明 & 朋友")));
        // Without an avatar the field is absent altogether, not sent with an empty value.
        QCOMPARE(reg.has("portrait"), withAvatar);
        if (withAvatar)
            QCOMPARE(reg.var("portrait"), QStringLiteral("upload/new.png"));
        if (requests > 1) {
            // The automatic login repeats the trimmed name and the digest of the registration, so
            // the visitor types nothing again.
            const FakeAppServer::Request login = accountRequests().at(1);
            QCOMPARE(login.path, kLogin);
            QCOMPARE(login.var("account"), QStringLiteral("ming_01"));
            QCOMPARE(login.var("pwd"), kSecretDigest);
        }
        QCOMPARE(f.alerts.texts(), alerts);
        QCOMPARE(panel.regBtnEnabled(), buttonEnabled);
        QCOMPARE(IM::self()->userVO() != nullptr, loginOk);
        // The form closes only when both steps succeed. After a refusal of either one it stays
        // open.
        QCOMPARE(panel.showReg(), !loginOk);
        QCOMPARE(IM::self()->showXtgl_userinfo(), loginOk);
        if (loginOk) {
            QCOMPARE(IM::self()->userVO()->uid(), 12);
            QCOMPARE(f.device.credentials->secret, kSecretDigest);
            QVERIFY(panel.reg_psw_txt().isEmpty());
        }
    }

    // --- The login return: a waiting menu reopens and the panel is dropped.
    void loginReturn_data()
    {
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<bool>("byRegistration");
        QTest::newRow("login, booking waits") << "yycx" << false;
        QTest::newRow("registration, community waits") << "hdsq" << true;
        QTest::newRow("login, nothing waits") << "" << false;
        QTest::newRow("registration, nothing waits") << "" << true;
    }

    void loginReturn()
    {
        QFETCH(QString, waiting);
        QFETCH(bool, byRegistration);
        Fixture f;
        m_server.on(QStringLiteral("POST"), kRegister, FakeAppServer::ok());
        m_server.on(QStringLiteral("GET"), kLogin, FakeAppServer::ok(userReply(3, "ming")));

        // The menu host as the top bar runs it: a new panel per key, the
        // old one dropped on every change.
        IM *im = IM::self();
        // QPointer turns null when its object is deleted, so it can tell a panel that has gone
        // from one that merely was replaced.
        QPointer<MenuPanel> hosted;
        QStringList opened;
        // Context object of the connection below. The lambda refers to locals while IM outlives
        // the test, so the connection has to end first: host is declared after hosted and opened,
        // is destroyed before them and takes the connection with it.
        QObject host;
        // The menu change can come from the login handler of the very panel being replaced. That
        // panel is therefore dropped with a delayed deletion; deleting it here would free it while
        // its own code is still running.
        connect(im, &IM::curMenuNameChanged, &host, [&] {
            if (hosted)
                zv::Lifetime::drop(hosted);
            opened << im->curMenuName();
            hosted = PanelTable::create(im->curMenuName());
        });
        if (!waiting.isEmpty())
            im->setLoginPreMenuName(waiting);
        // The signal is delivered directly, so the handler above has already created the panel
        // when this call returns.
        im->setCurMenuName(IM::Menu_xtgl);
        im->setCurMenuLev(2);
        // A second pointer to the first panel. hosted moves on to the next panel when the menu
        // changes, this one keeps watching the old.
        QPointer<XtglPanel> panel = qobject_cast<XtglPanel *>(hosted.data());
        QVERIFY(panel);
        QVERIFY(panel->showLogin());

        if (byRegistration) {
            panel->openReg();
            fillRegistration(*panel, "ming", "secret", "小明", "ming@example.com", "13800138000");
            panel->reg();
        } else {
            panel->setAccount_txt("ming");
            panel->setPsw_txt("secret");
            panel->login();
        }
        QVERIFY(QTest::qWaitFor([] { return IM::self()->userVO() != nullptr; }));
        // Carries out the pending deletions now. Without this the dropped panel could still be
        // alive and the check for a null pointer would depend on timing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (waiting.isEmpty()) {
            QVERIFY(panel);
            QCOMPARE(im->curMenuName(), IM::Menu_xtgl);
            QVERIFY(im->showXtgl_userinfo());
            // A single entry: with nothing waiting the menu is not changed or reopened, and the
            // same panel goes on to show the user's data.
            QCOMPARE(opened, QStringList{IM::Menu_xtgl});
        } else {
            QVERIFY(!panel); // dropped inside its own handler, freed afterwards
            QCOMPARE(im->curMenuName(), waiting);
            QCOMPARE(opened, (QStringList{IM::Menu_xtgl, waiting}));
        }
        QCOMPARE(im->curMenuLev(), 2);
        // The remembered key is used up by the login. Left in place, it would send the next login
        // to a menu nobody asked for.
        QVERIFY(im->loginPreMenuName().isEmpty());
        QCOMPARE(f.alerts.count(), 0);
        // The last panel has no successor to drop it, so it is deleted here, while the fixture it
        // works with still exists. Deleting a null pointer would do nothing.
        delete hosted.data();
    }

    // --- Avatar: the upload's answer reaches the forms.
    void avatar_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("uploaded");
        QTest::newRow("registration form") << false << true;
        QTest::newRow("edit form") << true << true;
        QTest::newRow("upload failed") << true << false;
    }

    void avatar()
    {
        QFETCH(bool, editing);
        QFETCH(bool, uploaded);
        Fixture f;
        CameraView camera;
        // The upload answers with a bare path as plain text, not with the JSON envelope of the
        // other requests. An empty body counts as a failure although the status is 200.
        m_server.on(QStringLiteral("POST"), QStringLiteral("/museum/api/museum/addCommunityImage/path"),
                    FakeAppServer::raw(uploaded ? "upload/me.png" : "", 200, "text/plain"));
        // The file is removed when this object is destroyed, so it has to live until the upload
        // has read it. The pattern in the name is replaced by unique characters and the .png
        // ending stays.
        QTemporaryFile picture(QDir::tempPath() + QStringLiteral("/avatarXXXXXX.png"));
        QVERIFY(picture.open());
        picture.write("\x89PNG\r\n\x1a\n");
        // The upload opens the file by its name. Bytes still held in this object's buffer would
        // not be seen there.
        picture.flush();
        if (editing)
            f.logIn(5, QStringLiteral("upload/old.png"));
        XtglPanel panel;
        if (editing) {
            panel.openEditUser();
            // Until a new picture is uploaded the edit form shows the stored portrait, with the
            // base URL in front.
            QCOMPARE(panel.headImg4(), IM::self()->resourceBaseUrl() + QStringLiteral("upload/old.png"));
        }
        panel.openHeadSet();
        panel.setFile();
        QCOMPARE(f.device.photos->libraryOpens, 1);
        // Plays the visitor choosing a picture: setFile() only opened the library, and the upload
        // begins with this call.
        f.device.photos->complete(picture.fileName());
        QVERIFY(waitForRequests(1));
        // The end of the loading state marks the answer as handled, for success and failure alike.
        // The arrival of the request would be too early for the checks below.
        QVERIFY(QTest::qWaitFor([] { return IM::self()->loading().isEmpty(); }));
        const QString local = QUrl::fromLocalFile(picture.fileName()).toString();
        QVERIFY(panel.showHeadSet()); // the chooser stays open
        QCOMPARE(panel.haveHead(), uploaded);
        // Two forms of one picture: headImg keeps the server path for a later request, headImg2
        // and headImg3 show the local file, which needs no download.
        QCOMPARE(panel.headImg(), uploaded ? QStringLiteral("upload/me.png") : QString());
        QCOMPARE(panel.headImg2(), uploaded ? local : QString());
        QCOMPARE(panel.headImg3(), uploaded ? local : QString());
        // Set by an upload during editing only, not by one for the registration form and not by a
        // failed one.
        QCOMPARE(panel.headEdit(), uploaded && editing);
        if (editing)
            QCOMPARE(panel.headImg4(), uploaded ? local : IM::self()->resourceBaseUrl() + QStringLiteral("upload/old.png"));
        QCOMPARE(f.alerts.count(), uploaded ? 0 : 1);
        panel.closeHeadSet();
        QVERIFY(!panel.showHeadSet());
    }

    // --- Profile editing: empty inputs keep the old values.
    void profileMerge_data()
    {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<int>("avatar"); // 0 none, 1 while editing, 2 before the edit view opened
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("sent"); // nickname, mail, mobile, portrait ("-": not sent)

        const QStringList unchanged{"小明", "ming@example.com", "13800138000", "-"};
        // Saving with nothing changed is no error: the request still goes out, with all the old
        // values.
        QTest::newRow("all empty") << "" << "" << "" << 0 << "" << unchanged;
        QTest::newRow("blanks only") << "  " << " " << "\t" << 0 << "" << unchanged;
        QTest::newRow("nickname only") << " 大明 " << "" << "" << 0 << ""
                                       << QStringList{"大明", "ming@example.com", "13800138000", "-"};
        QTest::newRow("all three") << "大明" << "da@ming.cn" << "13900139000" << 0 << ""
                                   << QStringList{"大明", "da@ming.cn", "13900139000", "-"};
        QTest::newRow("new avatar while editing") << "" << "" << "" << 1 << ""
                                                  << QStringList{"小明", "ming@example.com", "13800138000", "upload/me.png"};
        // A picture loaded before the edit view opened does not belong to this edit. Opening the
        // view must discard it, otherwise an earlier avatar would slip into the request.
        QTest::newRow("avatar from before the edit view") << "" << "" << "" << 2 << "" << unchanged;
        // One bad field stops the whole save: the valid nickname of this row is not sent either.
        QTest::newRow("bad mail") << "大明" << "da@ming" << "" << 0 << XtglPanel::MAIL_FORMAT << QStringList{};
        QTest::newRow("bad mobile") << "" << "" << "1390013900" << 0 << XtglPanel::MOBILE_FORMAT << QStringList{};
    }

    void profileMerge()
    {
        QFETCH(QString, nick);
        QFETCH(QString, mail);
        QFETCH(QString, mobile);
        QFETCH(int, avatar);
        QFETCH(QString, refusal);
        QFETCH(QStringList, sent);
        Fixture f;
        m_server.on(QStringLiteral("POST"), updatePath(7), FakeAppServer::ok());
        const std::shared_ptr<UserVO> user = f.logIn(7);
        XtglPanel panel;
        // The same call stands before and after openEditUser(), and this position alone makes the
        // difference between row values 2 and 1.
        if (avatar == 2)
            panel.loadok(QStringLiteral("upload/me.png"), QStringLiteral("file:///tmp/me.png"));
        panel.toggleMenu();
        QVERIFY(panel.showMenu());
        panel.openEditUser();
        QVERIFY(IM::self()->showXtgl_editUserinfo());
        QVERIFY(!panel.showMenu());
        if (avatar == 1)
            panel.loadok(QStringLiteral("upload/me.png"), QStringLiteral("file:///tmp/me.png"));
        panel.setEdit_nick_ti(nick);
        panel.setEdit_mail_ti(mail);
        panel.setEdit_mobile_ti(mobile);
        panel.editUserInfo();
        if (!refusal.isEmpty()) {
            QCOMPARE(f.alerts.texts(), QStringList{refusal});
            QCOMPARE(f.regEvents, 0);
            QVERIFY(IM::self()->showXtgl_editUserinfo());
            QVERIFY(idle(f));
            QVERIFY(accountRequests().isEmpty());
            return;
        }
        QVERIFY(waitForRequests(1));
        // The alert is the sign that the answer has been handled. The user record is checked after
        // it, because it changes with the answer and not with the request.
        QVERIFY(QTest::qWaitFor([&] { return f.alerts.count() == 1; }));
        const FakeAppServer::Request request = accountRequests().first();
        QCOMPARE(request.method, QStringLiteral("POST"));
        // The nickname is URI-encoded in the request but kept plain in the record and in the
        // store.
        QCOMPARE(request.var("nickname"), zv::UriCodec::encodeURI(sent[0]));
        QCOMPARE(request.var("mail"), sent[1]);
        QCOMPARE(request.var("mobile"), sent[2]);
        QCOMPARE(request.has("portrait"), sent[3] != "-");
        if (sent[3] != "-")
            QCOMPARE(request.var("portrait"), sent[3]);
        QVERIFY(!request.has("pwd"));
        // Copied into the same user record, stored again, the form closed.
        QCOMPARE(IM::self()->userVO(), user);
        QCOMPARE(user->nickname(), sent[0]);
        QCOMPARE(user->mail(), sent[1]);
        QCOMPARE(user->mobile(), sent[2]);
        // logIn(7) sets no portrait, so an unsent avatar leaves the field empty.
        QCOMPARE(user->portrait(), sent[3] == "-" ? QString() : sent[3]);
        QCOMPARE(user->pwd(), kSecretDigest);
        QCOMPARE(f.storedUser().value("nickname").toString(), sent[0]);
        // The record is saved once and the credential store is left alone, because a profile
        // change does not touch the digest.
        QCOMPARE(f.memoryStore()->writes, 1);
        QCOMPARE(f.device.credentials->writes, 0);
        QCOMPARE(f.alerts.texts(), QStringList{XtglPanel::SAVE_OK});
        QVERIFY(!IM::self()->showXtgl_editUserinfo());
        if (sent[3] != "-")
            QCOMPARE(panel.headImg1(), IM::self()->resourceBaseUrl() + sent[3]);
    }

    // The new values are applied only after the server has accepted them. After a refusal the
    // record still says 小明, nothing is stored and the form stays open for another try.
    void profileUpdateRefused()
    {
        Fixture f;
        m_server.on(QStringLiteral("POST"), updatePath(7), FakeAppServer::fail(QStringLiteral("昵称已存在")));
        const std::shared_ptr<UserVO> user = f.logIn(7);
        XtglPanel panel;
        panel.openEditUser();
        panel.setEdit_nick_ti(QStringLiteral("大明"));
        panel.editUserInfo();
        QVERIFY(QTest::qWaitFor([&] { return f.alerts.count() == 1; }));
        QCOMPARE(f.alerts.last(), QStringLiteral("昵称已存在"));
        QCOMPARE(user->nickname(), QStringLiteral("小明"));
        QCOMPARE(f.memoryStore()->writes, 0);
        QVERIFY(IM::self()->showXtgl_editUserinfo());
    }

    // --- Password change: each step, and the inputs emptied on every hide.
    void passwordSteps_data()
    {
        QTest::addColumn<QString>("oldPsw");
        QTest::addColumn<QString>("newPsw");
        QTest::addColumn<QString>("retype");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("old empty") << " " << "n3w-pass" << "n3w-pass" << XtglPanel::OLD_PSW_EMPTY << true;
        // Differs from the right password in the case of one letter, so the comparison has to be
        // exact.
        QTest::newRow("old wrong") << "secreT" << "n3w-pass" << "n3w-pass" << XtglPanel::OLD_PSW_WRONG << false;
        QTest::newRow("new empty") << "secret" << "" << "n3w-pass" << XtglPanel::NEW_PSW_EMPTY << true;
        // An empty repetition is handled as a mismatch and not as a missing input, so here the
        // form closes.
        QTest::newRow("retype empty") << "secret" << "n3w-pass" << "" << XtglPanel::PSW_MISMATCH << false;
        QTest::newRow("retype differs") << "secret" << "n3w-pass" << "n3w-Pass" << XtglPanel::PSW_MISMATCH << false;
        QTest::newRow("accepted, blanks trimmed") << " secret " << "n3w-pass " << " n3w-pass" << "" << false;
    }

    void passwordSteps()
    {
        QFETCH(QString, oldPsw);
        QFETCH(QString, newPsw);
        QFETCH(QString, retype);
        QFETCH(QString, refusal);
        QFETCH(bool, staysOpen);
        Fixture f;
        m_server.on(QStringLiteral("POST"), changePwdPath(7), FakeAppServer::ok());
        const std::shared_ptr<UserVO> user = f.logIn(7);
        XtglPanel panel;
        panel.openChangePsw();
        panel.setOld_psw_ti(oldPsw);
        panel.setNew_psw_ti(newPsw);
        panel.setRetype_ti(retype);
        panel.changePsw();
        // Checked right after the call: an accepted change also closes the form at once, before
        // the server has answered.
        QCOMPARE(panel.showChangePsw(), staysOpen);
        // All three inputs must be empty. In the rows that stay open some are filled, so the value
        // is false there even though one input is blank.
        const bool emptied = panel.old_psw_ti().isEmpty() && panel.new_psw_ti().isEmpty() && panel.retype_ti().isEmpty();
        QCOMPARE(emptied, !staysOpen);
        if (!refusal.isEmpty()) {
            QCOMPARE(f.alerts.texts(), QStringList{refusal});
            // The old password is compared with the digest in the user record, so a wrong one is
            // refused without asking the server.
            QVERIFY(idle(f));
            QVERIFY(accountRequests().isEmpty());
            QCOMPARE(user->pwd(), kSecretDigest);
            return;
        }
        QVERIFY(waitForRequests(1));
        const FakeAppServer::Request request = accountRequests().first();
        QCOMPARE(request.method, QStringLiteral("POST"));
        QCOMPARE(request.var("srcPwd"), kSecretDigest);
        QCOMPARE(request.var("newPwd"), kNewDigest);
        // The record takes the new digest only with the server's answer. Until then it still holds
        // the old one.
        QVERIFY(QTest::qWaitFor([&] { return user->pwd() == kNewDigest; }));
        QCOMPARE(f.device.credentials->secret, kNewDigest);
        QCOMPARE(f.device.credentials->writes, 1);
        // The user record is written again along with the digest, though the digest itself must
        // not appear in it.
        QCOMPARE(f.memoryStore()->writes, 1);
        QVERIFY(!f.store->value("user").toString().contains(kNewDigest));
        QCOMPARE(f.alerts.count(), 0);
    }

    // Covers the two ways of hiding the form that do not go through changePsw(). Passwords left in
    // the inputs would show up for whoever opens the form next.
    void passwordInputsEmptiedOnEveryHide()
    {
        Fixture f;
        f.logIn(7);
        XtglPanel panel;
        auto fill = [&] {
            panel.openChangePsw();
            panel.setOld_psw_ti("a");
            panel.setNew_psw_ti("b");
            panel.setRetype_ti("c");
        };
        auto emptied = [&] {
            return !panel.showChangePsw() && panel.old_psw_ti().isEmpty() && panel.new_psw_ti().isEmpty()
                && panel.retype_ti().isEmpty();
        };
        fill();
        panel.closeChangePsw(); // the close area
        QVERIFY(emptied());
        fill();
        // Comes last because it ends the login. The form has to be filled again first, as the
        // close before it already emptied the inputs.
        panel.exitHandler(); // logout
        QVERIFY(emptied());
        QVERIFY(idle(f));
        QVERIFY(accountRequests().isEmpty());
    }

    // Here the local checks pass and the refusal comes from the server. The old digest must
    // survive in the record and in the credential store, or the next change would start from a
    // password the server does not know.
    void passwordChangeRefused()
    {
        Fixture f;
        m_server.on(QStringLiteral("POST"), changePwdPath(7), FakeAppServer::fail(QStringLiteral("原密码错误！")));
        const std::shared_ptr<UserVO> user = f.logIn(7);
        XtglPanel panel;
        panel.openChangePsw();
        panel.setOld_psw_ti("secret");
        panel.setNew_psw_ti("n3w-pass");
        panel.setRetype_ti("n3w-pass");
        panel.changePsw();
        QVERIFY(QTest::qWaitFor([&] { return f.alerts.count() == 1; }));
        QCOMPARE(user->pwd(), kSecretDigest);
        QCOMPARE(f.device.credentials->writes, 0);
        QCOMPARE(f.memoryStore()->writes, 0);
    }

    // --- Answers that come after the user changed are ignored.
    void staleAnswers_data()
    {
        QTest::addColumn<bool>("passwordChange");
        QTest::addColumn<bool>("anotherLogin");
        QTest::newRow("profile, after logout") << false << false;
        QTest::newRow("profile, after another login") << false << true;
        QTest::newRow("password, after logout") << true << false;
        QTest::newRow("password, after another login") << true << true;
    }

    // The request leaves for user 7 and its successful answer arrives when that user is gone.
    // Handlers must compare the user they were sent for with the current one before they write
    // anything.
    void staleAnswers()
    {
        QFETCH(bool, passwordChange);
        QFETCH(bool, anotherLogin);
        Fixture f;
        m_server.on(QStringLiteral("POST"), updatePath(7), FakeAppServer::ok());
        m_server.on(QStringLiteral("POST"), changePwdPath(7), FakeAppServer::ok());
        f.logIn(7);
        XtglPanel panel;
        if (passwordChange) {
            panel.openChangePsw();
            panel.setOld_psw_ti("secret");
            panel.setNew_psw_ti("n3w-pass");
            panel.setRetype_ti("n3w-pass");
            panel.changePsw();
        } else {
            panel.openEditUser();
            panel.setEdit_nick_ti("大明");
            panel.editUserInfo();
        }
        // Before the answer arrives the user changes.
        panel.exitHandler();
        std::shared_ptr<UserVO> other;
        if (anotherLogin)
            other = f.logIn(8);
        // The baseline is taken after the logout and the second login, because both write to the
        // stores themselves. From here on any increase comes from the late answer.
        const int storeWrites = f.memoryStore()->writes;
        const int secretWrites = f.device.credentials->writes;
        const QVariant storedBefore = f.store->value("user");
        // The logout does not call the request back: it still reaches the server, and it is the
        // answer that has to be ignored.
        QVERIFY(waitForRequests(1));
        QVERIFY(idle(f));
        // other is null in the logout rows, so this one line covers both cases: nobody is logged
        // in, or still user 8.
        QCOMPARE(IM::self()->userVO(), other);
        if (other) {
            QCOMPARE(other->nickname(), QStringLiteral("小明"));
            QCOMPARE(other->pwd(), kSecretDigest);
        }
        QCOMPARE(f.memoryStore()->writes, storeWrites);
        QCOMPARE(f.device.credentials->writes, secretWrites);
        QCOMPARE(f.store->value("user"), storedBefore);
        QCOMPARE(f.alerts.count(), 0); // no "saved" for somebody gone
    }

    // --- A credential store that refuses the digest: the user is logged in
    // for this run only, no record is kept, and the visitor is told.
    void digestRefused_data()
    {
        QTest::addColumn<bool>("passwordChange");
        QTest::addColumn<bool>("refused");
        QTest::newRow("login, digest kept") << false << false;
        QTest::newRow("login, digest refused") << false << true;
        QTest::newRow("password, digest kept") << true << false;
        QTest::newRow("password, digest refused") << true << true;
    }
    void digestRefused()
    {
        QFETCH(bool, passwordChange);
        QFETCH(bool, refused);
        Fixture f;
        m_server.on(QStringLiteral("GET"), kLogin, FakeAppServer::ok(userReply(7, "ming")));
        m_server.on(QStringLiteral("POST"), changePwdPath(7), FakeAppServer::ok());
        // A password change finds the user's record stored; a login, none.
        if (passwordChange)
            f.logIn(7);
        // The digest that the action hands to the credential store: the new one after a password
        // change, that of "secret" after a login.
        const QString digest = passwordChange ? kNewDigest : kSecretDigest;
        XtglPanel panel;
        if (passwordChange) {
            panel.openChangePsw();
            panel.setOld_psw_ti("secret");
            panel.setNew_psw_ti("n3w-pass");
            panel.setRetype_ti("n3w-pass");
            // Switched on only now. Set before logIn(), it would already refuse the digest of the
            // set-up and the test would start without a kept login.
            f.device.credentials->refuseWrites = refused;
            panel.changePsw();
        } else {
            panel.setAccount_txt(QStringLiteral("ming"));
            panel.setPsw_txt(QStringLiteral("secret"));
            f.device.credentials->refuseWrites = refused;
            panel.login();
        }
        QVERIFY(waitForRequests(1));
        QVERIFY(idle(f));
        // Logged in for this run all the same.
        const std::shared_ptr<UserVO> user = IM::self()->userVO();
        QVERIFY(user);
        QCOMPARE(user->uid(), 7);
        QCOMPARE(user->pwd(), digest);
        QVERIFY(IM::self()->showXtgl_userinfo());
        // Counts attempts, not successes: a refused write is one as well, and it is not repeated.
        QCOMPARE(f.device.credentials->writes, 1);
        QCOMPARE(f.alerts.texts(), refused ? QStringList{zv::account::NOT_REMEMBERED_TEXT} : QStringList{});
        // For the refused password change this means that the record stored earlier is removed.
        // Kept, it would be paired at the next start with a digest that no longer fits.
        QCOMPARE(f.store->contains("user"), !refused);
        if (!refused) {
            QCOMPARE(f.storedUser().value("uid").toInt(), 7);
            QCOMPARE(f.device.credentials->secret, digest);
        }
        // A profile change does not bring back the record that was not kept.
        m_server.on(QStringLiteral("POST"), updatePath(7), FakeAppServer::ok());
        panel.openEditUser();
        panel.setEdit_nick_ti(QStringLiteral("大明"));
        panel.editUserInfo();
        // The second request is the profile update; the first was the login or the password
        // change.
        QVERIFY(waitForRequests(2));
        QVERIFY(idle(f));
        // The change still takes effect in memory. Refusing the digest limits what is stored, not
        // what the user can do in this run.
        QCOMPARE(user->nickname(), QStringLiteral("大明"));
        QCOMPARE(f.store->contains("user"), !refused);
        // The next start restores exactly what was kept.
        const std::shared_ptr<UserVO> restored = zv::account::restoreUser(1000);
        QCOMPARE(restored != nullptr, !refused);
        if (restored) {
            QCOMPARE(restored->uid(), 7);
            // The nickname is the edited one, so the profile change was stored again in the rows
            // where a record is kept.
            QCOMPARE(restored->nickname(), QStringLiteral("大明"));
            QCOMPARE(restored->pwd(), digest);
        }
    }

    // The record follows the digest only for the user still logged in when
    // the credential store answers.
    void digestAnsweredAfterTheUserChanged_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("anotherLogin");
        QTest::newRow("kept, after logout") << false << false;
        QTest::newRow("refused, after logout") << true << false;
        QTest::newRow("kept, after another login") << false << true;
        QTest::newRow("refused, after another login") << true << true;
    }
    // With the write held back, the login is complete while the credential store has not answered.
    // That opens a gap in which the visitor can log out or another user can log in.
    void digestAnsweredAfterTheUserChanged()
    {
        QFETCH(bool, refused);
        QFETCH(bool, anotherLogin);
        Fixture f;
        m_server.on(QStringLiteral("GET"), kLogin, FakeAppServer::ok(userReply(7, "ming")));
        f.device.credentials->holdWrites = true;
        f.device.credentials->refuseWrites = refused;
        XtglPanel panel;
        panel.setAccount_txt(QStringLiteral("ming"));
        panel.setPsw_txt(QStringLiteral("secret"));
        panel.login();
        QVERIFY(QTest::qWaitFor([] { return IM::self()->userVO() != nullptr; }));
        // The record waits for the digest: the user is logged in, but nothing is stored yet.
        // Storing it earlier would leave a record without a digest if the write failed.
        QVERIFY(!f.store->contains("user"));
        panel.exitHandler();
        if (anotherLogin)
            f.logIn(8);
        const QVariant storedBefore = f.store->value("user");
        // A late success must not store the record of user 7, and a late refusal must not remove
        // the record of user 8 or show the alert to somebody else.
        f.device.credentials->answerWrites();
        QCOMPARE(f.store->value("user"), storedBefore);
        QCOMPARE(f.alerts.count(), 0);
    }

    // --- Logout.
    void logout_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored user") << true;
        QTest::newRow("nothing stored") << false;
    }

    void logout()
    {
        QFETCH(bool, stored);
        Fixture f;
        f.logIn(7, QStringLiteral("upload/face.png"));
        if (!stored) {
            f.store->remove("user");
            // Removing the record counts as a write, so the counter is set back before the tested
            // logout.
            f.memoryStore()->writes = 0;
        }
        XtglPanel panel;
        QVERIFY(IM::self()->showXtgl_userinfo());
        QVERIFY(!panel.showLogin());
        QVERIFY(!panel.headImg1().isEmpty());
        // Opens the layers of the user centre one after another, so the checks below prove that
        // the logout closes them and not that they were closed all along.
        panel.toggleMenu();
        panel.openEditUser();
        panel.openHeadSet();
        panel.openChangePsw();
        panel.exitHandler();
        QVERIFY(!IM::self()->userVO());
        QVERIFY(!IM::self()->showXtgl_userinfo());
        QVERIFY(!IM::self()->showXtgl_editUserinfo());
        QVERIFY(!panel.showMenu());
        QVERIFY(!panel.showReg());
        QVERIFY(!panel.showHeadSet());
        QVERIFY(!panel.showChangePsw());
        QVERIFY(panel.showLogin());
        QVERIFY(panel.headImg1().isEmpty());
        QVERIFY(!f.store->contains("user"));
        // The record's removal is one write. With nothing stored there is nothing to remove and
        // the store is left alone, while the digest is removed in both rows.
        QCOMPARE(f.memoryStore()->writes, stored ? 1 : 0);
        QVERIFY(!f.device.credentials->hasSecret);
        QCOMPARE(f.device.credentials->removals, 1);
        // Logging out is a local matter: the server is not told.
        QVERIFY(idle(f));
        QVERIFY(accountRequests().isEmpty());
        QCOMPARE(f.alerts.count(), 0);
    }

    // --- A restart restores the user and the digest; the password change
    // then still works.
    void restartRestoresUser()
    {
        m_server.on(QStringLiteral("GET"), kLogin, FakeAppServer::ok(userReply(9, "ming", "%E5%B0%8F%E6%98%8E%3F")));
        m_server.on(QStringLiteral("POST"), changePwdPath(9), FakeAppServer::ok());
        TestPlatform device;
        AppConfig config;
        config.publicHost = zvtest::publicAddress();
        config.inHouseHost = zvtest::inHouseAddress();
        {
            ZodavIzarevOdu app(config, device.platform.get());
            app.preinitializeHandler();
            XtglPanel panel;
            panel.setAccount_txt("ming");
            panel.setPsw_txt("secret");
            panel.login();
            QVERIFY(QTest::qWaitFor([] { return IM::self()->userVO() != nullptr; }));
        }
        QVERIFY(device.storeData->contains("user"));
        // Clears what the process still remembers. The user found after the second start can then
        // come from the device alone.
        zvtest::resetApp();
        QVERIFY(!IM::self()->userVO());

        ZodavIzarevOdu app(config, device.platform.get());
        app.preinitializeHandler();
        // Read without a wait, so the restore has to be finished when preinitializeHandler()
        // returns.
        const std::shared_ptr<UserVO> user = IM::self()->userVO();
        QVERIFY(user);
        QCOMPARE(user->uid(), 9);
        QCOMPARE(user->account(), QStringLiteral("ming"));
        // The escape left over from the login reply comes through storing and restoring unchanged.
        QCOMPARE(user->nickname(), QStringLiteral("小明%3F"));
        QCOMPARE(user->portrait(), QStringLiteral("upload/face.png"));
        QCOMPARE(user->mail(), QStringLiteral("ming@example.com"));
        QCOMPARE(user->mobile(), QStringLiteral("13800138000"));
        // The stored record has no digest, so this value was put back from the credential store.
        QCOMPARE(user->pwd(), kSecretDigest);

        XtglPanel panel;
        QVERIFY(IM::self()->showXtgl_userinfo());
        panel.openChangePsw();
        panel.setOld_psw_ti("secret");
        panel.setNew_psw_ti("n3w-pass");
        panel.setRetype_ti("n3w-pass");
        panel.changePsw();
        QVERIFY(QTest::qWaitFor([&] { return user->pwd() == kNewDigest; }));
        // The old password typed now is checked against the restored digest, and the same digest
        // is sent as srcPwd. A restore without it would make the change impossible.
        QCOMPARE(m_server.requestsTo(changePwdPath(9)).first().var("srcPwd"), kSecretDigest);
        QCOMPARE(device.credentials->secret, kNewDigest);
    }
};

// Generates main() with the application object and the event loop that the waits need. The moc
// output is included after it because a class with Q_OBJECT declared in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(AccountTest)
#include "tst_account.moc"
