/*
 * Sends real HTTP requests from ServiceCommand to local servers and checks how replies, failures
 * and the switch from the in-house to the public server are handled. A test registers an answer,
 * passes a ProbeCommand to send(), waits for the outcome and then looks at the counters, the
 * alerts and the requests the servers logged. The servers and the IM singleton are shared between
 * tests, so init() resets them before each test and data row. The later tests need no network:
 * they cover the conversion of JSON values into record fields and the encoding and decoding of
 * addresses.
 */
#include "commands/GetSystemsCommand.h"
#include "commands/ServiceCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "support/AlertRecorder.h"
#include "support/FakeAppServer.h"
#include "support/RawHttpServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "vo/BaseVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

namespace {

// A request of the test's own, which records what its steps receive.
struct Outcome
{
    int completes = 0;
    int errors = 0;
    // Starts out as JSON null, so a null found here proves nothing unless completes has gone up as
    // well.
    QJsonValue result;
};

// Sends one configurable request and turns the two final callbacks into counters. It stays silent
// otherwise, so alerts seen during a test come from the layer beneath it.
class ProbeCommand : public ServiceCommand
{
public:
    // The path is given without the default prefix; answers are registered under prefixPath() of
    // the same text. The request settings must be in place before execute(), which send() calls.
    ProbeCommand(Outcome *outcome, QString path, Method m = Method::Get, FormVariables vars = {})
        : m_outcome(outcome)
    {
        url = std::move(path);
        method = m;
        urlVar = std::move(vars);
    }

protected:
    void loadCompleteHandler(const QJsonValue &r) override
    {
        ++m_outcome->completes;
        m_outcome->result = r;
    }
    void loadErrorHandler() override { ++m_outcome->errors; }

private:
    // Not owned. It points to a local variable of the test function, which therefore has to
    // outlive the command; the tests wait for the request to end before they return.
    Outcome *m_outcome;
};

// A record with one field of every convertible type.
class SampleVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(QString, text, setText, QStringLiteral("keep"))
    ZV_FIELD(int, number, setNumber, 7)
    ZV_FIELD(double, real, setReal, 1.5)
    ZV_FIELD(bool, flag, setFlag, false)
    ZV_FIELD(QJsonArray, list, setList)
public:
    using BaseVO::BaseVO;
};

// Gives the path a server sees for a probe, so that the tests follow a change of the default
// prefix.
QString prefixPath(const QString &path)
{
    return ServiceCommand::DEFAULT_PREFIX + path;
}

// A successful envelope padded with blanks to exactly size bytes.
QByteArray envelopeOfSize(qint64 size)
{
    // The JSON itself is 27 bytes long, so size must be at least 27. Blanks after a JSON text are
    // legal, which means the padding changes the length of the reply but not its meaning.
    QByteArray body = R"({"code":1,"result":{"a":1}})";
    body.append(QByteArray(size - body.size(), ' '));
    return body;
}

} // namespace

