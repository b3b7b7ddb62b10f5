/*
 * Runs the sample server as a child process on a temporary data directory and checks its HTTP
 * replies, its database and its upload folder. Small builders make request bytes, a Client sends
 * them and cuts the incoming stream into replies, and helpers such as get, post, login and upload
 * wrap one exchange on one connection. The tests share a single server and its stored data, so
 * they use account names of their own and mostly compare against counts taken beforehand. Some of
 * them read or write the SQLite file directly to see what was really stored. The last one kills
 * the process and starts it again on the same directory.
 */
#include "api/LoginThrottle.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// Attacks the built sample server from outside, over raw sockets, on this
// test program's own loopback addresses.
namespace {

// Not among the arguments of startServer, so it has to agree with the port that the server listens
// on by itself.
constexpr quint16 kPort = 8080;
// Handed to the server as its idle timeout. The closing tests derive their limits from it: half of
// it is too short for an idle close, several times it is ample.
constexpr int kIdleMs = 1000;
// Handed to the server as the base of its login waits; kept short because failedLoginsAreThrottled
// sits the wait out.
constexpr int kLoginDelayMs = 300;
// The largest form that is read, 65536 bytes. bodiesWithinTheLimitsAreRead sends exactly this
// much, and the size test announces 65537.
constexpr qsizetype kFormLimit = 64 * 1024;
const QByteArray kApp = "/museum/app/museum/";

// A parsed reply. A default one, with status 0 and no body, stands for "no answer" in get and
// post, so a comparison fails there instead of reading an empty optional.
struct Reply
{
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Names compare without regard to case, as HTTP wants, and the first match wins. A missing
    // field and an empty one both give an empty value.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second;
        return QByteArray();
    }
    // A body that is not a JSON object gives an empty object, so code() is then -1 and msg() is
    // empty.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    int code() const { return json().value(QStringLiteral("code")).toInt(-1); }
    // Empty when the reply has no msg, which lets the tests write an accepted request as an
    // expected empty message.
    QString msg() const { return json().value(QStringLiteral("msg")).toString(); }
};

// One raw client connection; replies are parsed as they come.
class Client
{
public:
    // source: the client's own address, so that tests can be several clients.
    explicit Client(const QString &host, const QString &source = QString())
    {
        // The bind has to come before the connect; it fixes the address under which the server
        // sees this client, and the system picks the port.
        if (!source.isEmpty())
            m_socket.bind(QHostAddress(source));
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { read(); });
        // Stays set once the server has closed. Replies that came before the close remain queued
        // and can still be taken.
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { m_closed = true; });
        // Returns at once. Bytes sent before the connection stands are buffered by the socket and
        // go out when it does, so callers may send right away.
        m_socket.connectToHost(host, kPort);
    }

    void send(const QByteArray &bytes) { m_socket.write(bytes); }
    bool closed() const { return m_closed; }
    bool hasReply() const { return !m_replies.isEmpty(); }
    // Interim "100 Continue" replies, counted apart because they do not answer the request.
    int continues() const { return m_continues; }
    // Everything that arrived, untouched by the parsing. The HEAD test needs it, since such a
    // reply announces a body that never comes and so never leaves the buffer.
    const QByteArray &received() const { return m_received; }
    int replyCount() const { return int(m_replies.size()); }
    bool waitConnected() { return m_socket.state() == QAbstractSocket::ConnectedState || m_socket.waitForConnected(5000); }

    // Generous: a login derives a slow key, slower still under the sanitizers.
    std::optional<Reply> next(int timeoutMs = 60000)
    {
        // Ends on a reply or on a close, so a connection dropped without an answer gives nullopt
        // at once and not after the full timeout. The wait runs the event loop, which the socket
        // needs to deliver data. With a timeout of 0 it takes just what is already there.
        if (!QTest::qWaitFor([this] { return hasReply() || m_closed; }, timeoutMs) || m_replies.isEmpty())
            return std::nullopt;
        return m_replies.takeFirst();
    }
    bool waitClosed(int timeoutMs) { return QTest::qWaitFor([this] { return m_closed; }, timeoutMs); }

private:
    // Called for each arriving piece, which may hold part of a reply or several. It cuts off
    // complete replies and leaves the rest in the buffer; an unfinished one is parsed again from
    // its start when more comes.
    void read()
    {
        const QByteArray bytes = m_socket.readAll();
        m_received += bytes;
        m_buffer += bytes;
        while (true) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
            Reply reply;
            // The status is the second word: "HTTP/1.1 404 Not Found" gives 404. A malformed line
            // gives 0, since value() returns an empty entry past the end.
            reply.status = lines.value(0).split(' ').value(1).toInt();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                // Splitting at the line feed leaves a carriage return on the line; trimming takes
                // it off.
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                reply.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
            // Without the header the length is 0, so the reply is taken to have no body. Chunked
            // bodies are not understood here.
            const qsizetype length = reply.header("Content-Length").toLongLong();
            // The 4 is the blank line that ends the head. Until the announced body is complete,
            // nothing is taken from the buffer.
            if (m_buffer.size() < headEnd + 4 + length)
                return;
            reply.body = m_buffer.mid(headEnd + 4, length);
            // Takes off exactly one reply, so that the next one of a pipelined pair starts at the
            // front of the buffer for the next round.
            m_buffer.remove(0, headEnd + 4 + length);
            if (reply.status == 100)
                ++m_continues;
            else
                m_replies.append(reply);
        }
    }

    QTcpSocket m_socket;
    // Bytes received but not yet part of a complete reply.
    QByteArray m_buffer;
    QByteArray m_received;
    QList<Reply> m_replies;
    int m_continues = 0;
    bool m_closed = false;
};

