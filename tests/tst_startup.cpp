/*
 * Runs the application's start-up object against faked platform services and checks what it leaves
 * behind: the restored user, network identity, wake lock, stage geometry, version prompts and
 * command-line settings. Most tests build a TestPlatform, hand its platform to a ZodavIzarevOdu,
 * call preinitializeHandler and then read the result through IM::self() or the fakes. Version
 * tests follow one path from XML bytes through the reader to an alert and a stored "ver" value,
 * either directly with applyVersionFile or over a local server with startVersionCheck. Since
 * IM::self() is shared by the whole process, the state is reset before each run.
 */
#include "ZodavIzarevOdu.h"
#include "platform/Platform.h"
#include "support/AlertRecorder.h"
#include "support/Doubles.h"
#include "support/FakeAppServer.h"
#include "support/FakeScreenSaver.h"
#include "support/RawHttpServer.h"
#include "support/TestEnvironment.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "tools/VersionFile.h"
#include "vo/UserVO.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Points all hosts at the test addresses, so nothing leaves the machine's own servers. The web
// host carries port 8090, and versionFileFetchedFromTheWebHost has to listen on that same port or
// its fetch finds no server.
AppConfig testConfig()
{
    AppConfig config;
    config.publicHost = zvtest::publicAddress();
    config.inHouseHost = zvtest::inHouseAddress();
    config.webHost = zvtest::publicAddress() + QStringLiteral(":8090");
    return config;
}

// Builds a well-formed version file as UTF-8. The three values go in through one arg() call, so a
// "%1" inside a value is not expanded again. Nothing is escaped: a value holding "<" or "&"
// becomes markup.
QByteArray versionFile(const QString &ver, const QString &url = QStringLiteral("http://museum.example/update"),
                       const QString &des = QStringLiteral("修复问题"))
{
    return QStringLiteral("<?xml version=\"1.0\"?><update><ver>%1</ver><url>%2</url><des>%3</des></update>")
        .arg(ver, url, des)
        .toUtf8();
}

// A version file whose des holds elements nested `levels` deep.
QByteArray nestedVersionFile(int levels)
{
    // The root and des are two levels themselves, so the innermost element sits at levels + 2.
    // With levels = 3 the depth is 5. The rows around VERSION_FILE_MAX_DEPTH count on this offset
    // of two.
    return "<update><ver>9.0</ver><des>" + QByteArray("<a>").repeated(levels) + "x"
           + QByteArray("</a>").repeated(levels) + "</des></update>";
}