// Both servers listen for the whole run, while their logs start empty in each test. The exact
// request counts below rely on that.
class RequestLayerTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_public;
    FakeAppServer m_inHouse;
    bool m_inHouseUp = false;

    // The test object becomes the parent, so a command left over at the end is deleted with it;
    // normally the command deletes itself after its last step. The event lives only for the
    // duration of this call, while the reply comes later.
    void send(ServiceCommand *command)
    {
        BusEvent event(QStringLiteral("probe"));
        command->setParent(this);
        command->execute(event);
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt skip the test functions altogether, so they can assume that both
        // addresses answer.
        QVERIFY(m_public.listen(zvtest::publicAddress()));
        m_inHouseUp = m_inHouse.listen(zvtest::inHouseAddress());
        QVERIFY(m_inHouseUp);
    }
    void init()
    {
        // Runs before each data row too, not just once per function. It brings back the server
        // settings a test has changed, such as isIn or the server address.
        zvtest::resetApp();
        m_public.clear();
        m_inHouse.clear();
    }

    // The rows show three outcomes. A code of 1 completes without an alert; another or a missing
    // code calls the error handler and shows msg as an alert; a body that can't be read as an
    // envelope does neither.
    void envelopeCodes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("completes");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("code 1") << QByteArray(R"({"code":1,"msg":"","result":{"a":1}})") << 1 << 0 << QStringList{};
        // The code is compared by its numeric value, so the text "1" and the number 1.0 count as
        // success like a plain 1. The result may be an array, or be absent as in the next row.
        QTest::newRow("code as text") << QByteArray(R"({"code":"1","result":[1]})") << 1 << 0 << QStringList{};
        QTest::newRow("code 1.0") << QByteArray(R"({"code":1.0})") << 1 << 0 << QStringList{};
        QTest::newRow("code 0") << QByteArray(R"({"code":0,"msg":"账号不存在"})") << 0 << 1 << QStringList{"账号不存在"};
        QTest::newRow("code -1") << QByteArray(R"({"code":-1,"msg":"失败"})") << 0 << 1 << QStringList{"失败"};
        QTest::newRow("no code") << QByteArray(R"({"msg":"无"})") << 0 << 1 << QStringList{"无"};
        // A missing msg still raises an alert, with empty text. The expected list therefore holds
        // one empty string and isn't itself empty.
        QTest::newRow("no msg") << QByteArray(R"({"code":2})") << 0 << 1 << QStringList{""};
        // A top-level array counts as an envelope without code and msg, so it takes the error
        // path. A bare null or number, further down, is treated like a body that isn't JSON.
        QTest::newRow("array") << QByteArray(R"([1,2])") << 0 << 1 << QStringList{""};
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << 0 << 0 << QStringList{};
        QTest::newRow("JSON null") << QByteArray("null") << 0 << 0 << QStringList{};
        QTest::newRow("JSON number") << QByteArray("3") << 0 << 0 << QStringList{};
        QTest::newRow("empty body") << QByteArray("") << 0 << 0 << QStringList{};
    }
    void envelopeCodes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, completes);
        QFETCH(int, errors);
        QFETCH(QStringList, alerts);
        // Created before the request goes out, so that it is in place when an alert comes.
        AlertRecorder recorder;
        m_public.on("GET", prefixPath("probe"), FakeAppServer::raw(body));
        Outcome outcome;
        send(new ProbeCommand(&outcome, "probe"));
        QVERIFY(m_public.waitForRequests(1));
        // For code 0 this waits for 0 completes + 1 error + 1 alert = 2. For the silent rows the
        // sum is 0 and the wait ends at once, so the wait for idle requests after it is what gives
        // an unwanted late callback time to show.
        QTRY_COMPARE(outcome.completes + outcome.errors + recorder.count(), completes + errors + alerts.size());
        QVERIFY(zvtest::waitForRequestsIdle());
        QCOMPARE(outcome.completes, completes);
        QCOMPARE(outcome.errors, errors);
        QCOMPARE(recorder.texts(), alerts);
    }

    // A reply whose result is null is still a success. The handler has to run and receive the
    // null, which is why the count is checked before the value.
    void nullResultReachesTheHandler()
    {
        m_public.on("GET", prefixPath("probe"), FakeAppServer::ok(QJsonValue::Null));
        Outcome outcome;
        send(new ProbeCommand(&outcome, "probe"));
        QTRY_COMPARE(outcome.completes, 1);
        QVERIFY(outcome.result.isNull());
    }

    void getAndPostCarryFormEncodedVariables()
    {
        // The star registers one answer for both methods, so GET and POST meet the same server
        // behaviour.
        m_public.on("*", prefixPath("probe"), FakeAppServer::ok());
        FormVariables vars;
        vars.set("keyword", "恐龙 & 化石=1+2");
        vars.set("mac", QString()); // none travels as empty text
        vars.set("a b", "~x");
        Outcome get, post;
        send(new ProbeCommand(&get, "probe", ServiceCommand::Method::Get, vars));
        // The POST is sent after the GET has completed, which fixes the order of the log:
        // requests[0] is the GET and requests[1] the POST.
        QTRY_COMPARE(get.completes, 1);
        send(new ProbeCommand(&post, "probe", ServiceCommand::Method::Post, vars));
        QTRY_COMPARE(post.completes, 1);

        const auto requests = m_public.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, QString("GET"));
        QCOMPARE(requests[0].var("keyword"), QString("恐龙 & 化石=1+2"));
        // The name must be sent even though its value is a null string; the next line then checks
        // that the value arrives as empty text.
        QVERIFY(requests[0].has("mac"));
        QCOMPARE(requests[0].var("mac"), QString(""));
        QCOMPARE(requests[0].var("a b"), QString("~x"));
        // Every reserved character is escaped, the unreserved ones are not.
        QVERIFY(requests[0].rawTarget.contains("keyword=%E6%81%90%E9%BE%99%20%26%20%E5%8C%96%E7%9F%B3%3D1%2B2"));
        // Names are escaped like values, with a blank as %20 and not as "+". The tilde is an
        // unreserved character and stays as it is.
        QVERIFY(requests[0].rawTarget.contains("a%20b=~x"));
        QCOMPARE(requests[1].method, QString("POST"));
        // Only the beginning is compared, which leaves room for a charset after the type.
        QVERIFY(requests[1].contentType.startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(requests[1].var("keyword"), QString("恐龙 & 化石=1+2"));
        // For a POST the variables belong in the body, so the address must carry no query.
        QVERIFY(requests[1].query.isEmpty());
    }

    // Compares the whole request target, so even a lone "?" at the end would fail the test.
    void getWithoutVariablesSendsTheBareAddress()
    {
        m_public.on("GET", prefixPath("bare"), FakeAppServer::ok());
        Outcome outcome;
        send(new ProbeCommand(&outcome, "bare"));
        QTRY_COMPARE(outcome.completes, 1);
        QCOMPARE(m_public.requests().first().rawTarget, QByteArray("/museum/app/museum/bare"));
    }

    // In-house server down while isIn: switch all bases back, resend once, same request.
    void fallbackResendsTheSameRequestToThePublicServer()
    {
        AlertRecorder recorder;
        IM::self()->switchToInHouseServer();
        // The server is reachable but answers 503: an HTTP error status has to trigger the
        // fallback just as a dead connection would.
        m_inHouse.on("POST", prefixPath("probe"), FakeAppServer::raw("down", 503, "text/plain"));
        m_public.on("POST", prefixPath("probe"), FakeAppServer::ok(QJsonObject{{"ok", true}}));
        FormVariables vars;
        vars.set("userId", 5);
        Outcome outcome;
        send(new ProbeCommand(&outcome, "probe", ServiceCommand::Method::Post, vars));
        QTRY_COMPARE(outcome.completes, 1);
        // One request on each side shows that the resend happens once and isn't repeated to the
        // in-house server. The variable checked next shows that the form body survived the resend.
        QCOMPARE(m_inHouse.requests().size(), 1);
        QCOMPARE(m_public.requests().size(), 1);
        QCOMPARE(m_public.requests().first().var("userId"), QString("5"));
        // The switch outlasts this one request: isIn is off and the resource base points to the
        // public server again, so later requests go there directly.
        QVERIFY(!IM::self()->isIn());
        QCOMPARE(IM::self()->resourceBaseUrl(), "http://" + zvtest::publicAddress() + ":8080/museum/");
        QCOMPARE(recorder.count(), 0);
    }

    // A reply is read up to its bound; a larger one is a silent network error.
    void replySizeBound_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("completes");
        QTest::newRow("at the bound") << ServiceCommand::MAX_REPLY_BYTES << 1;
        QTest::newRow("one byte past") << ServiceCommand::MAX_REPLY_BYTES + 1 << 0;
    }
    void replySizeBound()
    {
        QFETCH(qint64, size);
        QFETCH(int, completes);
        AlertRecorder recorder;
        m_public.on("GET", prefixPath("probe"), FakeAppServer::raw(envelopeOfSize(size)));
        Outcome outcome;
        send(new ProbeCommand(&outcome, "probe"));
        QVERIFY(m_public.waitForRequests(1));
        // The larger row expects no callback and no alert, so there is no event to wait for.
        // Waiting until the requests are idle makes the zeros below meaningful.
        QVERIFY(zvtest::waitForRequestsIdle());
        QCOMPARE(outcome.completes, completes);
        QCOMPARE(outcome.errors, 0);
        QCOMPARE(recorder.count(), 0);
    }

    // The load stops as soon as the bound is passed, without waiting for a
    // body that may never end.
    void oversizedReplyIsAbortedEarly_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        const QByteArray status = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        // Without a Content-Length the client can't know the size beforehand and has to count the
        // bytes as they come in.
        QTest::newRow("no length, more bytes than the bound")
            << status << envelopeOfSize(ServiceCommand::MAX_REPLY_BYTES + 1024);
        // Here 1073741824 bytes are announced but just 1024 are sent, so the header is what gives
        // the size away. A client that waited for the rest would run into the timeout.
        QTest::newRow("announced length past the bound")
            << status + "Content-Length: 1073741824\r\n" << envelopeOfSize(1024);
    }
    void oversizedReplyIsAbortedEarly()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        RawHttpServer server;
        QVERIFY(server.listen(zvtest::publicAddress()));
        server.answer(head, body);
        // Sends the app to this server in place of m_public. It must happen before send(), and the
        // next init() has to undo it.
        IM::self()->setAPP_SERVER_URL(server.base());
        Outcome outcome;
        auto *command = new ProbeCommand(&outcome, "probe");
        // A QPointer turns null when its object is deleted. It is set before send(), while the
        // command is certain to exist, and lets the test see the end of a command that calls no
        // handler.
        QPointer<QObject> alive(command);
        send(command);
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        // With isIn off, an aborted load isn't sent again, so the server sees one request.
        QCOMPARE(server.requests(), 1);
        QCOMPARE(outcome.completes + outcome.errors, 0);
        // The server may notice the closed connection a little after the command is gone, hence
        // the waiting form of the comparison.
        QTRY_COMPARE(server.closedByClient(), 1);
    }

    // Too large counts as a network error: from the in-house server, the
    // request goes once more to the public one.
    void oversizedInHouseReplyFallsBack()
    {
        // Turns isIn on, without which the oversized reply would end silently as in the tests
        // above.
        IM::self()->switchToInHouseServer();
        m_inHouse.on("GET", prefixPath("probe"), FakeAppServer::raw(envelopeOfSize(ServiceCommand::MAX_REPLY_BYTES + 1)));
        m_public.on("GET", prefixPath("probe"), FakeAppServer::ok(QJsonObject{{"ok", true}}));
        Outcome outcome;
        send(new ProbeCommand(&outcome, "probe"));
        QTRY_COMPARE(outcome.completes, 1);
        QCOMPARE(outcome.result.toObject().value("ok"), QJsonValue(true));
        QCOMPARE(m_inHouse.requests().size(), 1);
        QVERIFY(!IM::self()->isIn());
    }

    void failureOnThePublicServerIsSilent()
    {
        AlertRecorder recorder;
        m_public.on("GET", prefixPath("probe"), FakeAppServer::raw("", 500, "text/plain"));
        Outcome outcome;
        auto *command = new ProbeCommand(&outcome, "probe");
        QPointer<QObject> alive(command);
        send(command);
        QVERIFY(m_public.waitForRequests(1));
        QTRY_VERIFY(!alive); // the command is gone after its last step
        // A single request shows that a failure with isIn off leads to no resend.
        QCOMPARE(m_public.requests().size(), 1);
        QCOMPARE(outcome.completes + outcome.errors, 0);
        QCOMPARE(recorder.count(), 0);
    }

    // The resend fails too: with isIn set again in between, it falls back once more.
    void decisionRestsOnIsInAtTheMomentOfTheError()
    {
        IM::self()->switchToInHouseServer();
        int publicHits = 0;
        m_inHouse.on("GET", prefixPath("probe"), FakeAppServer::raw("", 502, "text/plain"));
        // The handler changes locals by reference, so the test has to stay in this function until
        // the requests are idle.
        m_public.on("GET", prefixPath("probe"), [&](const FakeAppServer::Request &) {
            ++publicHits;
            if (publicHits == 1)
                IM::self()->switchToInHouseServer(); // a datagram arrives meanwhile
            // The failure is returned after isIn has been switched on, so the client finds it on
            // when the error reaches it, though it was off when the request was sent.
            return FakeAppServer::raw("", 502, "text/plain");
        });
        Outcome outcome;
        send(new ProbeCommand(&outcome, "probe"));
        // Three requests in total: one in-house, then two public ones. The second switch adds no
        // in-house request, because the fallback returns to the public server before it resends.
        QTRY_COMPARE(m_inHouse.requests().size() + m_public.requests().size(), 3);
        QVERIFY(zvtest::waitForRequestsIdle());
        // in-house fails; public fails after isIn was set again, so it falls back
        // and resends once more; that public failure finds isIn false: silent.
        QCOMPARE(m_inHouse.requests().size(), 1);
        QCOMPARE(m_public.requests().size(), 2);
        QVERIFY(!IM::self()->isIn());
    }

    // The first failure turns isIn off and is sent again. The second failure then finds isIn off
    // and ends silently, so two requests yield one completion.
    void twoFailingInHouseRequestsResendOnlyTheFirst()
    {
        IM::self()->switchToInHouseServer();
        m_inHouse.on("GET", prefixPath("probe"), FakeAppServer::raw("", 502, "text/plain"));
        m_public.on("GET", prefixPath("probe"), FakeAppServer::ok());
        Outcome first, second;
        // Both go out to the in-house server before either fails.
        send(new ProbeCommand(&first, "probe"));
        send(new ProbeCommand(&second, "probe"));
        QTRY_COMPARE(m_inHouse.requests().size(), 2);
        // The sum is compared because either of the two may be the one whose failure arrives
        // first.
        QTRY_COMPARE(first.completes + second.completes, 1);
        QVERIFY(zvtest::waitForRequestsIdle());
        QCOMPARE(m_public.requests().size(), 1);
    }

    void getSystemsSetsTheBases()
    {
        // The controller must exist before the event is dispatched, since it is what turns
        // GET_SYSTEMS into a request.
        GlobalController controller;
        m_public.on("GET", prefixPath("systems"),
                    FakeAppServer::ok(QJsonObject{{"baseUrl", "http://h:1/museum"}, {"resourceBaseUrl", "http://h:1/res"}}));
        BusEvent(GlobalController::GET_SYSTEMS).dispatch();
        // The reply gives both bases without a final slash and they are stored with one, so "/res"
        // becomes "/res/". The next line doesn't wait, so the other base has to be set by the time
        // this one is.
        QTRY_COMPARE(IM::self()->resourceBaseUrl(), QString("http://h:1/res/"));
        QCOMPARE(IM::self()->baseUrl(), QString("http://h:1/museum/"));
    }

    // A row holds the reply and the value expected in all four scalar fields, so a conversion that
    // touched a neighbouring field would fail as well.
    void copyValue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<double>("real");
        QTest::addColumn<bool>("flag");
        // Fields absent from the reply keep their values: "keep", 7, 1.5, false.
        QTest::newRow("nothing") << QByteArray("{}") << "keep" << 7 << 1.5 << false;
        QTest::newRow("unknown keys") << QByteArray(R"({"other":1})") << "keep" << 7 << 1.5 << false;
        QTest::newRow("number into text") << QByteArray(R"({"text":12})") << "12" << 7 << 1.5 << false;
        QTest::newRow("real into text") << QByteArray(R"({"text":1.25})") << "1.25" << 7 << 1.5 << false;
        // A number goes into text as its shortest text; whole numbers in full.
        QTest::newRow("0.1 into text") << QByteArray(R"({"text":0.1})") << "0.1" << 7 << 1.5 << false;
        QTest::newRow("0.3 into text") << QByteArray(R"({"text":0.3})") << "0.3" << 7 << 1.5 << false;
        QTest::newRow("negative real into text") << QByteArray(R"({"text":-2.675})") << "-2.675" << 7 << 1.5 << false;
        QTest::newRow("small into text") << QByteArray(R"({"text":1e-7})") << "1e-07" << 7 << 1.5 << false;
        // This number is whole too, yet it keeps its exponent. Writing whole numbers in full thus
        // has an upper limit, which lies above the 1e16 of a later row.
        QTest::newRow("large real into text") << QByteArray(R"({"text":1.5e300})") << "1.5e+300" << 7 << 1.5 << false;
        QTest::newRow("fraction past 1e15 into text")
            << QByteArray(R"({"text":1000000000000000.5})") << "1000000000000000.5" << 7 << 1.5 << false;
        QTest::newRow("1e16 into text") << QByteArray(R"({"text":1e16})") << "10000000000000000" << 7 << 1.5 << false;
        QTest::newRow("truth into text") << QByteArray(R"({"text":true})") << "true" << 7 << 1.5 << false;
        QTest::newRow("null into text") << QByteArray(R"({"text":null})") << QString() << 7 << 1.5 << false;
        // The fraction is dropped towards zero, without rounding: 3.9 becomes 3 and -3.9 becomes
        // -3.
        QTest::newRow("real cut into int") << QByteArray(R"({"number":3.9})") << "keep" << 3 << 1.5 << false;
        QTest::newRow("negative cut") << QByteArray(R"({"number":-3.9})") << "keep" << -3 << 1.5 << false;
        QTest::newRow("numeric text into int") << QByteArray(R"({"number":"42"})") << "keep" << 42 << 1.5 << false;
        QTest::newRow("truth into int") << QByteArray(R"({"number":true})") << "keep" << 1 << 1.5 << false;
        QTest::newRow("word into int") << QByteArray(R"({"number":"abc"})") << "keep" << 0 << 1.5 << false;
        QTest::newRow("null into int") << QByteArray(R"({"number":null})") << "keep" << 0 << 1.5 << false;
        // Consistent with the wrapping below: a double this large is a multiple of 2^32, so
        // nothing is left in the lower 32 bits.
        QTest::newRow("huge into int") << QByteArray(R"({"number":1e300})") << "keep" << 0 << 1.5 << false;
        // 4294967301 - 4294967296 = 5: what counts past the int range is the remainder modulo
        // 2^32.
        QTest::newRow("2^32+5 wraps") << QByteArray(R"({"number":4294967301})") << "keep" << 5 << 1.5 << false;
        // The edges of the 32-bit range: inside, cut; past them, wrapped.
        QTest::newRow("just under 2^31") << QByteArray(R"({"number":2147483647.9})") << "keep" << 2147483647 << 1.5 << false;
        // 2147483648 - 4294967296 = -2147483648. The cast makes the value an int, as the column
        // type demands; the bare literal would have a wider type.
        QTest::newRow("2^31 wraps") << QByteArray(R"({"number":2147483648})") << "keep" << int(-2147483648LL) << 1.5 << false;
        QTest::newRow("just over -2^31-1") << QByteArray(R"({"number":-2147483648.9})") << "keep" << int(-2147483648LL) << 1.5 << false;
        // The other direction: -2147483649 + 4294967296 = 2147483647.
        QTest::newRow("-2^31-1 wraps") << QByteArray(R"({"number":-2147483649})") << "keep" << 2147483647 << 1.5 << false;
        QTest::newRow("numeric text into real") << QByteArray(R"({"real":"2.5"})") << "keep" << 7 << 2.5 << false;
        QTest::newRow("null into real") << QByteArray(R"({"real":null})") << "keep" << 7 << 0.0 << false;
        QTest::newRow("empty into real") << QByteArray(R"({"real":""})") << "keep" << 7 << 0.0 << false;
        // A word gives NaN in a real field but 0 in an int field, while empty text gives 0 in the
        // real field.
        QTest::newRow("word into real") << QByteArray(R"({"real":"x"})") << "keep" << 7 << qQNaN() << false;
        QTest::newRow("1 into flag") << QByteArray(R"({"flag":1})") << "keep" << 7 << 1.5 << true;
        QTest::newRow("0 into flag") << QByteArray(R"({"flag":0})") << "keep" << 7 << 1.5 << false;
        // Text is true when it isn't empty, so even "0" sets the flag; the number 0 doesn't.
        QTest::newRow("text into flag") << QByteArray(R"({"flag":"0"})") << "keep" << 7 << 1.5 << true;
        QTest::newRow("empty into flag") << QByteArray(R"({"flag":""})") << "keep" << 7 << 1.5 << false;
        QTest::newRow("null into flag") << QByteArray(R"({"flag":null})") << "keep" << 7 << 1.5 << false;
    }
    void copyValue()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(double, real);
        QFETCH(bool, flag);
        SampleVO record;
        record.copyValue(QJsonDocument::fromJson(json).object());
        QCOMPARE(record.text(), text);
        // QCOMPARE takes a null and an empty QString as equal, so the difference is checked
        // separately. It matters for the row where null goes into the text.
        QCOMPARE(record.text().isNull(), text.isNull());
        QCOMPARE(record.number(), number);
        // NaN isn't equal to itself, so the NaN row is checked with isnan instead of a comparison.
        if (std::isnan(real))
            QVERIFY(std::isnan(record.real()));
        else
            QCOMPARE(record.real(), real);
        QCOMPARE(record.flag(), flag);
    }

    void copyValuePassesArraysThrough()
    {
        SampleVO record;
        record.copyValue(QJsonDocument::fromJson(R"({"list":["a","b"]})").object());
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(record.list(), (QJsonArray{"a", "b"}));
    }

    void uriCodec_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("encoded");
        // Characters with a meaning in an address, "#" included, pass unescaped, so a complete
        // address can be encoded without losing its structure.
        QTest::newRow("ascii marks kept") << "a-_.!~*'();/?:@&=+$,#z" << "a-_.!~*'();/?:@&=+$,#z";
        QTest::newRow("blank and percent") << "a b%" << "a%20b%25";
        QTest::newRow("chinese") << "恐龙" << "%E6%81%90%E9%BE%99";
        // The character is a surrogate pair in a QString. The pair has to become one sequence of
        // four bytes, not two of three.
        QTest::newRow("emoji") << "🦕" << "%F0%9F%A6%95";
        QTest::newRow("quotes and brackets") << "\"<>[]{}|\\^`" << "%22%3C%3E%5B%5D%7B%7D%7C%5C%5E%60";
        // U+FFFD is also what decoders put in place of bad input. As real text it must survive, so
        // it can't serve as the sign of a failed decoding.
        QTest::newRow("replacement character") << QString(QChar(0xFFFD)) << "%EF%BF%BD";
        // Text decoders often drop a leading byte order mark; here it has to be kept, at the start
        // as well as in the middle of a text.
        QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) << "%EF%BB%BF";
        QTest::newRow("marks twice, between text")
            << QStringView(u"a\uFEFF\uFEFFb\uFFFD\uFFFDc").toString() << "a%EF%BB%BF%EF%BB%BFb%EF%BF%BD%EF%BF%BDc";
        QTest::newRow("mixed") << QStringView(u"恐\uFEFF龙 \uFFFD🦕%").toString() << "%E6%81%90%EF%BB%BF%E9%BE%99%20%EF%BF%BD%F0%9F%A6%95%25";
        // The first and last characters with UTF-8 sequences of two, three and four bytes: U+0080
        // and U+07FF, U+0800 and U+FFFF, U+10000 and U+10FFFF.
        QTest::newRow("length edges") << QString::fromUcs4(U"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF")
                                      << "%C2%80%DF%BF%E0%A0%80%EF%BF%BF%F0%90%80%80%F4%8F%BF%BF";
    }
    // Checks a row in both directions, so the table may hold only pairs that decode back to the
    // same plain text.
    void uriCodec()
    {
        QFETCH(QString, plain);
        QFETCH(QString, encoded);
        QCOMPARE(zv::UriCodec::encodeURI(plain), encoded);
        QCOMPARE(zv::UriCodec::decodeURI(encoded), plain);
    }

    // Decoding undoes encoding for any text, whatever its characters.
    void uriCodecRoundTripsRandomText()
    {
        // The fixed seed produces the same texts on each run, so a failure can be repeated.
        QRandomGenerator random(20240611);
        const auto character = [&random]() -> char32_t {
            switch (random.bounded(6)) {
            case 0:
                return char32_t(random.bounded(0x20, 0x7F)); // printable ASCII, reserved marks and %
            case 1:
                return char32_t(random.bounded(0x20)); // controls
            case 2: {
                // Draws from 0x80 to 0xF7FF and moves values from 0xD800 on up by 0x800: 0xD800
                // becomes 0xE000 and 0xF7FF becomes 0xFFFF. Lone surrogates have no UTF-8 form and
                // couldn't make the round trip.
                const char32_t c = char32_t(random.bounded(0x80, 0x10000 - 0x800));
                return c < 0xD800 ? c : c + 0x800; // the BMP without surrogates
            }
            case 3:
                return char32_t(random.bounded(0x10000, 0x110000));
            case 4:
                // The two marks get a case of their own, since drawn from the whole range they
                // would hardly turn up.
                return random.bounded(2) ? U'\uFEFF' : U'\uFFFD';
            default:
                // The string has seven characters, so the index runs from 0 to 6 and doesn't reach
                // the terminator.
                return U"恐龙%;/?#"[random.bounded(7)];
            }
        };
        for (int round = 0; round < 3000; ++round) {
            std::u32string codes;
            // Gives 0 to 23 characters, so empty text is tested too.
            for (int i = random.bounded(24); i > 0; --i)
                codes.push_back(character());
            const QString text = QString::fromStdU32String(codes);
            // Decoding must be a single pass: a plain "%2F" is encoded as "%252F", and a second
            // pass would meet the escape again.
            const QString encoded = zv::UriCodec::encodeURI(text);
            QCOMPARE(zv::UriCodec::decodeURI(encoded), text);
        }
    }

    // Escapes of reserved characters stay as they are, because decoding "a%2Fb" to "a/b" would
    // change the structure of an address. In the malformed rows the input comes back unchanged.
    void uriDecodeKeepsReservedEscapes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("reserved stay") << "a%2Fb%3Fc%23d%26e%3Df%2Bg%24h%2Ci%3Bj%3Ak%40l"
                                       << "a%2Fb%3Fc%23d%26e%3Df%2Bg%24h%2Ci%3Bj%3Ak%40l";
        // Hex digits are accepted in lower case as well.
        QTest::newRow("others decode") << "%7E%20%41%e6%81%90" << "~ A恐";
        QTest::newRow("lone percent") << "100%" << "100%";
        QTest::newRow("bad hex") << "%zz" << "%zz";
        QTest::newRow("cut sequence") << "%E6%81" << "%E6%81";
        // %41 is a valid escape for "A", but E6 calls for two continuation bytes. The escape isn't
        // decoded on its own either.
        QTest::newRow("bad continuation") << "%E6%41%90" << "%E6%41%90";
        // C0 AF and E0 80 AF are longer spellings of "/", which UTF-8 forbids. Accepting them
        // would let a reserved character through decoded.
        QTest::newRow("overlong") << "a%C0%AFb%E0%80%AF" << "a%C0%AFb%E0%80%AF";
        // ED A0 80 would be the surrogate U+D800, and F4 90 80 80 in the next row would be
        // U+110000, one past the last code point.
        QTest::newRow("surrogate") << "%ED%A0%80" << "%ED%A0%80";
        QTest::newRow("past U+10FFFF") << "%F4%90%80%80" << "%F4%90%80%80";
        QTest::newRow("no lead byte") << "%80%FF" << "%80%FF";
        // Decoding is all or nothing: the bad C0 80 at the end also leaves the valid %20 and the
        // mark before it escaped.
        QTest::newRow("one bad among good") << "%EF%BB%BF%20%C0%80" << "%EF%BB%BF%20%C0%80";
    }
    void uriDecodeKeepsReservedEscapes()
    {
        QFETCH(QString, input);
        QFETCH(QString, decoded);
        QCOMPARE(zv::UriCodec::decodeURI(input), decoded);
    }
};

// Creates the application object whose event loop drives the network replies and the QTRY waits.
// The moc output below serves both SampleVO and the test class.
QTEST_MAIN(RequestLayerTest)
#include "tst_requestlayer.moc"