// Serves as a POST body and as a query string alike. Names and values are percent-encoded, so an
// "&", "=" or "%" inside a value cannot split the form: "a&b" goes out as "a%26b".
QByteArray formOf(const QList<QPair<QString, QString>> &fields)
{
    QByteArray out;
    for (const auto &[name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += name.toUtf8().toPercentEncoding() + '=' + value.toUtf8().toPercentEncoding();
    }
    return out;
}

// Each extra header must bring its own line end, because the blank line that closes the head
// follows directly.
QByteArray getRequest(const QByteArray &target, const QByteArray &extraHeaders = QByteArray())
{
    return "GET " + target + " HTTP/1.1\r\nHost: museum\r\n" + extraHeaders + "\r\n";
}

// The length is counted from the bytes of the body, so it is right for binary pictures and for
// UTF-8 text too.
QByteArray postRequest(const QByteArray &target, const QByteArray &body,
                       const QByteArray &type = "application/x-www-form-urlencoded")
{
    return "POST " + target + " HTTP/1.1\r\nHost: museum\r\nContent-Type: " + type
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The 32 lower-case hex digits that stand for a password in requests. The server checks this form;
// fieldsAreChecked sends digests of 31 and 33 digits.
QString digestOf(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The nickname as the app sends it: URI-encoded before the form encoding.
QString uriEncoded(const QString &text)
{
    // Together with formOf the text is encoded twice: "龙" becomes "%E9%BE%99" here, and
    // "%25E9%25BE%2599" in the form. The server's form decoding takes off one layer, so the stored
    // comment text is still encoded once.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

// A plain 64×48 picture in the named format, made whole in memory by Qt's own writer.
QByteArray pictureBytes(const char *format)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor("#3A7D44"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 1×1 GIF: Qt reads GIF but cannot write it.
QByteArray tinyGif()
{
    return QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
}

// The upload request as the app sends it.
QByteArray uploadRequest(const QByteArray &picture)
{
    // The boundary in the body must match the one in the request's Content-Type. The part calls
    // itself a.png and image/png whatever bytes it carries, so a JPEG stored as .jpg shows that
    // the server went by the content.
    const QByteArray body = "--zvBoundary42\r\nContent-Disposition: form-data; name=\"imgfile\"; filename=\"a.png\"\r\n"
                            "Content-Type: image/png\r\n\r\n" + picture + "\r\n--zvBoundary42--\r\n";
    return postRequest("/museum/api/museum/addCommunityImage/path", body, "multipart/form-data; boundary=zvBoundary42");
}

} // namespace

// Qt Test runs the slots in the order of their declaration. Rows written by one test stay for the
// later ones, which matters where a test counts a whole table, such as the study ranking.
class SampleServerTest : public QObject
{
    Q_OBJECT
private:
    // Declared before the process, so it is destroyed after it: the directory is removed only once
    // the server is gone. It also outlives the restart in confirmedWritesSurviveAKill.
    QTemporaryDir m_dataDir;
    QProcess m_server;
    // Last number of the next client address. It only grows, so no address is given out twice in a
    // run, and it must stay below 255.
    int m_nextSource = 20;

    QString host() const { return zvtest::publicAddress(); }

    // A client address of its own: 127.0.N.k of this program's network.
    QString freshSource()
    {
        QString address = zvtest::publicAddress();
        // Keeps the server's own address up to and including its last dot; the counter is then
        // appended.
        address.truncate(address.lastIndexOf(QLatin1Char('.')) + 1);
        return address + QString::number(m_nextSource++);
    }

    // Starts the process and waits until it reports that it is ready. Used for the first start and
    // again after the kill, with the same data directory both times.
    bool startServer()
    {
        // The server's error output goes straight to the test's own; its standard output stays
        // with the process object, where the wait below reads it.
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral(ZV_SAMPLE_SERVER_BIN),
                       {QStringLiteral("--public-address"), zvtest::publicAddress(),
                        QStringLiteral("--inhouse-address"), zvtest::inHouseAddress(),
                        QStringLiteral("--web-address"), zvtest::publicAddress() + QStringLiteral(":8090"),
                        QStringLiteral("--data-dir"), m_dataDir.path(),
                        QStringLiteral("--idle-timeout-ms"), QString::number(kIdleMs),
                        QStringLiteral("--login-delay-ms"), QString::number(kLoginDelayMs)});
        if (!m_server.waitForStarted(5000))
            return false;
        QByteArray out;
        return QTest::qWaitFor([&] {
            // The pieces are collected, because the word may arrive split over two reads.
            out += m_server.readAllStandardOutput();
            return out.contains("ready");
        }, 10000);
    }

    // One request on a connection of its own, which is dropped when the function returns. The
    // source sets the client's address; left empty, the system chooses it.
    std::optional<Reply> exchange(const QByteArray &request, const QString &source = QString())
    {
        Client client(host(), source);
        client.send(request);
        return client.next();
    }

    Reply get(const QByteArray &target, const QString &source = QString())
    {
        return exchange(getRequest(target), source).value_or(Reply());
    }

    Reply post(const QByteArray &target, const QByteArray &form, const QString &source = QString())
    {
        return exchange(postRequest(target, form), source).value_or(Reply());
    }

    // The order counts: confirmedWritesSurviveAKill changes the mobile number by its index, 1.
    static QList<QPair<QString, QString>> profileFields()
    {
        return {{QStringLiteral("mail"), QStringLiteral("friend@museum.example.cn")},
                {QStringLiteral("mobile"), QStringLiteral("13800138000")},
                {QStringLiteral("nickname"), uriEncoded(QStringLiteral("博物馆之友"))}};
    }

    // A complete and valid registration: account and digest first, then the profile fields. Tests
    // change single entries to make it invalid.
    static QList<QPair<QString, QString>> registration(const QString &account, const QString &password)
    {
        return QList<QPair<QString, QString>>{{QStringLiteral("account"), account},
                                              {QStringLiteral("pwd"), digestOf(password)}}
            + profileFields();
    }

    // The new user's id, or 0 when the server refused or did not answer; callers check for a
    // positive id before they use it.
    int registerUser(const QString &account, const QString &password)
    {
        const Reply reply = post(kApp + "accounts/register", formOf(registration(account, password)));
        return reply.code() == 1 ? reply.json().value(QStringLiteral("result")).toObject().value(QStringLiteral("uid")).toInt() : 0;
    }

    // A GET with account and digest in the query. The source matters to the throttle, which counts
    // failures by address as well as by account.
    Reply login(const QString &account, const QString &password, const QString &source = QString())
    {
        return get(kApp + "accounts/login?"
                       + formOf({{QStringLiteral("account"), account}, {QStringLiteral("pwd"), digestOf(password)}}),
                   source);
    }

    Reply upload(const QByteArray &picture) { return exchange(uploadRequest(picture)).value_or(Reply()); }

    // A cheap request to see that the server still works after something it had to refuse.
    bool serverAnswers() { return get(kApp + "systems").code() == 1; }

    QString uploadsDir() const { return QDir(m_dataDir.path()).filePath(QStringLiteral("uploads")); }

    // A direct look into the server's database.
    template<typename F>
    void withDatabase(F f)
    {
        {
            // The inner block ends the life of the handle before removeDatabase, which must not be
            // called while the connection is in use. For the same reason the queries have to be
            // locals of f. A QVERIFY that fails inside f leaves f alone; the test is marked as
            // failed and the caller goes on.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
            db.setDatabaseName(QDir(m_dataDir.path()).filePath(QStringLiteral("museum.sqlite")));
            QVERIFY(db.open());
            f(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dataDir.isValid());
        // If this fails, Qt Test skips the test functions, so none of them has to ask whether the
        // server runs.
        QVERIFY(startServer());
    }

    void cleanupTestCase()
    {
        // The server is asked to end first and killed only after three seconds. The last wait
        // makes sure that it is gone before its data directory is deleted.
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(3000);
    }

    // The bases name the address that was asked, so that a media address
    // made from them reaches a file.
    void systemsGivesAbsoluteBases_data()
    {
        QTest::addColumn<QString>("address");
        // One process serves both addresses, and each must name itself: a visitor on the in-house
        // network may not reach the public one.
        QTest::newRow("public") << zvtest::publicAddress();
        QTest::newRow("in-house") << zvtest::inHouseAddress();
    }
    void systemsGivesAbsoluteBases()
    {
        QFETCH(QString, address);
        Client client(address);
        client.send(getRequest(kApp + "systems"));
        const std::optional<Reply> reply = client.next();
        QVERIFY(reply);
        const QJsonObject result = reply->json().value(QStringLiteral("result")).toObject();
        const QString expected = QStringLiteral("http://%1:%2/museum").arg(address).arg(kPort);
        QCOMPARE(result.value(QStringLiteral("baseUrl")).toString(), expected);
        QCOMPARE(result.value(QStringLiteral("resourceBaseUrl")).toString(), expected);
        // As the app builds it: the base, "/", then the path of a reply.
        const QUrl media(result.value(QStringLiteral("resourceBaseUrl")).toString()
                         + QStringLiteral("/media/points/type0_0.svg"));
        // The address is cut down to its path, since a request line carries no scheme or host. It
        // goes out on the same connection as the first request.
        client.send(getRequest(media.path(QUrl::FullyEncoded).toLatin1()));
        const std::optional<Reply> file = client.next();
        QVERIFY(file);
        QCOMPARE(file->status, 200);
    }

    // The expected status tells how a target was turned down. A path that climbs with dot-dot,
    // written plainly or percent-encoded, gives 400; one that is merely an unknown name gives 404.
    void pathTraversalIsRefused_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        // The control row: a file that exists is served, so the refusals are not just a wrong
        // prefix.
        QTest::newRow("plain file") << QByteArray("/museum/media/points/type0_0.svg") << 200;
        QTest::newRow("dot-dot") << QByteArray("/museum/media/../floors.json") << 400;
        QTest::newRow("dot-dot twice") << QByteArray("/museum/media/points/../../floors.json") << 400;
        QTest::newRow("encoded dots") << QByteArray("/museum/media/%2e%2e/floors.json") << 400;
        QTest::newRow("encoded dots and slash") << QByteArray("/museum/media/%2E%2E%2Ffloors.json") << 400;
        QTest::newRow("encoded slash") << QByteArray("/museum/media/..%2ffloors.json") << 400;
        QTest::newRow("encoded backslash") << QByteArray("/museum/media/points/..%5c..%5cfloors.json") << 400;
        QTest::newRow("into the database") << QByteArray("/museum/upload/..%2f..%2fmuseum.sqlite") << 400;
        QTest::newRow("NUL") << QByteArray("/museum/media/points/type0_0.svg%00.png") << 400;
        // Decoding once turns "%252e" into the text "%2e", which is an ordinary name without a
        // file. A second decoding would make dots of it, and the expected 404 would change.
        QTest::newRow("double-encoded dots") << QByteArray("/museum/media/%252e%252e/floors.json") << 404;
        // The bytes C0 AE are a forbidden long form of the dot in UTF-8. They must not be read as
        // one, so this is an unknown name as well.
        QTest::newRow("overlong UTF-8 dots") << QByteArray("/museum/media/%c0%ae%c0%ae/floors.json") << 404;
        QTest::newRow("absolute path") << QByteArray("/museum/media//etc/passwd") << 404;
        QTest::newRow("absolute target") << QByteArray("http://museum/museum/media/points/type0_0.svg") << 400;
        // Identifiers in paths are plain decimal integers.
        QTest::newRow("id too long") << QByteArray("/museum/app/museum/floors/99999999999999999999/pointinfos") << 404;
        // Two in hexadecimal notation; a lenient number parser would accept it and answer for
        // floor 2.
        QTest::newRow("id not decimal") << QByteArray("/museum/app/museum/floors/0x2/pointinfos") << 404;
        // An Arabic-Indic two: a digit to Unicode, but not one of the ASCII digits that an id is
        // made of.
        QTest::newRow("id in other digits") << QByteArray("/museum/app/museum/floors/%D9%A2/pointinfos") << 404;
        QTest::newRow("id negative") << QByteArray("/museum/app/museum/exhibits/-1") << 404;
    }
    void pathTraversalIsRefused()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        const Reply reply = get(target);
        QCOMPARE(reply.status, status);
        // Whatever the status, the body must not hold a piece of a file outside the media folder.
        // An SQLite file starts with the first text, and the last one is typical of a passwd file.
        QVERIFY(!reply.body.contains("SQLite format"));
        QVERIFY(!reply.body.contains("floorCode"));
        QVERIFY(!reply.body.contains("root:"));
    }

    // Each refusal comes from the head alone, before the body is sent.
    void sizeLimitsHoldBeforeTheBody_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        // 17408 bytes, a little over the 16384 that a request line or a header may have.
        const QByteArray longQuery(17 * 1024, 'a');
        QTest::newRow("request line over 16 KB") << getRequest(kApp + "systems?q=" + longQuery) << 414;
        // No line end ever follows, so the server has to judge by the length so far and not wait
        // for the line to finish.
        QTest::newRow("unfinished request line over 16 KB") << QByteArray("GET /" + longQuery) << 414;
        QTest::newRow("header over 16 KB") << getRequest(kApp + "systems", "X-Big: " + longQuery + "\r\n") << 431;
        QByteArray many;
        // The 200 fields come to about 3 KB together, far below the 16 KB limit, so it is their
        // number that is refused.
        for (int i = 0; i < 200; ++i)
            many += "X-Field-" + QByteArray::number(i) + ": 1\r\n";
        QTest::newRow("too many header fields") << getRequest(kApp + "systems", many) << 431;
        // One byte over the limit of 65536. The body is never sent, so the answer can rest only on
        // the announced length.
        QTest::newRow("form over 64 KB") << QByteArray("POST " + kApp + "accounts/register HTTP/1.1\r\nHost: museum\r\n"
                                                       "Content-Length: 65537\r\n\r\n") << 413;
        QTest::newRow("10 MB nickname") << QByteArray("POST " + kApp + "accounts/register HTTP/1.1\r\nHost: museum\r\n"
                                                      "Content-Length: 10485800\r\n\r\nnickname=aaaa") << 413;
        // The limit holds for a method that needs no body as well.
        QTest::newRow("500 MB to a GET path") << QByteArray("GET " + kApp + "systems HTTP/1.1\r\nHost: museum\r\n"
                                                            "Content-Length: 524288000\r\n\r\n") << 413;
        // 22020096 is 21 × 1024 × 1024. Uploads have a higher limit than forms, as
        // uploadsAreDecodedWhole shows with a body of over 19 MB that is read whole.
        QTest::newRow("upload over 20 MB") << QByteArray("POST /museum/api/museum/addCommunityImage/path HTTP/1.1\r\n"
                                                         "Host: museum\r\nContent-Length: 22020096\r\n\r\n") << 413;
        // A chunked body announces no length that could be checked beforehand.
        QTest::newRow("chunked body") << QByteArray("POST " + kApp + "accounts/register HTTP/1.1\r\nHost: museum\r\n"
                                                    "Transfer-Encoding: chunked\r\n\r\n") << 501;
        // With two different lengths the end of the body is ambiguous, and with it the start of
        // the next request, so the head is refused as a whole.
        QTest::newRow("two lengths") << QByteArray("POST " + kApp + "accounts/register HTTP/1.1\r\nHost: museum\r\n"
                                                   "Content-Length: 1\r\nContent-Length: 2\r\n\r\n") << 400;
        // A line that begins with a space once continued the header above it. Servers may refuse
        // that form, and this one does.
        QTest::newRow("folded header") << getRequest(kApp + "systems", "X-A: 1\r\n continued\r\n") << 400;
        QTest::newRow("unknown version") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 505;
    }
    void sizeLimitsHoldBeforeTheBody()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        Client client(host());
        client.send(head);
        const std::optional<Reply> reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        // After such a refusal the server cannot tell a late body from a new request, so it must
        // announce the close and carry it out.
        QCOMPARE(reply->header("Connection"), QByteArray("close"));
        QVERIFY(client.waitClosed(5000));
        QVERIFY(serverAnswers());
    }

    // Bodies within the limits are read whole: the answer names the last
    // field of the form.
    void bodiesWithinTheLimitsAreRead()
    {
        QList<QPair<QString, QString>> fields = registration(QStringLiteral("at_limit"), QStringLiteral("pw"));
        // The mobile number moves to the end of the form with a wrong value. The message about it
        // can then come only if the server has read the form to its last field.
        fields.removeIf([](const auto &field) { return field.first == QLatin1String("mobile"); });
        fields.append({QStringLiteral("pad"), QString()});
        fields.append({QStringLiteral("mobile"), QStringLiteral("1")});
        QByteArray form = formOf(fields);
        // Fills the pad field with just the bytes that are lacking. An "x" needs no encoding, so
        // each one adds one byte and the form ends at exactly 65536.
        form.insert(form.indexOf("pad=") + 4, QByteArray(kFormLimit - form.size(), 'x'));
        QCOMPARE(form.size(), kFormLimit);
        const QString lastField = QStringLiteral("手机号码格式错误！");
        QCOMPARE(post(kApp + "accounts/register", form).msg(), lastField);

        // A client that waits for "100 Continue" gets it, then the answer.
        Client client(host());
        client.send("POST " + kApp + "accounts/register HTTP/1.1\r\nHost: museum\r\nExpect: 100-continue\r\n"
                    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                    + QByteArray::number(form.size()) + "\r\n\r\n");
        // The body is held back until the interim reply is there, so a server that does not send
        // it fails here.
        QVERIFY(QTest::qWaitFor([&] { return client.continues() == 1; }, 5000));
        client.send(form);
        const std::optional<Reply> reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->msg(), lastField);
    }

    void connectionsCloseAsAsked()
    {
        // Two requests on one connection, sent at once, answered in order.
        Client keepAlive(host());
        // Both requests leave in one write. Client::read takes the two replies apart, even if they
        // arrive together.
        keepAlive.send(getRequest(kApp + "systems") + getRequest("/museum/media/points/type0_0.svg"));
        const std::optional<Reply> first = keepAlive.next();
        const std::optional<Reply> second = keepAlive.next();
        QVERIFY(first && second);
        QCOMPARE(first->code(), 1);
        QVERIFY(second->body.contains("<svg"));
        QVERIFY(!keepAlive.closed());

        // "Connection: close" and plain HTTP/1.0 end with their answer.
        const QByteArray closing[] = {getRequest(kApp + "systems", "Connection: close\r\n"),
                                      "GET " + kApp + "systems HTTP/1.0\r\n\r\n"};
        for (const QByteArray &request : closing) {
            Client client(host());
            client.send(request);
            const std::optional<Reply> reply = client.next();
            QVERIFY(reply);
            QCOMPARE(reply->code(), 1);
            QCOMPARE(reply->header("Connection"), QByteArray("close"));
            // Half the idle time: a close this soon comes from the answer and not from the idle
            // timeout.
            QVERIFY(client.waitClosed(kIdleMs / 2));
        }

        // HEAD gets the length of the body, and no body.
        Client head(host());
        // The checks below use the raw bytes, because Client::read would wait for the announced
        // body and never hand out a reply.
        head.send("HEAD /museum/media/points/type0_0.svg HTTP/1.1\r\nHost: museum\r\nConnection: close\r\n\r\n");
        QVERIFY(head.waitClosed(kIdleMs / 2));
        QVERIFY(head.received().startsWith("HTTP/1.1 200 "));
        // The one blank line of the answer is also its end, so nothing follows the head.
        QVERIFY(head.received().endsWith("\r\n\r\n"));
        QCOMPARE(head.received().count("\r\n\r\n"), 1);
        QVERIFY(!head.received().contains("Content-Length: 0\r\n"));
    }

    // A client that trickles its request is closed after the idle time,
    // however steadily it trickles; so is one that sends nothing.
    void slowClientsAreClosed()
    {
        Client slow(host());
        // The clock should measure the server's patience and not the time taken to connect.
        QVERIFY(slow.waitConnected());
        slow.send("GET " + kApp + "systems HTTP/1.1\r\n");
        QElapsedTimer clock;
        clock.start();
        QTimer trickle;
        // One more byte every 100 ms, ten within the idle time. Each lengthens a header line that
        // never ends, so the request stays incomplete while the connection is never silent for
        // long.
        trickle.setInterval(kIdleMs / 10);
        QObject::connect(&trickle, &QTimer::timeout, [&] { slow.send("X"); });
        trickle.start();
        QVERIFY(slow.waitClosed(kIdleMs * 5));
        trickle.stop();
        // At least 800 of the 1000 ms: the close must not come early either. The margin allows for
        // a clock that starts after the first bytes were sent.
        QVERIFY2(clock.elapsed() >= kIdleMs * 8 / 10, qPrintable(QString::number(clock.elapsed())));
        // The reply came before the close and is already queued, so there is nothing to wait for.
        const std::optional<Reply> reply = slow.next(0);
        QVERIFY(reply);
        QCOMPARE(reply->status, 408);

        // Idle connections, many at once, are all closed and their
        // descriptors given back; the server answers others meanwhile.
        const auto descriptors = [this] {
            // Counts the server's open descriptors through Linux's /proc. Its entries are links,
            // many of them to sockets and pipes, and QDir leaves such entries out unless System is
            // asked for.
            return QDir(QStringLiteral("/proc/%1/fd").arg(m_server.processId())).entryList(QDir::NoDotAndDotDot | QDir::System).size();
        };
        const qsizetype before = descriptors();
        // The server always holds some descriptors, so 0 would mean that the directory could not
        // be read and the comparisons below would prove nothing.
        QVERIFY(before > 0);
        std::vector<std::unique_ptr<Client>> idle;
        qsizetype held = 0;
        for (int i = 0; i < 300; ++i) {
            idle.push_back(std::make_unique<Client>(host()));
            // Every second client sends half a request and the others send nothing, so both kinds
            // of idling are covered.
            if (i % 2)
                idle.back()->send("GET / HTTP/1.1\r\nHost: mus");
        }
        QVERIFY(serverAnswers());
        // On a slow machine the first of them may idle out before the last
        // is taken: the most held at once is what shows they were held.
        QVERIFY(QTest::qWaitFor([&] {
            // Sampled each time the wait looks, so the highest number is kept even when early
            // connections close while later ones are still being taken.
            held = std::max(held, descriptors() - before);
            return std::all_of(idle.begin(), idle.end(), [](const auto &c) { return c->closed(); });
        }, kIdleMs * 10));
        QVERIFY2(held >= 100, qPrintable(QString::number(held)));
        // The server may let go of a descriptor shortly after the client has seen the close, hence
        // the repeated check.
        QTRY_VERIFY(descriptors() <= before);

        // A kept-alive connection is closed once it idles after an answer.
        Client kept(host());
        kept.send(getRequest(kApp + "systems"));
        QVERIFY(kept.next());
        // The first request was complete and answered, so this measures the wait for a second one
        // that never comes.
        QVERIFY(kept.waitClosed(kIdleMs * 5));
    }

    // Passwords are stored as PBKDF2 keys of at least 100,000 rounds, each
    // with a salt of its own; an older salted SHA-256 still logs in, and is
    // replaced by a key then.
    void storedPasswordsAreSlowKeys()
    {
        // Both accounts get the same password on purpose: their stored keys can differ only
        // through their salts.
        const int first = registerUser(QStringLiteral("hash_one"), QStringLiteral("same"));
        const int second = registerUser(QStringLiteral("hash_two"), QStringLiteral("same"));
        QVERIFY(first > 0 && second > 0);
        const QString digest = digestOf(QStringLiteral("same"));
        // Scheme, number of rounds and a key of 64 hex digits, which is 32 bytes, separated by
        // dollar signs. The rounds are captured for the check below.
        static const QRegularExpression format(QStringLiteral("^pbkdf2-sha256\\$([0-9]+)\\$[0-9a-f]{64}$"));
        withDatabase([&](QSqlDatabase &db) {
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT salt, pwd_hash FROM users WHERE account IN ('hash_one', 'hash_two')")));
            QSet<QString> salts;
            QSet<QString> hashes;
            while (query.next()) {
                const QString salt = query.value(0).toString();
                const QString hash = query.value(1).toString();
                const QRegularExpressionMatch match = format.match(hash);
                QVERIFY2(match.hasMatch(), qPrintable(hash));
                QVERIFY(match.captured(1).toInt() >= 100000);
                // What the app sends would be enough to log in, so it must not be readable in the
                // row.
                QVERIFY(!hash.contains(digest));
                QCOMPARE(salt.size(), 32);
                salts.insert(salt);
                hashes.insert(hash);
            }
            // Two different values in each set show both that the two rows were found and that
            // they share neither salt nor key.
            QCOMPARE(salts.size(), 2);
            QCOMPARE(hashes.size(), 2);

            // A row as an older server wrote it.
            const QString salt = QStringLiteral("00112233445566778899aabbccddeeff");
            // The older form is the SHA-256 of the salt, a colon and the digest, as bare hex with
            // no scheme in front, so the two forms can be told apart.
            const QString legacy = QString::fromLatin1(
                QCryptographicHash::hash((salt + QLatin1Char(':') + digestOf(QStringLiteral("old"))).toUtf8(),
                                         QCryptographicHash::Sha256).toHex());
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO users (account, salt, pwd_hash, nickname, mail, mobile)"
                                          " VALUES ('hash_old', ?, ?, 'x', 'a@b.cn', '13800138000')"));
            // Bound in the order of the question marks: first the salt, then the hash.
            insert.addBindValue(salt);
            insert.addBindValue(legacy);
            QVERIFY(insert.exec());
        });
        // The wrong password comes first, so the old form is really compared. This one failure is
        // below the number that brings a wait.
        QCOMPARE(login(QStringLiteral("hash_old"), QStringLiteral("wrong")).code(), 0);
        QCOMPARE(login(QStringLiteral("hash_old"), QStringLiteral("old")).code(), 1);
        // Only the successful login lies between the old form and the new one, so that is where
        // the key was replaced.
        withDatabase([&](QSqlDatabase &db) {
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT pwd_hash FROM users WHERE account = 'hash_old'")));
            QVERIFY(query.next());
            QVERIFY2(format.match(query.value(0).toString()).hasMatch(), qPrintable(query.value(0).toString()));
        });
    }

    // After five failures an account, and an address, must wait: the right
    // password is refused with a message until the wait is over. A wrong
    // old password in a password change is a failure too.
    void failedLoginsAreThrottled_data()
    {
        QTest::addColumn<bool>("byAccount");
        QTest::newRow("per account, from many addresses") << true;
        QTest::newRow("per address, over many accounts") << false;
    }
    void failedLoginsAreThrottled()
    {
        QFETCH(bool, byAccount);
        const QString account = byAccount ? QStringLiteral("throttle_acc") : QStringLiteral("throttle_adr");
        const int uid = registerUser(account, QStringLiteral("right"));
        QVERIFY(uid > 0);
        // Changing the password also asks for the old one, so it offers a second way to guess and
        // has to share the login's count.
        const QByteArray change = kApp + "accounts/" + QByteArray::number(uid) + "/changePwd";
        const auto changeFrom = [&](const QString &password, const QString &source) {
            return post(change, formOf({{QStringLiteral("srcPwd"), digestOf(password)},
                                        {QStringLiteral("newPwd"), digestOf(QStringLiteral("next"))}}), source);
        };
        const QString attacker = freshSource();
        // One failure short of the limit; the one after the loop completes it.
        for (int i = 0; i < LoginThrottle::FREE_FAILURES - 1; ++i) {
            // Only one key gathers failures in each case. By account, the name stays and each try
            // has a new address; by address, the names change and the address stays. An account
            // that does not exist gets the same message as a wrong password, so the reply does not
            // tell which names are taken.
            const QString name = byAccount ? account : QStringLiteral("guess_%1").arg(i);
            const Reply reply = login(name, QStringLiteral("wrong"), byAccount ? freshSource() : attacker);
            QCOMPARE(reply.code(), 0);
            QCOMPARE(reply.msg(), QStringLiteral("用户名或密码错误！"));
        }
        // The completing failure. For the account it is a password change with a wrong old
        // password, which shows that the change feeds the same count; for the address it is one
        // more login.
        if (byAccount)
            QCOMPARE(changeFrom(QStringLiteral("wrong"), freshSource()).msg(), QStringLiteral("原密码错误！"));
        else
            QCOMPARE(login(QStringLiteral("guess_last"), QStringLiteral("wrong"), attacker).code(), 0);

        // For the account a new address is used, so that only the account can be the reason for
        // the refusal.
        const QString blocked = byAccount ? freshSource() : attacker;
        const Reply refused = login(account, QStringLiteral("right"), blocked);
        QCOMPARE(refused.code(), 0);
        QVERIFY2(refused.msg().contains(QStringLiteral("秒后再试")), qPrintable(refused.msg()));
        // The wait holds for the password change as well, even with the right old password.
        QVERIFY(changeFrom(QStringLiteral("right"), blocked).msg().contains(QStringLiteral("秒后再试")));
        if (!byAccount) {
            // Another address is not held up by this one.
            QCOMPARE(login(account, QStringLiteral("right"), freshSource()).code(), 1);
        }
        // The wait ends.
        QTRY_VERIFY_WITH_TIMEOUT(login(account, QStringLiteral("right"), blocked).code() == 1, 60000);
    }

    // The throttle's waits, on a clock under the test's control.
    void throttleWaitsGrow()
    {
        // The throttle reads this variable through the lambda, so time moves only where the test
        // adds to it.
        qint64 now = 0;
        LoginThrottle throttle(1000, [&] { return now; });
        const QStringList keys = {QStringLiteral("account:a"), QStringLiteral("address:1")};
        // Failures below the limit are free: no wait follows them.
        for (int i = 0; i < LoginThrottle::FREE_FAILURES - 1; ++i)
            throttle.failed(keys);
        QCOMPARE(throttle.waitFor(keys), 0);
        // The fifth failure brings the base wait of 1000 ms, and each further one doubles it: 1000
        // × 2^4 = 16000 after the ninth.
        const qint64 expected[] = {1000, 2000, 4000, 8000, 16000};
        for (qint64 wait : expected) {
            throttle.failed(keys);
            QCOMPARE(throttle.waitFor(keys), wait);
            // One millisecond before the end there is still 1 left, and on the end itself 0: the
            // wait is neither cut short nor one too long.
            now += wait - 1;
            QCOMPARE(throttle.waitFor(keys), 1);
            now += 1;
            QCOMPARE(throttle.waitFor(keys), 0);
        }
        // Thirty more doublings of 16000 would give about 1.7 × 10^13 ms, so the wait has to stop
        // at its upper limit.
        for (int i = 0; i < 30; ++i)
            throttle.failed(keys);
        QCOMPARE(throttle.waitFor(keys), LoginThrottle::MAX_DELAY_MS);

        // A success clears its account, not the address.
        now += LoginThrottle::MAX_DELAY_MS;
        // Both keys had the same long history. After the success the account's next failure counts
        // as its first and costs nothing.
        throttle.succeeded(keys.first());
        throttle.failed({keys.first()});
        QCOMPARE(throttle.waitFor({keys.first()}), 0);
        QCOMPARE(throttle.waitFor({keys.last()}), 0);
        // The address had served its wait, but its count remained, so a single further failure
        // makes it wait again. Clearing it too would let one good login wipe out the failures
        // against other accounts.
        throttle.failed({keys.last()});
        QVERIFY(throttle.waitFor({keys.last()}) > 0);

        // A key quiet for long starts again; the table stays bounded.
        now += LoginThrottle::FORGET_MS + 1;
        // After more than the forget time without a failure, the address counts from one again.
        throttle.failed({keys.last()});
        QCOMPARE(throttle.waitFor({keys.last()}), 0);
        // The last argument bounds the table to 100 keys.
        LoginThrottle small(1000, [&] { return now; }, 100);
        const QStringList quiet = {QStringLiteral("account:quiet")};
        for (int i = 0; i < LoginThrottle::FREE_FAILURES; ++i)
            small.failed(quiet);
        QVERIFY(small.waitFor(quiet) > 0);
        // Each new key fails one millisecond later than the one before, which leaves "quiet" with
        // the oldest entry when the table overflows.
        for (int i = 0; i < 100; ++i) {
            now += 1;
            small.failed({QStringLiteral("account:%1").arg(i)});
        }
        QCOMPARE(small.keyCount(), 100);
        // Only 100 ms have passed of a wait of 1000, so 0 here means that the entry was dropped
        // and not that its wait ran out.
        QCOMPARE(small.waitFor(quiet), 0);
    }

    // Each row replaces one field of a valid registration. An empty msg column means that the form
    // must be accepted.
    void fieldsAreChecked_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("msg");
        const QString nameFormat = QStringLiteral("用户名请输入3-16位英文，数字或下划线！");
        const QString nickFormat = QStringLiteral("昵称请输入32个字以内的文字！");
        const QString mailFormat = QStringLiteral("邮箱地址格式错误！");
        const QString mobileFormat = QStringLiteral("手机号码格式错误！");
        const QString digestFormat = QStringLiteral("密码格式错误！");
        QTest::newRow("all good") << QString() << QString() << QString();
        // 32 characters, but 96 bytes in UTF-8 and 288 characters once encoded: the limit counts
        // characters of the decoded name.
        QTest::newRow("32-character nickname") << "nickname" << uriEncoded(QString(32, QChar(0x9F99))) << QString();
        // One character too few; the row below has one too many for a range of 3 to 16.
        QTest::newRow("account of 2") << "account" << "ab" << nameFormat;
        QTest::newRow("account of 17") << "account" << QString(17, QLatin1Char('a')) << nameFormat;
        QTest::newRow("account with hyphen") << "account" << "ab-cd" << nameFormat;
        QTest::newRow("account in Chinese") << "account" << QStringLiteral("游客一号") << nameFormat;
        QTest::newRow("digest of 31") << "pwd" << QString(31, QLatin1Char('a')) << digestFormat;
        QTest::newRow("digest of 33") << "pwd" << QString(33, QLatin1Char('a')) << digestFormat;
        // The right length with one character beyond "f", so the length alone does not decide.
        QTest::newRow("digest not hex") << "pwd" << QString(31, QLatin1Char('a')) + QLatin1Char('g') << digestFormat;
        QTest::newRow("plain password") << "pwd" << "secret" << digestFormat;
        QTest::newRow("no nickname") << "nickname" << "" << QStringLiteral("昵称不能为空！");
        QTest::newRow("33-character nickname") << "nickname" << uriEncoded(QString(33, QChar(0x9F99))) << nickFormat;
        QTest::newRow("nickname as HTML") << "nickname" << "<img src=x>" << nickFormat;
        // The values are encoded already, as the app does it: "%07" becomes a control character
        // when the server decodes the name.
        QTest::newRow("nickname with control") << "nickname" << "a%07b" << nickFormat;
        // The bytes FF and FE never occur in UTF-8, so the name cannot be decoded.
        QTest::newRow("nickname not UTF-8") << "nickname" << "%FF%FE" << nickFormat;
        QTest::newRow("nickname untrimmed") << "nickname" << "%20Tom" << nickFormat;
        QTest::newRow("no mail") << "mail" << "" << QStringLiteral("邮箱不能为空！");
        QTest::newRow("mail without dot") << "mail" << "a@bc" << mailFormat;
        // 250 characters and "@b.cn" make 255; the form of the address is right and only its
        // length is wrong.
        QTest::newRow("mail too long") << "mail" << QString(250, QLatin1Char('a')) + QStringLiteral("@b.cn") << mailFormat;
        QTest::newRow("no mobile") << "mobile" << "" << QStringLiteral("手机号不能为空！");
        QTest::newRow("mobile of 10") << "mobile" << "1380013800" << mobileFormat;
        QTest::newRow("mobile of 12") << "mobile" << "138001380001" << mobileFormat;
        QTest::newRow("mobile with plus") << "mobile" << "+8613800138000" << mobileFormat;
        // Eleven full-width digits. Unicode counts them as digits, so a check that is not limited
        // to ASCII would accept them.
        QTest::newRow("mobile in wide digits") << "mobile" << QStringLiteral("１３８００１３８０００") << mobileFormat;
        QTest::newRow("portrait elsewhere") << "portrait" << "http://elsewhere.example/x.png" << QStringLiteral("头像地址错误！");
        // Begins like an uploaded picture but leads out of the folder, so the beginning alone is
        // not enough.
        QTest::newRow("portrait outside uploads") << "portrait" << "upload/../museum.sqlite" << QStringLiteral("头像地址错误！");
    }
    void fieldsAreChecked()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, msg);
        // Static, so it counts on over the rows and each row registers an account of its own.
        static int n = 0;
        const QString account = QStringLiteral("fields_%1").arg(++n);
        QList<QPair<QString, QString>> fields = registration(account, QStringLiteral("pw"));
        // The portrait is not part of the usual form and has to be added; the loop below replaces
        // the fields that are.
        if (field == QLatin1String("portrait"))
            fields.append({field, value});
        for (auto &pair : fields)
            if (pair.first == field)
                pair.second = value;
        const Reply registered = post(kApp + "accounts/register", formOf(fields));
        QCOMPARE(registered.msg(), msg);
        QCOMPARE(registered.code(), msg.isEmpty() ? 1 : 0);
        // The update form has neither account nor password, so there is nothing more to check for
        // these rows.
        if (field == QLatin1String("account") || field == QLatin1String("pwd"))
            return;

        // The profile update checks the same fields and keeps the old ones.
        static const int uid = registerUser(QStringLiteral("fields_profile"), QStringLiteral("pw"));
        // This user is shared by all rows, and registered by the first one that gets here, which
        // spares the slow key for the others.
        QVERIFY(uid > 0);
        QList<QPair<QString, QString>> profile;
        for (const auto &pair : fields)
            if (pair.first != QLatin1String("account") && pair.first != QLatin1String("pwd"))
                profile.append(pair);
        const Reply updated = post(kApp + "accounts/" + QByteArray::number(uid) + "/update", formOf(profile));
        QCOMPARE(updated.msg(), msg);
        if (!msg.isEmpty()) {
            withDatabase([&](QSqlDatabase &db) {
                QSqlQuery query(db);
                // The nickname is left out of the comparison, because the row with 32 characters
                // changes it for good. Accepted rows send mail and mobile unchanged and no
                // portrait, so these three must still be as registered.
                QVERIFY(query.exec(QStringLiteral("SELECT mail, mobile, portrait FROM users WHERE account = 'fields_profile'")));
                QVERIFY(query.next());
                QCOMPARE(query.value(0).toString(), QStringLiteral("friend@museum.example.cn"));
                QCOMPARE(query.value(1).toString(), QStringLiteral("13800138000"));
                QCOMPARE(query.value(2).toString(), QString());
            });
        }
    }

    // Only a picture that decodes whole is stored; it is served as what it
    // is, and never sniffed.
    void uploadsAreDecodedWhole_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QString>("suffix");
        const QByteArray png = pictureBytes("PNG");
        QTest::newRow("PNG") << png << "png";
        QTest::newRow("JPEG") << pictureBytes("JPG") << "jpg";
        QTest::newRow("BMP") << pictureBytes("BMP") << "bmp";
        QTest::newRow("GIF") << tinyGif() << "gif";
        // The first 33 bytes are the PNG signature (8) and the complete header chunk (25), so size
        // and format look right but no pixels follow. With 19 MB it stays below the upload limit
        // and reaches the decoder.
        QTest::newRow("PNG header over 19 MB of zeros") << png.left(33) + QByteArray(19 * 1024 * 1024, '\0') << QString();
        // Header and first data are sound; only reading to the end shows that the rest is lacking.
        QTest::newRow("PNG cut short") << png.left(png.size() / 2) << QString();
        QTest::newRow("GIF header over HTML") << QByteArray("GIF89a<html><script>alert(1)</script></html>") << QString();
        // SVG is a picture format that can carry script, and it is not among the accepted ones.
        QTest::newRow("SVG") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>")
                             << QString();
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void uploadsAreDecodedWhole()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QString, suffix);
        // The files are counted before and after, so a refused picture left lying in the folder is
        // noticed.
        const int before = int(QDir(uploadsDir()).entryList(QDir::Files).size());
        const Reply reply = upload(picture);
        // A refusal has status 200 too; the empty body is what tells it from a stored picture.
        QCOMPARE(reply.status, 200);
        const int after = int(QDir(uploadsDir()).entryList(QDir::Files).size());
        if (suffix.isEmpty()) {
            QCOMPARE(reply.body, QByteArray());
            QCOMPARE(after, before);
            return;
        }
        // The server chooses the name: 32 hex digits and a suffix that follows from the content.
        // Nothing of the sent file name is left in it.
        QVERIFY2(QRegularExpression(QStringLiteral("^upload/[0-9a-f]{32}\\.") + suffix + QLatin1Char('$'))
                     .match(QString::fromUtf8(reply.body)).hasMatch(), reply.body.constData());
        QCOMPARE(after, before + 1);
        const Reply served = get("/museum/" + reply.body);
        QCOMPARE(served.status, 200);
        // The picture comes back byte for byte, so it is decoded as a check but not written anew.
        QCOMPARE(served.body, picture);
        QVERIFY(served.header("Content-Type").startsWith("image/"));
        // Forbids browsers to guess another type from the bytes, such as HTML.
        QCOMPARE(served.header("X-Content-Type-Options"), QByteArray("nosniff"));
    }

    // 200 praises at once, each on its own connection: every one answered,
    // every one counted.
    // A delete touches only the sender's own rows: another user's id, a
    // missing or malformed userId, and a path id that is not an integer
    // delete nothing.
    void deletesTakeOnlyTheSendersRows_data()
    {
        QTest::addColumn<QString>("kind"); // route, post or comment
        QTest::addColumn<QString>("sender"); // "owner", "other", "none" or a literal userId
        QTest::addColumn<bool>("deleted");
        for (const char *kind : {"route", "post", "comment"}) {
            QTest::addRow("%s by its owner", kind) << kind << "owner" << true;
            QTest::addRow("%s by another user", kind) << kind << "other" << false;
            QTest::addRow("%s without userId", kind) << kind << "none" << false;
            QTest::addRow("%s by an unknown user", kind) << kind << "999999" << false;
            // Becomes the owner's id, a space and a 1. A parser that stops at the first strange
            // character would take it for the owner.
            QTest::addRow("%s by a userId with a tail", kind) << kind << "owner 1" << false;
        }
    }
    void deletesTakeOnlyTheSendersRows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sender);
        QFETCH(bool, deleted);
        // Two users for every case (a registration takes the slow key).
        static const int owner = registerUser(QStringLiteral("row_owner"), QStringLiteral("pw"));
        static const int other = registerUser(QStringLiteral("row_other"), QStringLiteral("pw"));
        QVERIFY(owner > 0 && other > 0);
        // The lists are read as the owner, also in the cases where somebody else sends the delete.
        const QByteArray uid = QByteArray::number(owner);
        const QByteArray posts = "/museum/app/community/posts?userId=" + uid;
        const QByteArray comments = "/museum/app/community/replys?userId=" + uid;
        const QByteArray routes = kApp + "routes/customroute/userlist/" + uid;
        // The rows: a saved route, and the sample posts and comments.
        QCOMPARE(post(kApp + "routes/customroute",
                      formOf({{QStringLiteral("routs"), QStringLiteral("1,1001;0,1002;")},
                              {QStringLiteral("userId"), QString::number(owner)},
                              {QStringLiteral("routeName"), uriEncoded(QStringLiteral("我的路线"))}}))
                     .code(),
                 1);
        // The lists come in two shapes: the routes as a plain array, posts and comments as an
        // object that holds the array under "data".
        const auto rows = [&](const QByteArray &target) {
            const QJsonValue result = get(target).json().value(QStringLiteral("result"));
            return result.isArray() ? result.toArray() : result.toObject().value(QStringLiteral("data")).toArray();
        };
        const QByteArray list = kind == "route" ? routes : kind == "post" ? posts : comments;
        const QJsonArray before = rows(list);
        // Without a row to delete, the cases that expect no deletion would pass for nothing. For
        // routes the one saved above sees to it.
        QVERIFY(!before.isEmpty());
        QByteArray target;
        if (kind == "route") {
            target = kApp + "routes/customroute/" + QByteArray::number(before.first()[QStringLiteral("id")].toInt());
        } else if (kind == "post") {
            const QJsonObject first = before.first().toObject();
            const int type = first[QStringLiteral("type")].toInt();
            // The section in the path has to fit the type of the post, and the first post in the
            // list may be of any type.
            const QByteArray section = type == 1 ? "interest" : type == 3 ? "specialist" : type == 4 ? "takingphoto" : "activityparty";
            target = "/museum/web/cc/" + section + "Post/" + QByteArray::number(first[QStringLiteral("id")].toInt()) + "/delete";
        } else {
            const QJsonObject first = before.first().toObject();
            const int type = first[QStringLiteral("type")].toInt();
            const QByteArray section = type == 1 ? "interest" : type == 3 ? "specialist" : type == 4 ? "takingphoto"
                                     : type == 5 ? "exhibit" : "activityparty";
            // A comment is addressed by its replyId, where a post uses id.
            target = "/museum/web/cc/" + section + "Reply/" + QByteArray::number(first[QStringLiteral("replyId")].toInt()) + "/delete";
        }
        // Stays empty for "none", so the request goes out without any userId.
        QList<QPair<QString, QString>> form;
        if (sender == "owner")
            form = {{QStringLiteral("userId"), QString::number(owner)}};
        else if (sender == "other")
            form = {{QStringLiteral("userId"), QString::number(other)}};
        else if (sender == "owner 1")
            form = {{QStringLiteral("userId"), QString::number(owner) + QStringLiteral(" 1")}};
        else if (sender != "none")
            form = {{QStringLiteral("userId"), sender}};
        // Routes are deleted by POST with the user in the form, the other two by GET with the user
        // in the query.
        const Reply reply = kind == "route" ? post(target, formOf(form)) : get(target + "?" + formOf(form));
        QCOMPARE(reply.code(), deleted ? 1 : 0);
        // The code alone is not trusted: the list is read again and must be shorter by one row or
        // unchanged.
        QCOMPARE(rows(list).size(), before.size() - (deleted ? 1 : 0));
        // A path id that is not a decimal integer reaches no lookup.
        const QByteArray bad = kind == "route" ? kApp + "routes/customroute/1e3"
                             : kind == "post"  ? QByteArray("/museum/web/cc/interestPost/1e3/delete")
                                               : QByteArray("/museum/web/cc/interestReply/0x1/delete");
        // The userId is the owner's, so only the id in the path can be the reason. As a number 1e3
        // would be 1000 and 0x1 would be 1.
        const Reply refused = kind == "route" ? post(bad, "userId=" + uid) : get(bad + "?userId=" + uid);
        QCOMPARE(refused.status, 404);
    }

    // Exhibit comments: refused for a missing or unknown user, a kind that
    // is not 0, 1 or 22, an empty text and pictures that are not uploads;
    // kept by kind and listed with the text as it came (URI-encoded once).
    void exhibitCommentsByKind_data()
    {
        QTest::addColumn<QString>("user"); // "owner", "none" or a literal userId
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("pics");
        QTest::addColumn<QString>("msg"); // empty: accepted
        // Holds an "&" and a "%", the characters that would show a missing or a doubled decoding.
        const QString text = uriEncoded(QStringLiteral("好看 & 100%"));
        QTest::newRow("accepted, kind 22") << "owner" << "22" << text << "" << "";
        // The path has the shape of an upload, though the test stores no picture under it.
        QTest::newRow("accepted with a picture") << "owner" << "22" << text
                                                 << "upload/0123456789abcdef0123456789abcdef.png" << "";
        QTest::newRow("no userId") << "none" << "22" << text << "" << "请先登录！";
        QTest::newRow("unknown user") << "999999" << "22" << text << "" << "请先登录！";
        QTest::newRow("kind 5") << "owner" << "5" << text << "" << "展品类型不正确";
        QTest::newRow("no kind") << "owner" << "" << text << "" << "展品类型不正确";
        QTest::newRow("no text") << "owner" << "22" << "" << "" << "内容不能为空！";
        QTest::newRow("picture outside uploads") << "owner" << "22" << text << "upload/../museum.sqlite" << "图片不正确";
    }
    void exhibitCommentsByKind()
    {
        QFETCH(QString, user);
        QFETCH(QString, kind);
        QFETCH(QString, content);
        QFETCH(QString, pics);
        QFETCH(QString, msg);
        static const int owner = registerUser(QStringLiteral("commenter"), QStringLiteral("pw"));
        QVERIFY(owner > 0);
        static int exhibit = 7100;
        // Counts up before use, from 7101, so each row has an exhibit of its own and its list
        // starts out empty.
        const QByteArray target = "/museum/app/sharing/exhibit/" + QByteArray::number(++exhibit) + "/comment";
        QList<QPair<QString, QString>> form = {{QStringLiteral("type"), kind},
                                               {QStringLiteral("content"), content},
                                               {QStringLiteral("pics"), pics}};
        // The other two cases are "none", which adds no field at all, and a literal that is sent
        // as it stands.
        if (user == "owner")
            form.append({QStringLiteral("userId"), QString::number(owner)});
        else if (user != "none")
            form.append({QStringLiteral("userId"), user});
        const Reply sent = post(target, formOf(form));
        QCOMPARE(sent.msg(), msg);
        QCOMPARE(sent.code(), msg.isEmpty() ? 1 : 0);
        const auto listed = [&](int asKind) {
            return get(target + "?type=" + QByteArray::number(asKind) + "&currentpage=1&pagesize=300")
                .json()
                .value(QStringLiteral("result"))
                .toObject()
                .value(QStringLiteral("data"))
                .toArray();
        };
        // A comment of kind 22 must not turn up under another kind of the same exhibit.
        for (int other : {0, 1})
            QCOMPARE(listed(other).size(), 0);
        const QJsonArray rows = listed(22);
        QCOMPARE(rows.size(), msg.isEmpty() ? 1 : 0);
        if (!msg.isEmpty())
            return;
        const QJsonObject row = rows.first().toObject();
        // Compared with the encoded text that was sent, not with the readable one: the server
        // takes off the form encoding and nothing more.
        QCOMPARE(row.value(QStringLiteral("replyContent")).toString(), content);
        QCOMPARE(row.value(QStringLiteral("userId")).toInt(), owner);
        QCOMPARE(row.value(QStringLiteral("pics")).toArray().size(), pics.isEmpty() ? 0 : 1);
    }

    // Booking: a full session, a count over the limit, a session for groups
    // or of another day are refused with a msg; seats are counted; bookings
    // are listed for their user and cancelled only by their user.
    void bookingsRefuseAndBelongToTheirUser()
    {
        const int first = registerUser(QStringLiteral("book_one"), QStringLiteral("pw"));
        const int second = registerUser(QStringLiteral("book_two"), QStringLiteral("pw"));
        QVERIFY(first > 0 && second > 0);
        const QByteArray u1 = QByteArray::number(first);
        const QByteArray u2 = QByteArray::number(second);
        // Sessions of the next day cannot have begun, at whatever hour the test runs. The day is
        // taken in UTC, and the session times below are meant for that day.
        const QDate tomorrow = QDateTime::currentDateTimeUtc().date().addDays(1);
        // The search for sessions takes the day without leading zeros, while bookings use the
        // padded form that also comes back in the list.
        const QByteArray day = tomorrow.toString(QStringLiteral("yyyy-M-d")).toUtf8();
        const QByteArray padded = tomorrow.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        // The session of an item at a time of day, tomorrow.
        auto session = [&](int item, int type, const QString &time) {
            // Finds a session by its start and gives its id as text, or nothing if there is none.
            // Ids are looked up because the test knows only items and times.
            const QJsonArray rows = get("/museum/web/book/findFilmPoByDate?id=" + QByteArray::number(item) + "&type="
                                        + QByteArray::number(type) + "&date=" + day)
                                        .json()[QStringLiteral("result")].toArray();
            for (const QJsonValue &row : rows)
                if (row[QStringLiteral("beginTime")].toString() == time)
                    return QByteArray::number(row[QStringLiteral("id")].toInteger());
            return QByteArray();
        };
        auto preorder = [&](const QByteArray &schedule, int type, const QByteArray &uid, int num,
                            const QByteArray &date) {
            // Put together without encoding, so that a schedule such as "1 OR 1=1" is sent as it
            // is written.
            return post(kApp + "book/preorder", "scheduleId=" + schedule + "&type=" + QByteArray::number(type)
                                                    + "&userId=" + uid + "&num=" + QByteArray::number(num)
                                                    + "&date=" + date);
        };
        const QByteArray full = session(2, 0, QStringLiteral("02:00"));
        const QByteArray small = session(2, 0, QStringLiteral("14:00"));
        const QByteArray hourly = session(1, 0, QStringLiteral("05:00"));
        const QByteArray groups = session(102, 1, QStringLiteral("01:30"));
        const QByteArray activity = session(101, 1, QStringLiteral("05:30"));
        // All five sessions must exist; with an empty id a refusal below would come for the wrong
        // reason.
        QVERIFY(!full.isEmpty() && !small.isEmpty() && !hourly.isEmpty() && !groups.isEmpty() && !activity.isEmpty());

        struct Refusal
        {
            QByteArray schedule;
            int type;
            QByteArray uid;
            int num;
            QByteArray date;
            QString msg;
        };
        // Each row spoils one thing in a booking that is otherwise possible. The hourly film
        // refuses 4 visitors and also 0, the activity refuses 3. An id under the wrong type, or
        // with the day after, is not found, so id, type and day have to agree.
        const QList<Refusal> refusals = {
            {full, 0, u1, 1, padded, QStringLiteral("该场次已满，请选择其他场次")},
            {hourly, 0, u1, 4, padded, QStringLiteral("预约人数超过限制")},
            {hourly, 0, u1, 0, padded, QStringLiteral("预约人数超过限制")},
            {activity, 1, u1, 3, padded, QStringLiteral("预约人数超过限制")},
            {groups, 1, u1, 1, padded, QStringLiteral("本场次只接受团队预约")},
            {hourly, 1, u1, 1, padded, QStringLiteral("没有找到这个场次")},
            {hourly, 0, u1, 1, tomorrow.addDays(1).toString(QStringLiteral("yyyy-MM-dd")).toUtf8(),
             QStringLiteral("没有找到这个场次")},
            {hourly, 0, "999999", 1, padded, QStringLiteral("请先登录！")},
            {"1 OR 1=1", 0, u1, 1, padded, QStringLiteral("没有找到这个场次")},
        };
        for (const Refusal &r : refusals) {
            const Reply reply = preorder(r.schedule, r.type, r.uid, r.num, r.date);
            QCOMPARE(reply.code(), 0);
            // The message is compared and not just the code, which shows that the intended check
            // did the refusing.
            QCOMPARE(reply.msg(), r.msg);
        }
        // Two seats: the first visitor takes both, the second finds it full.
        const Reply booked = preorder(small, 0, u1, 2, padded);
        QCOMPARE(booked.code(), 1);
        // The result is a booking code of eight characters.
        QCOMPARE(booked.json()[QStringLiteral("result")].toString().size(), 8);
        QCOMPARE(preorder(small, 0, u2, 1, padded).msg(), QStringLiteral("该场次已满，请选择其他场次"));

        const QJsonArray mine = get(kApp + "book/" + u1 + "/bookList").json()[QStringLiteral("result")].toArray();
        // Exactly one, so the refused attempts above have left nothing behind.
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine[0][QStringLiteral("name")].toString(), QStringLiteral("深海奇遇"));
        QCOMPARE(mine[0][QStringLiteral("bookDate")].toString(), QString::fromUtf8(padded));
        QCOMPARE(mine[0][QStringLiteral("beginTime")].toString(), QStringLiteral("14:00"));
        QCOMPARE(mine[0][QStringLiteral("bookNum")].toInt(), 2);
        // The second visitor was refused for lack of seats and so has no booking.
        QCOMPARE(get(kApp + "book/" + u2 + "/bookList").json()[QStringLiteral("result")].toArray().size(), 0);

        const QByteArray cancel = kApp + "book/" + QByteArray::number(mine[0][QStringLiteral("id")].toInt()) + "/cancel";
        // The user's own id is valid here, the booking is not theirs. The answer is the same as
        // for a booking that does not exist.
        QCOMPARE(post(cancel, "userId=" + u2).msg(), QStringLiteral("没有找到这条预约"));
        QCOMPARE(post(kApp + "book/1x/cancel", "userId=" + u1).status, 404);
        QCOMPARE(post(cancel, "userId=" + u1).code(), 1);
        // The second cancelling finds nothing, so seats cannot be given back twice.
        QCOMPARE(post(cancel, "userId=" + u1).msg(), QStringLiteral("没有找到这条预约"));
        QCOMPARE(get(kApp + "book/" + u1 + "/bookList").json()[QStringLiteral("result")].toArray().size(), 0);
        // The seats are free again.
        QCOMPARE(preorder(small, 0, u2, 1, padded).code(), 1);

        // Floor 2's sessions within the hour: the hourly film and activity.
        const QJsonArray bubbles = get(kApp + "book/2/mapDisplay").json()[QStringLiteral("result")].toArray();
        // The number depends on the time of day at which the test runs, hence the range.
        QVERIFY(bubbles.size() >= 1 && bubbles.size() <= 3);
        for (const QJsonValue &b : bubbles) {
            QVERIFY(b[QStringLiteral("cId")].toInt() == 1 || b[QStringLiteral("cId")].toInt() == 101);
            // Hours and minutes with a colon, five characters.
            QVERIFY(b[QStringLiteral("beginTime")].toString().size() == 5);
        }
        // A floor without sessions gives an empty list.
        QCOMPARE(get(kApp + "book/9/mapDisplay").json()[QStringLiteral("result")].toArray().size(), 0);
    }

    // Study sheets: answers are stored per user, a repeated answer keeps the
    // first one (code -2), only accounts may answer, only an option's number
    // is an answer, and the rankings come from the stored answers.
    void studySheetsKeepAnswersAndRank()
    {
        const QByteArray study = "/museum/app/study";
        const int first = registerUser(QStringLiteral("study_one"), QStringLiteral("pw"));
        const int second = registerUser(QStringLiteral("study_two"), QStringLiteral("pw"));
        QVERIFY(first > 0 && second > 0);
        const QByteArray u1 = QByteArray::number(first);
        const QByteArray u2 = QByteArray::number(second);

        const QJsonArray sheets = get(study).json()[QStringLiteral("result")][QStringLiteral("data")].toArray();
        QVERIFY(sheets.size() >= 3);
        const Reply questions = get(study + "/1/questions?userId=" + u1);
        const QJsonArray list = questions.json()[QStringLiteral("result")][QStringLiteral("questions")].toArray();
        QVERIFY(list.size() >= 3 && list.size() <= 10);
        const QJsonObject q = list[0].toObject();
        // A new account has answered nothing yet.
        QCOMPARE(q[QStringLiteral("isFinished")].toInt(), 0);
        QVERIFY(q[QStringLiteral("answers")].toArray().size() >= 2);
        QVERIFY(!q[QStringLiteral("knowledge")].toString().isEmpty());
        const QByteArray submit = study + "/questions/" + QByteArray::number(q[QStringLiteral("id")].toInt()) + "/submit";
        const QString real = q[QStringLiteral("realanswer")].toString();
        // Some option that exists but is not the right one. At least two options are required
        // above, so there is one.
        QString wrong;
        for (const QJsonValue &o : q[QStringLiteral("answers")].toArray())
            if (o[QStringLiteral("number")].toString() != real)
                wrong = o[QStringLiteral("number")].toString();

        // An unknown user, a userId with a tail, an option that does not exist and a negative
        // time. These run before the first valid answer: had one been stored for this user, the
        // submit after the loop would give -2 and not 1.
        const struct { QByteArray form; int code; } refused[] = {
            {"answer=" + real.toUtf8() + "&userId=999999&usedTime=3", 0},
            {"answer=" + real.toUtf8() + "&userId=1%20OR%201&usedTime=3", 0},
            {"answer=Z&userId=" + u1 + "&usedTime=3", 0},
            {"answer=" + real.toUtf8() + "&userId=" + u1 + "&usedTime=-1", 0},
        };
        for (const auto &r : refused)
            QCOMPARE(post(submit, r.form).code(), r.code);
        QCOMPARE(post(submit, "answer=" + real.toUtf8() + "&userId=" + u1 + "&usedTime=7").code(), 1);
        // Wrong and faster on purpose. The time of 7 and the score of 10 read below show that the
        // first answer was kept.
        QCOMPARE(post(submit, "answer=" + wrong.toUtf8() + "&userId=" + u1 + "&usedTime=1").code(), -2);
        // A wrong answer is a valid submission too, and it puts the second user into the ranking.
        QCOMPARE(post(submit, "answer=" + wrong.toUtf8() + "&userId=" + u2 + "&usedTime=2").code(), 1);

        const QJsonArray times = get(study + "/1/usedTimeList?userId=" + u1).json()[QStringLiteral("result")].toArray();
        QCOMPARE(times.size(), 1);
        QCOMPARE(times[0][QStringLiteral("usedTime")].toInt(), 7);
        QCOMPARE(times[0][QStringLiteral("score")].toInt(), 10);
        QCOMPARE(get(study + "/1/questions?userId=" + u1).json()[QStringLiteral("result")][QStringLiteral("questions")][0][QStringLiteral("isFinished")].toInt(), 1);
        QCOMPARE(get(study + "/1/finished?userId=" + u1).code(), 1);

        const QJsonArray ranking = get(study + "/rankingList?id=1").json()[QStringLiteral("result")][QStringLiteral("data")].toArray();
        QCOMPARE(ranking.size(), 2);
        // The first user leads although the second was quicker, 2 against 7, so the score counts
        // before the time.
        QCOMPARE(ranking[0][QStringLiteral("uid")].toInt(), first);
        QCOMPARE(ranking[0][QStringLiteral("score")].toInt(), 10);
        QCOMPARE(ranking[1][QStringLiteral("uid")].toInt(), second);
        // The ranking over all sheets also has two users, which holds as long as no earlier test
        // stores study answers.
        QCOMPARE(get(study + "/rankingList").json()[QStringLiteral("result")][QStringLiteral("data")].toArray().size(), 2);
        // The ten-digit id would fit into 32 bits and is still turned away.
        for (const QByteArray &target : {study + "/x/questions?userId=" + u1, study + "/1234567890/questions?userId=" + u1,
                                         study + "/questions/1e3/submit"})
            QCOMPARE(get(target).status, 404);
        // An id of the right form with no user, or with a bad query value, reaches the handler: it
        // answers with code 0 and not with a 404.
        QCOMPARE(get(study + "/1/questions").code(), 0);
        QCOMPARE(get(study + "/rankingList?id=1%20OR%201").code(), 0);
    }

    // The hunt: a check needs the user's own start of the task; a find
    // goes into that user's game results once, with its time, and marks the
    // task done for that user only.
    void huntRecordsStartsAndFinds()
    {
        const QByteArray games = kApp + "games/";
        const int hunter = registerUser(QStringLiteral("hunt_one"), QStringLiteral("pw"));
        const int other = registerUser(QStringLiteral("hunt_two"), QStringLiteral("pw"));
        QVERIFY(hunter > 0 && other > 0);
        const QByteArray u1 = QByteArray::number(hunter);
        const QByteArray u2 = QByteArray::number(other);

        const QJsonArray themes = get(games + "themes").json()[QStringLiteral("result")].toArray();
        QVERIFY(themes.size() >= 2);
        const QJsonArray targets = get(games + "1/exhibitList").json()[QStringLiteral("result")].toArray();
        QVERIFY(targets.size() >= 2);
        for (const QJsonValue &t : targets) {
            // The id has to lead to the exhibit's page, which is fetched for every target.
            QVERIFY(t[QStringLiteral("relationshipId")].toInt() > 0);
            // Each target is an exhibit of the map: its page answers.
            QCOMPARE(get(kApp + "exhibits/" + QByteArray::number(t[QStringLiteral("relationshipId")].toInt())).code(), 1);
        }
        // Task 13 belongs to theme 1, whose task list doneIn reads.
        QCOMPARE(get(games + "13").json()[QStringLiteral("result")][QStringLiteral("tid")].toInt(), 1);

        // Code 3 means that this user has not started the task. Unknown users and values that are
        // not plain numbers give 0.
        const struct { QByteArray form; int code; } early[] = {
            {"userId=" + u1 + "&exhibitId=10003", 3},
            {"userId=999999&exhibitId=10003", 0},
            {"userId=" + u1 + "%20OR%201&exhibitId=10003", 0},
            {"userId=" + u1 + "&exhibitId=10003%20OR%201", 0},
        };
        for (const auto &r : early)
            QCOMPARE(post(games + "13/check", r.form).code(), r.code);
        // A start for an unknown user is refused, and it must not open the task for anybody else.
        QCOMPARE(get(games + "13/start?userId=999999").code(), 0);
        QCOMPARE(get(games + "13/start?userId=" + u1).code(), 1);
        // The first user has started by now and the second still gets 3, so starts are kept per
        // user.
        QCOMPARE(post(games + "13/check", "userId=" + u2 + "&exhibitId=10003").code(), 3);
        // Code 2 stands for an exhibit that is not the one sought; the task stays open and can
        // still be solved.
        QCOMPARE(post(games + "13/check", "userId=" + u1 + "&exhibitId=10007").code(), 2);
        QCOMPARE(post(games + "13/check", "userId=" + u1 + "&exhibitId=10003").code(), 1);
        // Finding it again is answered like the first time, but the count of rows below must stay
        // at 1.
        QCOMPARE(post(games + "13/check", "userId=" + u1 + "&exhibitId=10003").code(), 1);

        auto doneIn = [&](const QByteArray &uid) {
            int done = 0;
            // Adds 1 for a task with id 13 whose status is 1, so the result is 0 or 1 unless the
            // list names the task twice.
            for (const QJsonValue &task : get(games + "1/taskList?userId=" + uid).json()[QStringLiteral("result")].toArray())
                done += task[QStringLiteral("id")].toInt() == 13 && task[QStringLiteral("status")].toInt() == 1;
            return done;
        };
        QCOMPARE(doneIn(u1), 1);
        QCOMPARE(doneIn(u2), 0);
        withDatabase([&](QSqlDatabase &db) {
            QSqlQuery q(db);
            // Over no rows the minimum is NULL, which reads as false, so the time check cannot
            // pass without a result.
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), MIN(used_ms) >= 0 FROM game_results WHERE task_id = 13 AND user_id = ")
                           + QString::number(hunter)));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QVERIFY(q.value(1).toBool());
        });
        // The user centre lists the find among the results, once.
        int finds = 0;
        // The results are grouped by type, with the tasks inside each group; all groups are
        // searched so that a double entry would be seen.
        for (const QJsonValue &type : get(games + "statistical?userId=" + u1).json()[QStringLiteral("result")].toArray())
            for (const QJsonValue &task : type[QStringLiteral("gameTasks")].toArray())
                finds += task[QStringLiteral("id")].toInt() == 13;
        QCOMPARE(finds, 1);
        for (const QByteArray &target : {games + "x/taskList", games + "1234567890", games + "1e3/start", games + "-1/exhibitList"})
            QCOMPARE(get(target).status, 404);
        // An unknown theme with an id of the right form gives code 0, while the malformed ids
        // above give 404.
        QCOMPARE(get(games + "99/exhibitList").code(), 0);
        QCOMPARE(get(games + "1/taskList?userId=1%20OR%201").code(), 0);
    }

    // Membership of a group: the check's codes follow joins and leaves of
    // that user in that group alone; unknown users and groups are refused.
    void groupMembershipBelongsToItsUser()
    {
        const QByteArray groups = "/museum/app/community/interestgroup/";
        const int member = registerUser(QStringLiteral("group_one"), QStringLiteral("pw"));
        const int other = registerUser(QStringLiteral("group_two"), QStringLiteral("pw"));
        QVERIFY(member > 0 && other > 0);
        const QByteArray u1 = QByteArray::number(member);
        const QByteArray u2 = QByteArray::number(other);
        // The codes are 1 for a member, -4 for a known user who is not one, and -1 for an unknown
        // user or group.
        auto check = [&](const QByteArray &group, const QByteArray &uid) {
            return get(groups + group + "/post/check?userId=" + uid).code();
        };
        // The steps run in this order and build on each other. Any type other than 0, or none, is
        // refused. Leaving without being a member succeeds, and so does joining twice.
        const struct { QByteArray group, path, form; int code; } steps[] = {
            {"1", "join", "type=0&userId=999999", 0},
            {"1", "join", "type=0&userId=" + u1 + "%20OR%201", 0},
            {"99", "join", "type=0&userId=" + u1, 0},
            {"1", "join", "type=1&userId=" + u1, 0},
            {"1", "join", "userId=" + u1, 0},
            {"1", "exit", "userId=" + u1, 1},
            {"1", "join", "type=0&userId=" + u1, 1},
            {"1", "join", "type=0&userId=" + u1, 1},
            {"2", "join", "type=0&userId=" + u2, 1},
        };
        // Asked before the steps, so that the membership seen later is their doing.
        QCOMPARE(check("1", u1), -4);
        for (const auto &s : steps)
            QCOMPARE(post(groups + s.group + "/" + s.path, s.form).code(), s.code);
        // Each user has joined one group, and all four pairs are asked, so a join that spilled
        // over to the other user or group would show.
        QCOMPARE(check("1", u1), 1);
        QCOMPARE(check("2", u1), -4);
        QCOMPARE(check("1", u2), -4);
        QCOMPARE(check("2", u2), 1);
        QCOMPARE(check("1", "999999"), -1);
        QCOMPARE(check("99", u1), -1);
        // The second user leaves a group they are not in: that is accepted, and the first user's
        // membership there has to survive it.
        QCOMPARE(post(groups + "1/exit", "userId=" + u2).code(), 1);
        QCOMPARE(check("1", u1), 1);
        QCOMPARE(post(groups + "1/exit", "userId=" + u1).code(), 1);
        // One exit is enough although the user joined twice, so the second join added no second
        // membership.
        QCOMPARE(check("1", u1), -4);
        for (const QByteArray &target : {groups + "x/post/check", groups + "1234567890/post/check", groups + "-1/post/check"})
            QCOMPARE(get(target + "?userId=" + u1).status, 404);
        QCOMPARE(post(groups + "1e3/join", "type=0&userId=" + u1).status, 404);
    }

    // Each suggestion of the collection search names an exhibit whose page
    // answers with a specimen id, and that specimen's page answers too.
    void searchHitsReachTheirPages()
    {
        // The key is "龙" encoded twice, just as uriEncoded and formOf would make it together.
        const QJsonArray hits = get(kApp + "exhibits/searchKeyword?key=%25E9%25BE%2599").json()[QStringLiteral("result")].toArray();
        QVERIFY(hits.size() >= 2);
        for (const QJsonValue &hit : hits) {
            const QByteArray eid = QByteArray::number(hit[QStringLiteral("eid")].toInt());
            const QJsonObject exhibit = get(kApp + "exhibits/" + eid).json()[QStringLiteral("result")].toObject();
            QCOMPARE(exhibit[QStringLiteral("id")].toInt(), hit[QStringLiteral("eid")].toInt());
            const int sid = exhibit[QStringLiteral("sid")].toInt();
            // The specimen id is the link to the next page; 0 would mean that the exhibit has
            // none.
            QVERIFY2(sid > 0, eid.constData());
            QCOMPARE(get(kApp + "specimens/" + QByteArray::number(sid)).code(), 1);
        }
    }

    void concurrentRequestsAreAllAnswered()
    {
        const Reply floor = get(kApp + "floors/2/pointinfos");
        const int point = floor.json().value(QStringLiteral("result")).toArray().first().toObject().value(QStringLiteral("id")).toInt();
        QVERIFY(point > 0);
        const QByteArray praise = kApp + "pointinfos/" + QByteArray::number(point) + "/praise";
        // Each praise answers with the new total, so this first one both counts and gives the
        // starting point.
        const int start = post(praise, QByteArray()).json().value(QStringLiteral("result")).toInt();
        QVERIFY(start > 0);

        constexpr int kClients = 200;
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::make_unique<Client>(host()));
            // The requests are only queued here; they go out together once the event loop runs in
            // the wait below.
            clients.back()->send(postRequest(praise, QByteArray()));
        }
        QVERIFY(QTest::qWaitFor([&] {
            // A closed connection ends the wait for its client too, and its lacking reply is then
            // reported below.
            return std::all_of(clients.begin(), clients.end(), [](const auto &c) { return c->hasReply() || c->closed(); });
        }, 30000));
        QSet<int> counts;
        for (const auto &client : clients) {
            const std::optional<Reply> reply = client->next(0);
            QVERIFY(reply);
            QCOMPARE(reply->code(), 1);
            counts.insert(reply->json().value(QStringLiteral("result")).toInt());
        }
        // 200 different totals, the lowest start + 1 and the highest start + 200, leave room for
        // each number exactly once. From 5 they would run from 6 to 205; two praises that read the
        // same old total would give one number twice.
        QCOMPARE(counts.size(), kClients);
        QCOMPARE(*std::min_element(counts.begin(), counts.end()), start + 1);
        QCOMPARE(*std::max_element(counts.begin(), counts.end()), start + kClients);
    }

    // What the server confirmed survives kill -9.
    void confirmedWritesSurviveAKill()
    {
        const int uid = registerUser(QStringLiteral("survivor"), QStringLiteral("kept"));
        QVERIFY(uid > 0);
        const QByteArray update = kApp + "accounts/" + QByteArray::number(uid) + "/update";
        QList<QPair<QString, QString>> profile = profileFields();
        // Index 1 is the mobile number in profileFields. The value differs from the registered
        // one, so the login after the restart shows whether the update was kept.
        profile[1].second = QStringLiteral("13900139000");
        QCOMPARE(post(update, formOf(profile)).code(), 1);
        // Three kinds of writes are confirmed before the kill: a changed profile, a praise and an
        // uploaded file.
        const QByteArray praise = kApp + "pointinfos/2001/praise";
        const int praised = post(praise, QByteArray()).json().value(QStringLiteral("result")).toInt();
        QVERIFY(praised > 0);
        const QByteArray picture = pictureBytes("PNG");
        const QByteArray path = upload(picture).body;
        QVERIFY(path.startsWith("upload/"));

        // Ends the process without warning, so it has no chance to write anything out on its way
        // down.
        m_server.kill();
        QVERIFY(m_server.waitForFinished(5000));
        // Shows that the process really was killed and had not ended by itself before.
        QCOMPARE(m_server.exitStatus(), QProcess::CrashExit);
        QVERIFY(startServer());

        const Reply user = login(QStringLiteral("survivor"), QStringLiteral("kept"));
        QCOMPARE(user.code(), 1);
        const QJsonObject result = user.json().value(QStringLiteral("result")).toObject();
        QCOMPARE(result.value(QStringLiteral("uid")).toInt(), uid);
        QCOMPARE(result.value(QStringLiteral("mobile")).toString(), QStringLiteral("13900139000"));
        // One more than before the kill: the confirmed praise was kept, and it was counted once.
        QCOMPARE(post(praise, QByteArray()).json().value(QStringLiteral("result")).toInt(), praised + 1);
        QCOMPARE(get("/museum/" + path).body, picture);
    }
};

QTEST_MAIN(SampleServerTest)
#include "tst_sampleserver.moc"