// The user record as it lies in the store under "user". It has no password field: the digest comes
// from the credential store, and the tests check how the two are joined.
const QString kStoredUser = QStringLiteral(
    R"({"uid":42,"account":"walker","nickname":"小明","portrait":"upload/a.png","mail":"a@b.cn","mobile":"13800000000"})");

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row, so adding a case mostly means
// adding a row.
class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    // Start-up clears the shots of the last run: in the test's own cache.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each test function and before each row of a table, so a user or an address left
    // in the shared IM instance by one row can't satisfy the checks of the next.
    void init() { zvtest::resetApp(); }

    void preinitialisationRestoresUserAndDigest()
    {
        // The device is declared before the app, here and in the other tests, because the app
        // receives a bare pointer to its platform. Locals are destroyed in reverse order, so the
        // platform outlives the app.
        TestPlatform device;
        device.storeData->insert("user", kStoredUser);
        device.credentials->hasSecret = true;
        device.credentials->secret = "0c9669ec677a29edba9daea8a68227df";
        device.network->present = true;
        // Address and hardware address differ from the null values that IM holds when no network
        // is present, so the two comparisons below prove that they were copied over.
        device.network->address = {"10.0.0.7", "AA:BB:CC:00:11:22"};
        ZodavIzarevOdu app(testConfig(), device.platform.get());
        app.preinitializeHandler();

        // Everything is in place before any screen exists.
        const auto user = IM::self()->userVO();
        // Stops here when no user was restored; the comparisons below would otherwise dereference
        // a null pointer.
        QVERIFY(user);
        QCOMPARE(user->uid(), 42);
        QCOMPARE(user->account(), QString("walker"));
        QCOMPARE(user->nickname(), QString("小明"));
        QCOMPARE(user->portrait(), QString("upload/a.png"));
        QCOMPARE(user->mail(), QString("a@b.cn"));
        QCOMPARE(user->mobile(), QString("13800000000"));
        // The digest must arrive in pwd exactly as the credential store gave it, with no second
        // hashing.
        QCOMPARE(user->pwd(), QString("0c9669ec677a29edba9daea8a68227df"));
        QCOMPARE(IM::self()->host_ip(), QString("10.0.0.7"));
        QCOMPARE(IM::self()->host_mac(), QString("AA:BB:CC:00:11:22"));
        // Start-up asks for the wake lock once, turns hardware video surfaces off and opens the
        // shared store, all within preinitializeHandler.
        QCOMPARE(device.wakeLock->calls, 1);
        QVERIFY(!device.video->hardwareSurfacesEnabled());
        QVERIFY(IM::self()->so());
    }

    void userWithoutDigestAndNoUser()
    {
        {
            TestPlatform device;
            device.storeData->insert("user", kStoredUser);
            ZodavIzarevOdu app(testConfig(), device.platform.get());
            app.preinitializeHandler();
            // The credential store answers that it holds no digest: the
            // record logs nobody in, since such a user could never change
            // the password.
            QVERIFY(!IM::self()->userVO());
        }
        // The first app is gone with its block, but IM is not. Without this reset the second half
        // could see the state of the first rather than that of an empty device.
        zvtest::resetApp();
        TestPlatform device;
        ZodavIzarevOdu app(testConfig(), device.platform.get());
        app.preinitializeHandler();
        QVERIFY(!IM::self()->userVO());
        QVERIFY(IM::self()->host_mac().isNull());
        QVERIFY(IM::self()->host_ip().isNull());
    }

    // The camera shots that an earlier run left behind go at the next start;
    // nothing else in the cache folder does.
    void leftoverShotsGoAtStart()
    {
        // Two paths from the same generator the camera uses, so the test follows the naming
        // pattern without spelling it out. The folder of the first one tells where the cache lies.
        const QStringList shots{zv::captures::newFile(), zv::captures::newFile()};
        const QDir cache = QFileInfo(shots.first()).absoluteDir();
        QTemporaryDir elsewhere;
        // Files that must survive, each for its own reason: two lie in the cache folder under
        // names that are not the generator's, and the third has a shot's name but lies in another
        // folder. Clean-up therefore has to match both folder and name.
        const QStringList others{cache.filePath("photo-1.jpg"), cache.filePath("notes.jpg"),
                                 elsewhere.filePath(QFileInfo(shots.first()).fileName())};
        for (const QString &file : shots + others) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("jpeg");
        }
        TestPlatform device;
        ZodavIzarevOdu app(testConfig(), device.platform.get());
        app.preinitializeHandler();
        for (const QString &file : shots)
            QVERIFY2(!QFile::exists(file), qPrintable(file));
        for (const QString &file : others) {
            QVERIFY2(QFile::exists(file), qPrintable(file));
            // The cache folder outlasts this test, so its two survivors are removed by hand. The
            // third would also go with its temporary directory.
            QFile::remove(file);
        }
    }

    // A keyring that never answers cannot hold the start up for long.
    void lockedKeyringStartsAllTheSame()
    {
        TestPlatform device;
        device.storeData->insert("user", kStoredUser);
        // The store accepts the request and gives no answer, which makes start-up run into its own
        // timeout. This differs from the store answering that it has no digest.
        device.credentials->hang = true;
        ZodavIzarevOdu app(testConfig(), device.platform.get());
        QElapsedTimer clock;
        clock.start();
        app.preinitializeHandler();
        // The two seconds on top of the timeout leave room for the rest of start-up and for a slow
        // machine. The check is an upper bound only, not a measure of the timeout.
        QVERIFY(clock.elapsed() < ZodavIzarevOdu::CREDENTIAL_TIMEOUT_MS + 2000);
        // Silence doesn't log the visitor out: the record is restored with an empty pwd. Compare
        // userWithoutDigestAndNoUser, where a definite "no digest" leaves no user at all.
        QVERIFY(IM::self()->userVO());
        QCOMPARE(IM::self()->userVO()->pwd(), QString());
    }

    // The screen saver's inhibit never holds the start up: the cookie is
    // kept when the answer comes, and released when the lock goes.
    void wakeLockDoesNotWait_data()
    {
        // The columns cross the kind of answer with its moment. "kept" is the cookie expected
        // while the lock lives, and is compared only in rows with answerBeforeDrop. "released"
        // lists the cookies handed back in the end: a grant of 77 must give {77} even when it
        // arrives after the lock has gone, while a refusal or silence gives an empty list.
        QTest::addColumn<QString>("answer"); // "grant", "refuse" or "never"
        QTest::addColumn<bool>("answerBeforeDrop");
        QTest::addColumn<uint>("kept");
        QTest::addColumn<QList<uint>>("released");
        QTest::newRow("granted, released with the lock") << "grant" << true << 77u << QList<uint>{77};
        QTest::newRow("granted after the lock went") << "grant" << false << 0u << QList<uint>{77};
        QTest::newRow("refused") << "refuse" << true << 0u << QList<uint>{};
        QTest::newRow("never answered") << "never" << false << 0u << QList<uint>{};
    }
    void wakeLockDoesNotWait()
    {
        QFETCH(QString, answer);
        QFETCH(bool, answerBeforeDrop);
        QFETCH(uint, kept);
        QFETCH(QList<uint>, released);
        // The fake registers on the session bus. Where there is none, as on a bare build machine,
        // the test is skipped rather than failed.
        FakeScreenSaver saver;
        if (!saver.registered())
            QSKIP("no session bus");
        TestPlatform device;
        // Replaces the counting fake with the real lock. The platform owns it from the reset on;
        // the bare pointer is kept just to read the cookie and must not be used once the
        // platform's lock is reset below.
        auto *lock = new SystemWakeLock;
        device.platform->wakeLock.reset(lock);
        ZodavIzarevOdu app(testConfig(), device.platform.get());
        QElapsedTimer clock;
        clock.start();
        app.preinitializeHandler();
        QVERIFY(clock.elapsed() < 5000);
        // The request reaches the screen saver only once start-up has returned.
        QTRY_COMPARE(saver.waiting(), 1);
        // The request is waiting but unanswered, so no cookie may be held yet; 0 stands for none.
        QCOMPARE(lock->cookie(), 0u);
        // Does nothing for "never", so that row goes through the same steps with the request left
        // open.
        const auto reply = [&] {
            if (answer == "grant")
                saver.grant(77);
            else if (answer == "refuse")
                saver.refuse();
        };
        if (answerBeforeDrop) {
            // The answer travels over the bus, so the cookie is polled while events are processed.
            // This has to happen before the lock is destroyed, as the pointer dangles afterwards.
            reply();
            QTRY_COMPARE(lock->cookie(), kept);
        }
        // Destroys the lock. With a cookie in hand it must release it now; with a request still
        // open, the late grant sent below must be released although the lock object no longer
        // exists.
        device.platform->wakeLock.reset();
        if (!answerBeforeDrop)
            reply();
        QTRY_COMPARE(saver.released(), released);
        // One inhibit over the whole run: neither a refusal nor silence leads to another request.
        QCOMPARE(saver.inhibits(), 1);
    }

    void hardwareAddresses_data()
    {
        // An address of zeros counts as no hardware address whatever separates the digits, and so
        // does an empty string.
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("real");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("loopback zeros") << "00:00:00:00:00:00" << false;
        QTest::newRow("dashes") << "00-00-00-00-00-00" << false;
        QTest::newRow("device") << "52:54:00:12:34:56" << true;
    }
    void hardwareAddresses()
    {
        QFETCH(QString, mac);
        QFETCH(bool, real);
        QCOMPARE(isRealHardwareAddress(mac), real);
    }

    // The stage on windows of several shapes: one scale on both axes, the
    // design 1080 wide, taller than 1920 on a taller window, centred across
    // a wider one.
    void stageGeometry_data()
    {
        // The scale is the smaller of width / 1080 and height / 1920. For 540 x 1170 the width
        // decides: 540 / 1080 = 0.5, and the stage grows to 1170 / 0.5 = 2340 units. For 720 x 960
        // the height decides: 960 / 1920 = 0.5, the stage is 540 pixels wide and x = (720 - 540) /
        // 2 = 90. For 1920 x 1080 the scale is 0.5625, the width 607.5 and x = 656.25.
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("x");
        QTest::newRow("9:16") << QSizeF(540, 960) << 0.5 << 1920.0 << 0.0;
        QTest::newRow("9:16 design size") << QSizeF(1080, 1920) << 1.0 << 1920.0 << 0.0;
        QTest::newRow("9:19.5") << QSizeF(540, 1170) << 0.5 << 2340.0 << 0.0;
        QTest::newRow("9:19.5 large") << QSizeF(1440, 3120) << 4.0 / 3 << 2340.0 << 0.0;
        QTest::newRow("9:20") << QSizeF(720, 1600) << 2.0 / 3 << 2400.0 << 0.0;
        QTest::newRow("3:4") << QSizeF(720, 960) << 0.5 << 1920.0 << 90.0;
        QTest::newRow("landscape 16:9") << QSizeF(1920, 1080) << 0.5625 << 1920.0 << 656.25;
    }
    void stageGeometry()
    {
        QFETCH(QSizeF, window);
        QFETCH(double, scale);
        QFETCH(double, height);
        QFETCH(double, x);
        const auto stage = ZodavIzarevOdu::stageGeometry(window);
        // The result is optional; it must hold a value before the lines below may read through it.
        QVERIFY(stage);
        QCOMPARE(stage->scale, scale);
        QCOMPARE(stage->height, height);
        QCOMPARE(stage->x, x);
        // The stage fits the window and fills it one way at least.
        const QRectF onWindow(stage->x, 0, IM::MAX_WIDTH * stage->scale, stage->height * stage->scale);
        // The window is widened by a billionth of a pixel on each side, since scales such as 4/3
        // and 2/3 are not exact in binary and the product may overshoot by a rounding error.
        QVERIFY(QRectF(QPointF(0, 0), window).adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(onWindow));
        // In each row the stage fills the full height, and any spare room lies left and right in
        // equal parts.
        QCOMPARE(onWindow.height(), window.height());
        QCOMPARE(onWindow.center().x(), window.width() / 2);
    }

    // One side of zero is enough to refuse, and a default QSizeF is -1 x -1, so it falls under the
    // same rule as the negative size.
    void stageGeometryWithoutSize()
    {
        // A minimised window: no geometry, the stage keeps the last one.
        for (const QSizeF &window : {QSizeF(0, 960), QSizeF(540, 0), QSizeF(), QSizeF(-1, -1)})
            QVERIFY(!ZodavIzarevOdu::stageGeometry(window));
    }

    void versionCheck_data()
    {
        // The prompt appears when the file's version differs from both the app's own and the
        // stored one. Versions are compared as text with no ordering, which is why 1.0 prompts on
        // a 2.0 app. A readable version is stored even without a prompt, as the first row shows. A
        // file that is refused or has no version leaves the store as it was: "1.0.1" stays
        // "1.0.1", and an absent value stays absent.
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("stored"); // "-" = none stored
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("up to date") << "1.0.3" << "-" << versionFile("1.0.3") << false << "1.0.3";
        QTest::newRow("new, none stored") << "1.0.2" << "-" << versionFile("1.0.3") << true << "1.0.3";
        QTest::newRow("seen already") << "1.0.2" << "1.0.3" << versionFile("1.0.3") << false << "1.0.3";
        QTest::newRow("newer again") << "1.0.2" << "1.0.3" << versionFile("1.0.4") << true << "1.0.4";
        QTest::newRow("textual 1.0.10 vs 1.0.1") << "1.0.1" << "-" << versionFile("1.0.10") << true << "1.0.10";
        QTest::newRow("older file prompts") << "2.0" << "-" << versionFile("1.0") << true << "1.0";
        QTest::newRow("not well formed") << "1.0.2" << "1.0.1" << QByteArray("<update><ver>1.0.3</ver>") << false << "1.0.1";
        QTest::newRow("empty ver") << "1.0.2" << "1.0.1" << versionFile("") << false << "1.0.1";
        QTest::newRow("no ver at all") << "1.0.2" << "-" << QByteArray("<update><url>x</url></update>") << false << "-";
        QTest::newRow("hostile nesting") << "1.0.2" << "1.0.1" << nestedVersionFile(100000) << false << "1.0.1";
        QTest::newRow("over 64 KB") << "1.0.2" << "1.0.1"
                                    << versionFile("1.0.3", "http://museum.example/update", QString(70000, 'x')) << false
                                    << "1.0.1";
    }
    void versionCheck()
    {
        QFETCH(QString, own);
        QFETCH(QString, stored);
        QFETCH(QByteArray, file);
        QFETCH(bool, prompt);
        QFETCH(QString, storedAfter);
        TestPlatform device;
        device.platform->appVersion = own;
        // With "-" the key is left out altogether, which is not the same as storing an empty
        // string.
        if (stored != "-")
            device.storeData->insert("ver", stored);
        ZodavIzarevOdu app(testConfig(), device.platform.get());
        app.preinitializeHandler();
        // Has to exist before the file is applied, so that an alert raised during the call is
        // counted.
        AlertRecorder recorder;
        app.applyVersionFile(file);
        QCOMPARE(recorder.count(), prompt ? 1 : 0);
        if (prompt) {
            // The description from the file is appended to the fixed heading, so this text also
            // shows that des came through the UTF-8 bytes intact.
            QCOMPARE(recorder.shown()[0].text, QString("有新版本了！\n更新说明：修复问题"));
            QCOMPARE(recorder.shown()[0].kind, 1);
            QCOMPARE(recorder.shown()[0].align, QString("left"));
        }
        // Presence is checked apart from the value, because value() on a missing key would read as
        // an empty string and hide the difference.
        QCOMPARE(device.storeData->contains("ver"), storedAfter != "-");
        if (storedAfter != "-")
            QCOMPARE(device.storeData->value("ver").toString(), storedAfter);
    }

    void versionFileFields_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("ver");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("des");
        // White space surrounds both ver and url here, including a line break, so the rows that
        // share this head check the trimming. The des keeps its spaces and line breaks.
        const QByteArray head = "<?xml version=\"1.0\"?><update><ver> 2.0\n</ver><url> http://m.example/a </url>";
        QTest::newRow("ver and url trimmed, des as it is")
            << head + "<des> 修复\n问题 </des></update>" << true << "2.0" << "http://m.example/a" << " 修复\n问题 ";
        QTest::newRow("nested text, entities and CDATA")
            << head + "<des>a<b>b<c>c</c></b>&amp;<![CDATA[<d>]]><!--x--></des></update>" << true << "2.0"
            << "http://m.example/a" << "abc&<d>";
        // The blank ver trims to nothing and is passed over, so 3 wins and 4 is ignored. For des
        // the first one already has text.
        QTest::newRow("first non-empty of each")
            << QByteArray("<u><ver> </ver><ver>3</ver><ver>4</ver><des>one</des><des>two</des></u>") << true << "3" << ""
            << "one";
        // The 5 comes first in the file but sits inside another element; a reader that searched at
        // any depth would return it in place of 6.
        QTest::newRow("only the root's children")
            << QByteArray("<u><x><ver>5</ver></x><ver>6</ver></u>") << true << "6" << "" << "";
        // With two levels for the root and des, MAX_DEPTH - 2 puts the innermost element exactly
        // at the bound, which is still read. The next row adds one level and is refused whole,
        // with no partial fields.
        QTest::newRow("nesting at the bound") << nestedVersionFile(zv::VERSION_FILE_MAX_DEPTH - 2) << true << "9.0" << ""
                                              << "x";
        QTest::newRow("nesting past the bound") << nestedVersionFile(zv::VERSION_FILE_MAX_DEPTH - 1) << false << "" << ""
                                                << "";
        // Also some 700,000 bytes long, so it breaks the size bound as well as the depth bound.
        QTest::newRow("hostile nesting") << nestedVersionFile(100000) << false << "" << "" << "";
        // The skeleton is 30 bytes long. Filling des with MAX_BYTES - 30 letters makes the file
        // exactly MAX_BYTES long, hence the 30 in the expected text. Changing the skeleton means
        // changing that number too.
        QByteArray atLimit = "<u><ver>7</ver><des></des></u>";
        atLimit.insert(atLimit.indexOf("</des>"), QByteArray(zv::VERSION_FILE_MAX_BYTES - atLimit.size(), 'y'));
        QTest::newRow("64 KB") << atLimit << true << "7" << "" << QString(zv::VERSION_FILE_MAX_BYTES - 30, 'y');
        QByteArray overLimit = atLimit;
        // One more byte in the copy is enough for refusal, so the two rows pin the bound from both
        // sides.
        overLimit.insert(overLimit.indexOf("</des>"), 'y');
        QTest::newRow("64 KB and one byte") << overLimit << false << "" << "" << "";
        QTest::newRow("not well formed") << QByteArray("<u><ver>1</ver>") << false << "" << "" << "";
    }
    void versionFileFields()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, offered);
        // This goes straight to the reader, with no app or store involved, so a failure here
        // points at the parsing and not at the prompt logic.
        const std::optional<zv::VersionFile> read = zv::readVersionFile(file);
        QCOMPARE(read.has_value(), offered);
        if (!read)
            return;
        // QTEST compares with the column of that name in the current row. Refused rows have
        // returned already, so their empty columns are mere fillers.
        QTEST(read->ver, "ver");
        QTEST(read->url, "url");
        QTEST(read->des, "des");
    }

    // Offered once per version, whatever the visitor chose.
    void promptOnlyOncePerVersion()
    {
        // Lives outside the loop, so the stored version carries over from the first start to the
        // second, as it would on a real device. The app and the IM state are new in each round.
        TestPlatform device;
        for (int start = 0; start < 2; ++start) {
            zvtest::resetApp();
            ZodavIzarevOdu app(testConfig(), device.platform.get());
            app.preinitializeHandler();
            AlertRecorder recorder;
            app.applyVersionFile(versionFile("9.9.9"));
            // Round 0 prompts and stores 9.9.9; round 1 finds it stored and stays silent, though
            // the visitor cancelled the first time.
            QCOMPARE(recorder.count(), start == 0 ? 1 : 0);
            if (recorder.count())
                recorder.shown()[0].alert->cancel();
        }
    }

    void confirmOpensOnlyWebAddresses_data()
    {
        // The address comes from a downloaded file, so it is checked by scheme before it reaches
        // the system: http and https are opened, the other rows are not.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://museum.example/app" << true;
        QTest::newRow("https") << "https://museum.example/app" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("other app") << "market://details" << false;
        QTest::newRow("empty") << "" << false;
    }
    void confirmOpensOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        TestPlatform device;
        ZodavIzarevOdu app(testConfig(), device.platform.get());
        app.preinitializeHandler();
        AlertRecorder recorder;
        app.applyVersionFile(versionFile("5.0", url));
        // The prompt comes up in each row, even with an empty address. The filter acts at the
        // moment of confirming, not when the alert is built.
        QCOMPARE(recorder.count(), 1);
        recorder.shown()[0].alert->confirm();
        QCOMPARE(device.urls->opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(device.urls->opened[0], QUrl(url));
    }

    void versionFileFetchedFromTheWebHost()
    {
        FakeAppServer web;
        // Port 8090 has to be free on this address, as it is the one written into testConfig.
        QVERIFY(web.listen(zvtest::publicAddress(), 8090));
        web.on("GET", ZodavIzarevOdu::VERSION_PATH, FakeAppServer::raw(versionFile("7.0"), 200, "application/xml"));
        TestPlatform device;
        ZodavIzarevOdu app(testConfig(), device.platform.get());
        app.preinitializeHandler();
        AlertRecorder recorder;
        // Set up before the check starts, so the finishing signal can't slip by unseen. The signal
        // also comes after a failed check, as the second half relies on.
        QSignalSpy done(&app, &ZodavIzarevOdu::versionCheckFinished);
        app.startVersionCheck();
        QVERIFY(done.wait(5000));
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(device.storeData->value("ver").toString(), QString("7.0"));

        // A failed fetch or an error status stores nothing and shows nothing.
        web.on("GET", ZodavIzarevOdu::VERSION_PATH, FakeAppServer::raw(versionFile("8.0"), 500, "application/xml"));
        recorder.clear();
        app.startVersionCheck();
        QVERIFY(done.wait(5000));
        QCOMPARE(recorder.count(), 0);
        QCOMPARE(device.storeData->value("ver").toString(), QString("7.0"));
    }

    // A version file past its bound is not loaded whole: the check ends as
    // soon as the bound is passed, even while the body never ends.
    void oversizedVersionFileEndsTheCheck_data()
    {
        // Two ways to pass the bound. The first row gives no length and sends MAX_BYTES letters
        // plus the tags around them, so the count of received bytes must stop it. The second
        // announces MAX_BYTES + 1 but sends a short file, so only the announced length can stop
        // it.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        const QByteArray status = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n";
        QTest::newRow("no length, more bytes than the bound")
            << status << versionFile("9.0", "http://museum.example/update", QString(zv::VERSION_FILE_MAX_BYTES, 'x'));
        QTest::newRow("announced length past the bound")
            << status + "Content-Length: " + QByteArray::number(zv::VERSION_FILE_MAX_BYTES + 1) + "\r\n"
            << versionFile("9.0");
    }
    void oversizedVersionFileEndsTheCheck()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        RawHttpServer web;
        QVERIFY(web.listen(zvtest::publicAddress()));
        web.answer(head, body);
        AppConfig config = testConfig();
        // The port is asked for once the server listens, then built into the web host in place of
        // the 8090 of testConfig.
        config.webHost = zvtest::publicAddress() + QStringLiteral(":%1").arg(web.port());
        TestPlatform device;
        ZodavIzarevOdu app(config, device.platform.get());
        app.preinitializeHandler();
        AlertRecorder recorder;
        QSignalSpy done(&app, &ZodavIzarevOdu::versionCheckFinished);
        app.startVersionCheck();
        // The signal must come although the reply itself never completes; a check that waited for
        // the end of the body would run out of time here.
        QVERIFY(done.wait(10000));
        // A reply cut off at the bound is not fetched again, and it neither prompts nor stores a
        // version.
        QCOMPARE(web.requests(), 1);
        QCOMPARE(recorder.count(), 0);
        QVERIFY(!device.storeData->contains("ver"));
    }

    void commandLineHosts_data()
    {
        // The first argument is the program name and is not parsed as an option. A port is
        // accepted for the web host but refused for the public host, and neither takes a path or a
        // user part.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("web");
        QTest::newRow("defaults") << QStringList{"app"} << true << "127.0.0.1:8090";
        QTest::newRow("overrides") << QStringList{"app", "--public-host", "10.1.1.1", "--web-host", "museum.example"}
                                   << true << "museum.example";
        QTest::newRow("web port") << QStringList{"app", "--web-host", "10.0.0.1:8080"} << true << "10.0.0.1:8080";
        QTest::newRow("path in host") << QStringList{"app", "--web-host", "evil.example/x"} << false << "";
        QTest::newRow("user in host") << QStringList{"app", "--public-host", "a@b"} << false << "";
        QTest::newRow("port on app host") << QStringList{"app", "--public-host", "h:99"} << false << "";
        QTest::newRow("unknown option") << QStringList{"app", "--nope"} << false << "";
    }
    void commandLineHosts()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        QFETCH(QString, web);
        AppConfig config;
        QString error;
        // A refusal must come with a message; the web column is left empty in those rows and not
        // compared.
        QCOMPARE(AppConfig::fromArguments(args, &config, &error), ok);
        if (ok)
            QCOMPARE(config.webHost, web);
        else
            QVERIFY(!error.isEmpty());
    }

    void commandLinePositioningPort_data()
    {
        // Accepted ports run from 1 to 65535. The value 126647 is 65536 + 61111: cut to 16 bits it
        // would turn into the valid default port, so the range has to be checked before the number
        // is narrowed. The port of 0 in refused rows is a filler and is not compared.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("port");
        QTest::newRow("default") << QStringList{"app"} << true << 61111;
        QTest::newRow("own port") << QStringList{"app", "--positioning-port", "62011"} << true << 62011;
        QTest::newRow("lowest") << QStringList{"app", "--positioning-port", "1"} << true << 1;
        QTest::newRow("highest") << QStringList{"app", "--positioning-port", "65535"} << true << 65535;
        QTest::newRow("zero") << QStringList{"app", "--positioning-port", "0"} << false << 0;
        QTest::newRow("past the top") << QStringList{"app", "--positioning-port", "65536"} << false << 0;
        QTest::newRow("wraps to a port") << QStringList{"app", "--positioning-port", "126647"} << false << 0;
        QTest::newRow("negative") << QStringList{"app", "--positioning-port", "-1"} << false << 0;
        QTest::newRow("not a number") << QStringList{"app", "--positioning-port", "udp"} << false << 0;
        QTest::newRow("empty") << QStringList{"app", "--positioning-port", ""} << false << 0;
        QTest::newRow("missing value") << QStringList{"app", "--positioning-port"} << false << 0;
    }
    void commandLinePositioningPort()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        QFETCH(int, port);
        AppConfig config;
        // A value unlike the default, so the check after a refusal can tell an untouched
        // configuration from one that was reset.
        config.publicHost = QStringLiteral("kept.example");
        QString error;
        QCOMPARE(AppConfig::fromArguments(args, &config, &error), ok);
        if (ok) {
            QCOMPARE(int(config.positioningPort), port);
        } else {
            QVERIFY(!error.isEmpty());
            // A refused command line leaves the configuration as it was.
            QCOMPARE(config.publicHost, QStringLiteral("kept.example"));
            // The default port, set when the configuration was constructed, must still be there
            // after the refusal.
            QCOMPARE(int(config.positioningPort), 61111);
        }
    }
};

// Supplies main() with an application object, which the tests waiting for signals and timers need.
// As the class with Q_OBJECT is defined in this source file, its generated moc code is included
// below.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
