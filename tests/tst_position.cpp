/*
 * Drives the positioning path of the app from raw datagram to visible effect. Payloads go in
 * through MapPositioning::onData(), or through a real UDP socket in the last tests, and the
 * results are read back from the IM singleton, the marker, Qt signals and the requests that two
 * fake servers record. IM holds the state the tests share: position record, shown floor, current
 * area, area message, hunt settings and server address. That is why the app is reset and a new
 * GlobalController made before a test runs. The tests rely on floor 2 being the shown floor after
 * that reset.
 */
#include "commands/Command.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/ShowAreaInfoEvent.h"
#include "platform/PositioningReceiver.h"
#include "support/AlertRecorder.h"
#include "support/DatagramSender.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/MapPositioning.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "vo/AreaTipVO.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"

#include <QJsonObject>
#include <QParallelAnimationGroup>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

namespace {

// A datagram port of this test program's own: 47000 + the third octet of
// its loopback address, so that test programs never share one.
quint16 ownPort(int offset = 0)
{
    // Four consecutive ports belong to one address, so offset must stay within 0 to 3 or it
    // reaches into the next program's range. A third octet of 9 gives 47036 to 47039; 255 gives at
    // most 48023, which still fits a quint16. An address without four parts falls back to 9.
    const QStringList parts = zvtest::publicAddress().split(QLatin1Char('.'));
    const int net = parts.size() == 4 ? parts.at(2).toInt() : 9;
    return static_cast<quint16>(47000 + net * 4 + offset);
}

// A datagram in map units (the sender speaks positioning units).
QByteArray at(int mapX, int mapY, int floor, const QString &area = QStringLiteral("A1"))
{
    // One positioning unit is 0.32 map units, so the factor is 1 / 0.32 = 3.125. Map X 100 is sent
    // as 312.5 and read back as 100. The factor is exact in binary, so whole map units survive the
    // round trip.
    return DatagramSender::position(mapX * 3.125, mapY * 3.125, floor, area);
}

// The decoded form of the path, as a fake server matches and reports it. The encoded form on the
// wire is checked through rawTarget instead.
QString messagePath(const QString &area)
{
    return QStringLiteral("/museum/app/message/") + area;
}

// A hunt target in the same map units as at() takes, so distances between the two can be read off
// directly.
std::shared_ptr<PointVO> target(int id, int floor, double x, double y)
{
    auto point = zv::makeRecord<PointVO>();
    point->setId(id);
    point->setType(3);
    point->setFloorCode(floor);
    point->setPointX(x);
    point->setPointY(y);
    return point;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. init() and cleanup() surround each single row, so no row may count on
// state left by the one before.
class PositionTest : public QObject
{
    Q_OBJECT
private:
    // Both servers listen for the whole run. Requests reach m_public until a datagram has switched
    // the app over, and m_inHouse afterwards, so a test must look at the server that matches
    // whether it has sent a datagram.
    FakeAppServer m_public;
    FakeAppServer m_inHouse;
    GlobalController *m_controller = nullptr;

    // Asks IM again on each call instead of keeping the pointer. parser() compares two such calls
    // to show that the record is filled in place and not replaced.
    static MyselfMapPointVO *me() { return IM::self()->mySelfPosObject(); }

private slots:
    void initTestCase()
    {
        // A failure here in initTestCase() makes Qt Test skip the tests, which could not get an
        // answer anyway.
        QVERIFY(m_public.listen(zvtest::publicAddress()));
        QVERIFY(m_inHouse.listen(zvtest::inHouseAddress()));
    }
    void init()
    {
        // The reset comes before the new controller is made, so that the controller starts on
        // fresh state.
        zvtest::resetApp();
        // Tests count requests and read the first one, so what earlier tests left must go. This
        // has to come before the default answers are registered below; a test may then override
        // one of them with its own on().
        m_public.clear();
        m_inHouse.clear();
        // The areas the tests walk through have no message unless a test says
        // otherwise. (An unanswered request would count as a network error.)
        for (FakeAppServer *server : {&m_public, &m_inHouse})
            for (const char *area : {"A", "A1", "B", "C", "D"})
                server->on("GET", messagePath(QString::fromLatin1(area)), FakeAppServer::ok());
        // Normally already null. It is still set when the wait in cleanup() failed, because
        // QTRY_VERIFY returns from the function before the delete there is reached.
        delete m_controller;
        m_controller = new GlobalController(this);
    }
    void cleanup()
    {
        // Every request of the test is answered before the next one starts.
        QTRY_VERIFY(m_controller->findChildren<Command *>().isEmpty());
        // Deleted after the wait above, since running commands are children of the controller and
        // would be destroyed with it in the middle of a request.
        delete m_controller;
        m_controller = nullptr;
    }

    // --- The datagram

    void parser_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("isln");
        QTest::addColumn<int>("floor");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("ip");

        // A null string, expected for a field the datagram does not have at all. An empty string
        // literal in a row stands for a field that is present but empty.
        const QString none;
        // Coordinates are expected in map units: 1000 * 0.32 = 320 and 2000 * 0.32 = 640.
        QTest::newRow("seven fields") << QByteArray("AA:BB,1000,2000,1,3,A301,10.0.0.1") << true << "AA:BB" << 320
                                      << 640 << 1 << 3 << "A301" << "10.0.0.1";
        // The sign is dropped, not refused: -1000 gives 320, the same as 1000.
        QTest::newRow("negative X") << QByteArray("m,-1000,2000,1,2,A,ip") << true << "m" << 320 << 640 << 1 << 2
                                    << "A" << "ip";
        // 1000.9 * 0.32 = 320.288 becomes 320, and 3.1 * 0.32 = 0.992 becomes 0, so the result is
        // truncated and not rounded.
        QTest::newRow("fraction cut off") << QByteArray("m,1000.9,3.1,1,2,A,ip") << true << "m" << 320 << 0 << 1
                                          << 2 << "A" << "ip";
        // Shows that scaling comes before truncation: 6.25 * 0.32 is exactly 2, while cutting 6.25
        // to 6 first would give 1.92 and so 1.
        QTest::newRow("negative fraction") << QByteArray("m,-1000.9,-6.25,0,2,A,ip") << true << "m" << 320 << 2
                                           << 0 << 2 << "A" << "ip";
        QTest::newRow("spaces around numbers") << QByteArray("m, 1000 , 2000,1 , 4 ,A,ip") << true << "m" << 320
                                               << 640 << 1 << 4 << "A" << "ip";
        // Five fields are the least that is read; the floor is the last one required.
        QTest::newRow("area and IP missing") << QByteArray("m,100,200,1,2") << true << "m" << 32 << 64 << 1 << 2
                                             << none << none;
        // The flag may be empty and then counts as 0, whereas an empty coordinate makes the whole
        // datagram invalid (see "X missing" below).
        QTest::newRow("empty fields") << QByteArray(",100,200,,5,,") << true << "" << 32 << 64 << 0 << 5 << ""
                                      << "";
        QTest::newRow("flag not a number") << QByteArray("m,100,200,yes,2,A,ip") << true << "m" << 32 << 64 << 0
                                           << 2 << "A" << "ip";
        QTest::newRow("extra fields") << QByteArray("m,100,200,1,2,A,ip,more,fields") << true << "m" << 32 << 64
                                      << 1 << 2 << "A" << "ip";
        // 12800 * 0.32 = 4096 is the largest coordinate accepted. The row "X off the map" has
        // 12803.2, which scales to 4097.024 and is refused.
        QTest::newRow("map edge") << QByteArray("m,12800,0,1,1,A,ip") << true << "m" << 4096 << 0 << 1 << 1
                                  << "A" << "ip";
        // Bytes above 0x7f are read as Latin-1, one character per byte. Read as UTF-8 these bytes
        // would be invalid and the text would be lost.
        QTest::newRow("single-byte characters") << QByteArray("\xe9t\xe9,100,200,1,2,\xc4,ip") << true
                                                << QString::fromLatin1("\xe9t\xe9") << 32 << 64 << 1 << 2
                                                << QString::fromLatin1("\xc4") << "ip";
        // The parser does not alter the area. Making it harmless inside a URL is left to the
        // request, which areaIdTravelsAsOneEncodedSegment() checks.
        QTest::newRow("path text in the area kept as sent")
            << QByteArray("m,100,200,1,2,../../admin?x=1#y,ip") << true << "m" << 32 << 64 << 1 << 2
            << "../../admin?x=1#y" << "ip";

        // The remaining columns are mere filler, because parser() returns before fetching them
        // when nothing is to be read.
        auto ignored = [&](const char *name, const QByteArray &payload) {
            QTest::newRow(name) << payload << false << none << 0 << 0 << 0 << 0 << none << none;
        };
        ignored("empty", QByteArray());
        ignored("floor missing", "m,100,200,1");
        // Floors 1 to 5 are accepted, written as whole numbers. This row and the next are the
        // values just outside that range.
        ignored("floor 0", "m,100,200,1,0,A,ip");
        ignored("floor 6", "m,100,200,1,6,A,ip");
        ignored("floor -2", "m,100,200,1,-2,A,ip");
        ignored("floor not a number", "m,100,200,1,two,A,ip");
        ignored("floor fraction", "m,100,200,1,2.5,A,ip");
        ignored("X missing", "m,,200,1,2,A,ip");
        ignored("X text", "m,abc,200,1,2,A,ip");
        ignored("X NaN", "m,nan,200,1,2,A,ip");
        ignored("Y infinite", "m,100,inf,1,2,A,ip");
        ignored("X off the map", "m,12803.2,0,1,2,A,ip");
        // Refused for its size, not its sign, as the sign is dropped before the range matters.
        ignored("Y off the map", "m,0,-1e9,1,2,A,ip");
        ignored("X huge", "m,1e308,0,1,2,A,ip");
        ignored("hex X", "m,0x10,0,1,2,A,ip");
        ignored("one field", "garbage");
        // The prefix is 14 bytes long, so 498 letters fill the datagram up to the limit of 512 and
        // mid(14) below is exactly the area. One more byte and the datagram is ignored.
        QByteArray longest = "m,100,200,1,2,";
        longest += QByteArray(512 - longest.size(), 'a');
        QByteArray tooLong = longest + "a";
        QTest::newRow("512 bytes") << longest << true << "m" << 32 << 64 << 1 << 2
                                   << QString(longest.mid(14)) << none;
        ignored("513 bytes", tooLong);
    }
    void parser()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, read);
        const std::optional<PositionFix> fix = MyselfMapPointVO::parseDatagram(payload);
        // Must come before any use of fix, which is empty for ignored payloads.
        QCOMPARE(fix.has_value(), read);
        if (!read)
            return;
        QFETCH(QString, mac);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, isln);
        QFETCH(int, floor);
        QFETCH(QString, area);
        QFETCH(QString, ip);
        QCOMPARE(fix->mac, mac);
        QCOMPARE(fix->locationX, x);
        QCOMPARE(fix->locationY, y);
        QCOMPARE(fix->isln, isln);
        QCOMPARE(fix->areaMapId, floor);
        // QCOMPARE treats a null and an empty QString as equal, so the difference between a
        // missing and an empty field needs this check of its own.
        QCOMPARE(fix->areaId.isNull(), area.isNull());
        QCOMPARE(fix->areaId, area);
        QCOMPARE(fix->ip.isNull(), ip.isNull());
        QCOMPARE(fix->ip, ip);

        // Stored field by field in the one position record. (No floor is
        // shown, so that no area is asked for.)
        IM::self()->setCurShowFloorCode(0);
        // The second half sends the same payload through onData(), to show that the values parsed
        // above are the ones stored.
        MapPositioning positioning(ownPort());
        MyselfMapPointVO *record = me();
        positioning.onData(payload);
        QCOMPARE(me(), record);
        QCOMPARE(record->Mac(), mac);
        QCOMPARE(record->locationX(), x);
        QCOMPARE(record->locationY(), y);
        QCOMPARE(record->isln(), isln);
        QCOMPARE(record->AreaMapId(), floor);
        QCOMPARE(record->AreaId(), area);
        QCOMPARE(record->IP(), ip);
    }

    void ignoredDatagramChangesNothing()
    {
        MapPositioning positioning(ownPort());
        QSignalSpy floors(&positioning, &MapPositioning::floorRequested);
        const QString publicBase = IM::self()->APP_SERVER_URL();
        // Floor 9 is out of range, and the next payload has a valid floor but no usable X. Neither
        // may leave a trace, not even the parts that could be read, such as floor 3 or area A.
        positioning.onData("m,100,200,1,9,A,ip");
        positioning.onData("m,nan,200,1,3,A,ip");
        QVERIFY(positioning.isFirst());
        QVERIFY(!IM::self()->isIn());
        QCOMPARE(IM::self()->APP_SERVER_URL(), publicBase);
        QCOMPARE(me()->locationX(), 0);
        // The untouched record already says floor 2, so this shows that neither 9 nor 3 was
        // stored.
        QCOMPARE(me()->AreaMapId(), 2);
        QVERIFY(me()->AreaId().isNull());
        QCOMPARE(floors.count(), 0);
        QVERIFY(IM::self()->curAreaId().isNull());
    }

    // --- The in-house switch

    void firstDatagramSwitchesToTheInHouseServer()
    {
        IM *im = IM::self();
        MapPositioning positioning(ownPort());
        // Counts changes of the server address: one for the first datagram, one for the fallback
        // to the public server and one for the datagram after it, three in all.
        QSignalSpy bases(im, &IM::APP_SERVER_URLChanged);
        const QString inHouse = IM::inHouseServerUrl();

        // The IP field names another host: the setting wins.
        positioning.onData("m,100,200,1,2,A,203.0.113.9");
        QVERIFY(im->isIn());
        QCOMPARE(im->APP_SERVER_URL(), inHouse);
        QCOMPARE(im->baseUrl(), inHouse + "/museum/");
        QCOMPARE(im->resourceBaseUrl(), inHouse + "/museum/");
        QVERIFY(!inHouse.contains("203.0.113.9"));
        QCOMPARE(bases.count(), 1);

        // Nothing more while isIn holds.
        positioning.onData("m,120,200,1,2,A,198.51.100.1");
        positioning.onData("m,120,200,1,3,A,198.51.100.1");
        QCOMPARE(bases.count(), 1);
        QCOMPARE(im->APP_SERVER_URL(), inHouse);

        // A network error fell back to the public server: the next datagram switches again.
        im->switchToPublicServer();
        QCOMPARE(bases.count(), 2);
        positioning.onData("m,130,200,1,2,A,ip");
        QVERIFY(im->isIn());
        QCOMPARE(im->APP_SERVER_URL(), inHouse);
        QCOMPARE(bases.count(), 3);
    }

    // --- Area messages

    void areaIsAskedForOnlyWhenItChanges()
    {
        MapPositioning positioning(ownPort());
        // Emitted for valid datagrams whether or not they lead to a request. The nine sent below
        // are therefore all counted at the end, against three requests.
        QSignalSpy asked(&positioning, &MapPositioning::datagramHandled);
        int requests = 0;
        // The event is dispatched while onData() is still running, so the counter can be compared
        // right after each call without waiting for the network.
        EventBus::instance().listen(ShowAreaInfoEvent::SHOW_AREA_INFO_EVENT, this, [&](BusEvent &) { ++requests; });

        positioning.onData(at(100, 100, 2, "A"));
        QCOMPARE(requests, 1);
        // Set as the request goes out, before any answer.
        QCOMPARE(IM::self()->curAreaId(), QString("A"));
        positioning.onData(at(110, 100, 2, "A"));
        positioning.onData(at(120, 100, 2, "A"));
        QCOMPARE(requests, 1);
        positioning.onData(at(300, 100, 2, "B"));
        QCOMPARE(requests, 2);
        QCOMPARE(IM::self()->curAreaId(), QString("B"));
        // Only the last area is remembered: back in A asks again.
        positioning.onData(at(100, 100, 2, "A"));
        QCOMPARE(requests, 3);
        // Another floor asks for nothing, whatever its area.
        positioning.onData(at(100, 100, 3, "C"));
        QCOMPARE(requests, 3);
        QCOMPARE(IM::self()->curAreaId(), QString("A"));
        // Without an area, or with a dot segment, nothing is asked for.
        positioning.onData(at(100, 100, 2, ""));
        positioning.onData(at(100, 100, 2, ".."));
        positioning.onData("m,320,320,1,2");
        QCOMPARE(requests, 3);
        QCOMPARE(IM::self()->curAreaId(), QString("A"));

        // The first datagram switched the app over, so the requests arrive at the in-house server.
        QTRY_COMPARE(m_inHouse.requests().size(), 3);
        // The three requests travel side by side, on connections of their
        // own: the server may see them in any order.
        QStringList paths;
        for (const auto &request : m_inHouse.requests())
            paths << request.path;
        paths.sort();
        QCOMPARE(paths, QStringList({messagePath("A"), messagePath("A"), messagePath("B")}));
        QCOMPARE(m_inHouse.requests().at(0).method, QString("GET"));
        QVERIFY(m_inHouse.requests().at(0).query.isEmpty());
        QCOMPARE(asked.count(), 9);
    }

    void areaIdTravelsAsOneEncodedSegment_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QByteArray>("target");
        // The area must remain a single path segment, so slashes, question marks and hashes are
        // percent-encoded. A percent sign in the area is encoded too: "%2F" becomes "%252F" and
        // decodes back to the same three characters, not to a slash.
        QTest::newRow("plain") << "A301" << QByteArray("/museum/app/message/A301");
        QTest::newRow("path") << "../../admin" << QByteArray("/museum/app/message/..%2F..%2Fadmin");
        QTest::newRow("query and fragment") << "a?b=1#c" << QByteArray("/museum/app/message/a%3Fb%3D1%23c");
        QTest::newRow("spaces and percent") << "x y%2F" << QByteArray("/museum/app/message/x%20y%252F");
        QTest::newRow("Chinese") << QString::fromUtf8("展厅") << QByteArray("/museum/app/message/%E5%B1%95%E5%8E%85");
    }
    void areaIdTravelsAsOneEncodedSegment()
    {
        QFETCH(QString, area);
        QFETCH(QByteArray, target);
        ShowAreaInfoEvent ask(area);
        ask.dispatch();
        QCOMPARE(IM::self()->curAreaId(), area);
        // The event is dispatched without any datagram, so the app is still on the public server.
        QVERIFY(m_public.waitForRequests(1));
        QCOMPARE(m_public.requests().first().rawTarget, target);
        // Decoding must give back the area unchanged, which shows that encoding lost nothing.
        QCOMPARE(m_public.requests().first().path, messagePath(area));
    }

    void areaMessageIsKept_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("num");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("alert");
        // The id is sent as a string and expected as the number 7 in the record.
        QTest::newRow("message") << QByteArray(R"({"code":1,"msg":"","result":{"id":"7","title":"恐龙展厅",)"
                                               R"("contents":"<b>霸王龙</b>在此","createDate":"2024-05-01 09:00:00","type":2}})")
                                 << 1 << "恐龙展厅" << "";
        // A successful answer without a message object clears the message held before: the count
        // becomes 0 and the tip null.
        QTest::newRow("no message") << QByteArray(R"({"code":1,"msg":"","result":null})") << 0 << "" << "";
        QTest::newRow("not an object") << QByteArray(R"({"code":1,"msg":"","result":"none"})") << 0 << "" << "";
        // A refusal is different from an empty answer. The old message and its count stay, and the
        // server's text is shown as an alert.
        QTest::newRow("refused") << QByteArray(R"({"code":0,"msg":"区域不存在","result":null})") << 1 << "旧消息"
                                 << "区域不存在";
    }
    void areaMessageIsKept()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, num);
        QFETCH(QString, title);
        QFETCH(QString, alert);
        IM *im = IM::self();
        // A message held from before.
        auto old = zv::makeRecord<AreaTipVO>();
        old->setTitle(QStringLiteral("旧消息"));
        im->setCurAreaTip(old);
        im->setCurAreaTipNum(1);

        AlertRecorder alerts;
        m_public.on("GET", messagePath("A"), FakeAppServer::raw(body));
        ShowAreaInfoEvent ask(QStringLiteral("A"));
        ask.dispatch();
        QVERIFY(m_public.waitForRequests(1));
        // Each kind of answer needs its own sign that it has been processed. A successful one
        // replaces the tip, so its pointer changes; a refused one leaves the tip alone, and the
        // alert is all there is to wait for.
        if (alert.isEmpty())
            QTRY_VERIFY(im->curAreaTip() != old);
        else
            QTRY_COMPARE(alerts.last(), alert);
        QCOMPARE(im->curAreaTipNum(), num);
        QCOMPARE(im->curAreaTip() != nullptr, num == 1);
        if (num == 1)
            QCOMPARE(im->curAreaTip()->title(), title);
        if (title == QStringLiteral("恐龙展厅")) {
            QCOMPARE(im->curAreaTip()->id(), 7);
            QCOMPARE(im->curAreaTip()->contents(), QString("<b>霸王龙</b>在此"));
            QCOMPARE(im->curAreaTip()->createDate(), QString("2024-05-01 09:00:00"));
            QCOMPARE(im->curAreaTip()->type(), 2);
        }
        // Holds for a refusal as well: the area stays current, so standing in it does not ask
        // again with each datagram.
        QCOMPARE(im->curAreaId(), QString("A"));
    }

    // An area's answer counts only while that area is still the current one.
    void areaMessageOfAnAreaLeftIsDropped_data()
    {
        QTest::addColumn<QStringList>("areasBeforeAnswer");
        QTest::addColumn<bool>("applied");
        QTest::newRow("still in A") << QStringList{} << true;
        QTest::newRow("moved on to B") << QStringList{"B"} << false;
        // What counts is the current area when the answer arrives, not whether it changed in
        // between, so coming back to A lets the answer through.
        QTest::newRow("through B and back to A") << QStringList{"B", "A"} << true;
    }
    void areaMessageOfAnAreaLeftIsDropped()
    {
        QFETCH(QStringList, areasBeforeAnswer);
        QFETCH(bool, applied);
        IM *im = IM::self();
        auto held = zv::makeRecord<AreaTipVO>();
        held->setTitle(QStringLiteral("B区消息"));
        im->setCurAreaTip(held);
        im->setCurAreaTipNum(1);
        // The visitor walks on while the request for A is on its way.
        m_public.on("GET", messagePath("A"), [&](const FakeAppServer::Request &) {
            for (const QString &area : areasBeforeAnswer)
                im->setCurAreaId(area);
            return FakeAppServer::ok(QJsonObject{{"id", 3}, {"title", "A区消息"}});
        });
        ShowAreaInfoEvent ask(QStringLiteral("A"));
        ask.dispatch();
        QVERIFY(m_public.waitForRequests(1));
        // Waits for the request to finish and not for a change of the tip, because in the "moved
        // on to B" row nothing changes.
        QVERIFY(zvtest::waitForRequestsIdle(m_controller));
        QVERIFY(im->curAreaTip());
        QCOMPARE(im->curAreaTip()->title(), applied ? QStringLiteral("A区消息") : QStringLiteral("B区消息"));
        QCOMPARE(im->curAreaTipNum(), 1);
    }

    // --- Floors and auto-follow

    void firstDatagramOnAnotherFloor()
    {
        IM *im = IM::self();
        MapPositioning positioning(ownPort());
        MySelfEffectItemRender *marker = positioning.marker();
        QList<int> floors;
        QList<bool> firstDuringChange;
        QList<bool> shownAtChange;
        // The map's floor change, as far as it concerns the visitor.
        connect(&positioning, &MapPositioning::floorRequested, this, [&](int floor) {
            floors.append(floor);
            firstDuringChange.append(positioning.isFirst());
            im->setCurShowFloorCode(floor);
            positioning.setAutoFollow(true);
            shownAtChange.append(positioning.showMarkerForFloor(floor));
        });

        QVERIFY(!marker->shown());
        QSignalSpy firstChanged(&positioning, &MapPositioning::isFirstChanged);
        positioning.onData(at(500, 600, 3, "C"));
        QCOMPARE(floors, QList<int>{3});
        // The datagram counts as handled before its floor change runs, so the
        // very first one shows the marker on the visitor's floor, placed at once.
        QCOMPARE(firstDuringChange, QList<bool>{false});
        QCOMPARE(firstChanged.count(), 1);
        QCOMPARE(shownAtChange, QList<bool>{true});
        QVERIFY(!positioning.isFirst());
        QVERIFY(marker->shown());
        QVERIFY(positioning.visitorOnShownFloor());
        QVERIFY(!marker->isMoving());
        // Marker position is map position * 2 - 52, here (948, 1148). It is reached with no tween
        // because the marker was hidden until now.
        QCOMPARE(marker->position(), QPointF(500 * 2 - 52, 600 * 2 - 52));
        // The datagram that changes the floor does not ask for its area; the next one on the now
        // shown floor does.
        QVERIFY(im->curAreaId().isNull());

        // The next one tweens it and asks for the area.
        positioning.onData(at(520, 600, 3, "C"));
        QVERIFY(marker->shown());
        QVERIFY(marker->isMoving());
        QCOMPARE(im->curAreaId(), QString("C"));
        QCOMPARE(floors.size(), 1);
        QCOMPARE(firstChanged.count(), 1);

        // A later move to another floor: the change shows the marker again.
        positioning.onData(at(520, 600, 4, "D"));
        QCOMPARE(floors, (QList<int>{3, 4}));
        QCOMPARE(shownAtChange, (QList<bool>{true, true}));
        QVERIFY(marker->shown());
        QVERIFY(positioning.visitorOnShownFloor());
    }

    void autoFollowOffOnlyHidesTheMarker()
    {
        IM *im = IM::self();
        MapPositioning positioning(ownPort());
        QSignalSpy floors(&positioning, &MapPositioning::floorRequested);
        positioning.onData(at(100, 100, 2));
        QVERIFY(positioning.marker()->shown());

        // The visitor chose floor 1 on the floor bar.
        im->setCurShowFloorCode(1);
        // With auto-follow off, datagrams from another floor no longer request a floor change, so
        // the visitor's choice of floor 1 stands.
        positioning.setAutoFollow(false);
        QCOMPARE(positioning.showMarkerForFloor(1), false);
        QVERIFY(!positioning.marker()->shown());
        positioning.onData(at(150, 100, 2));
        positioning.onData(at(160, 100, 2));
        QCOMPARE(floors.count(), 0);
        QVERIFY(!positioning.marker()->shown());
        // The hidden marker still follows, and jumps without a tween: (268, 148) is already its
        // position right after the datagram. When it is shown again it is therefore in the right
        // place.
        QCOMPARE(positioning.marker()->position(), QPointF(160 * 2 - 52, 100 * 2 - 52));
        QVERIFY(!positioning.visitorOnShownFloor());

        // The compass turns it on again.
        positioning.setAutoFollow(true);
        positioning.onData(at(170, 100, 2));
        QCOMPARE(floors.count(), 1);
        QCOMPARE(floors.first().first().toInt(), 2);
    }

    void markerTweensToThePosition()
    {
        MapPositioning positioning(ownPort());
        MySelfEffectItemRender *marker = positioning.marker();
        // The same animation object serves for one move after another, so the pointer fetched here
        // stays usable across the datagrams below.
        QParallelAnimationGroup *tween = marker->moveAnimation();
        positioning.onData(at(100, 200, 2));
        QCOMPARE(tween->duration(), 400);
        QVERIFY(marker->isMoving());
        // Paused so that real time no longer advances it; setCurrentTime() then picks the moment
        // to look at. The marker starts at (0, 0) and ends at (148, 348), so at 200 of 400 ms it
        // is halfway, at (74, 174). A new datagram starts the animation again, hence the repeated
        // pause() calls.
        tween->pause();
        tween->setCurrentTime(200);
        QCOMPARE(marker->position(), QPointF(74, 174));
        tween->setCurrentTime(400);
        QCOMPARE(marker->position(), QPointF(148, 348));

        // A new datagram replaces a running tween and starts where the marker is.
        positioning.onData(at(100, 200, 2));
        tween->pause();
        tween->setCurrentTime(100);
        positioning.onData(at(300, 200, 2));
        tween->pause();
        tween->setCurrentTime(0);
        QCOMPARE(marker->position(), QPointF(148, 348));
        tween->setCurrentTime(400);
        QCOMPARE(marker->position(), QPointF(548, 348));

        // A zoom ends a running tween at its end.
        positioning.onData(at(400, 400, 2));
        // Jumps to the target instead of stopping midway: 400 * 2 - 52 = 748 for both axes.
        marker->endMove();
        QVERIFY(!marker->isMoving());
        QCOMPARE(marker->position(), QPointF(748, 748));
    }

    // --- The treasure hunt

    void huntTargetWithinReach_data()
    {
        QTest::addColumn<QList<QList<double>>>("targets"); // id, floor, x, y
        QTest::addColumn<int>("beginId");
        QTest::addColumn<bool>("iconsOn");
        QTest::addColumn<int>("tip");

        // A value that is no target's id. The test puts it into curShowTip beforehand, so finding
        // it again means that the rule did not fire.
        const int unchanged = 99;
        using L = QList<QList<double>>;
        // The visitor stands at (1000, 1000). This target is 60 and 80 away, a distance of 100.
        QTest::newRow("within reach") << L{{5, 2, 1060, 1080}} << 1 << true << 5;
        // Offsets of 72 and 96 give exactly 120, which still counts. In the next row 72.1 gives
        // about 120.06, which does not.
        QTest::newRow("exactly 120 counts") << L{{5, 2, 1072, 1096}} << 1 << true << 5;
        QTest::newRow("just beyond 120") << L{{5, 2, 1072.1, 1096}} << 1 << true << unchanged;
        // List order decides, not nearness: target 6 at distance 100 wins over target 5 at
        // distance 1.
        QTest::newRow("first in the hunt's order") << L{{6, 2, 1100, 1000}, {5, 2, 1000, 1001}} << 1 << true << 6;
        QTest::newRow("first out of reach, second within") << L{{6, 2, 3000, 3000}, {5, 2, 1000, 1050}} << 1
                                                            << true << 5;
        // Target 7 lies exactly at the visitor's coordinates and comes first, but is on floor 3,
        // so the search goes on to target 5.
        QTest::newRow("a target of another floor does not count")
            << L{{7, 3, 1000, 1000}, {5, 2, 1100, 1000}} << 1 << true << 5;
        QTest::newRow("only other floors") << L{{7, 3, 1000, 1000}} << 1 << true << unchanged;
        QTest::newRow("no hunt under way") << L{{5, 2, 1000, 1000}} << 0 << true << unchanged;
        QTest::newRow("hunt targets hidden") << L{{5, 2, 1000, 1000}} << 1 << false << unchanged;
        QTest::newRow("no targets") << L{} << 1 << true << unchanged;
    }
    void huntTargetWithinReach()
    {
        QFETCH(QList<QList<double>>, targets);
        QFETCH(int, beginId);
        QFETCH(bool, iconsOn);
        QFETCH(int, tip);
        IM *im = IM::self();
        auto list = RecordList::make();
        for (const QList<double> &t : targets)
            list->append(target(int(t[0]), int(t[1]), t[2], t[3]));
        im->setCurXbyxMapPointVec(list);
        im->setCurXbyxBeginId(beginId);
        im->setShowXbIcon(iconsOn);
        // Set before the datagram, since the hunt rule runs within onData().
        im->setCurShowTip(99);

        MapPositioning positioning(ownPort());
        positioning.onData(at(1000, 1000, 2));
        QCOMPARE(im->curShowTip(), tip);
    }

    void huntRuleNeedsTheList()
    {
        IM *im = IM::self();
        im->setCurXbyxBeginId(1);
        im->setShowXbIcon(true);
        im->setCurShowTip(3);
        // No list has been set in this test, though the hunt is on and its targets are visible.
        // The datagram must be handled without a list and leave the tip as it was.
        MapPositioning positioning(ownPort());
        positioning.onData(at(1000, 1000, 2));
        QCOMPARE(im->curShowTip(), 3);
    }

    // --- The socket

    void datagramsArriveOnTheSocket()
    {
        MapPositioning positioning(ownPort(1));
        QVERIFY(positioning.isBound());
        QSignalSpy handled(&positioning, &MapPositioning::datagramHandled);
        DatagramSender sender(ownPort(1));
        // An oversized datagram is dropped; the valid one after it is read.
        QVERIFY(sender.send(QByteArray("m,3125,3125,1,2,A,") + QByteArray(600, 'x')));
        QVERIFY(sender.sendPosition(1000, 2000, 2, QStringLiteral("A")));
        // The two datagrams are sent in order, so once the valid one is handled the oversized one
        // has been passed over, and a count of 1 means it was dropped.
        QVERIFY(handled.wait(5000));
        QCOMPARE(handled.count(), 1);
        QCOMPARE(me()->locationX(), 320);
        QCOMPARE(me()->locationY(), 640);
        QVERIFY(me()->IP() == QStringLiteral("10.0.0.8"));
    }

    // The receiver on its own: it signals the fixes that parse and leaves the
    // shared state to the map.
    void theReceiverSignalsParsedFixes()
    {
        PositioningReceiver receiver(ownPort(1));
        QVERIFY(receiver.isBound());
        QList<PositionFix> fixes;
        connect(&receiver, &PositioningReceiver::fixReceived, this, [&](const PositionFix &fix) { fixes.append(fix); });
        DatagramSender sender(ownPort(1));
        QVERIFY(sender.send("m,nan,200,1,3,A,ip"));
        QVERIFY(sender.sendPosition(1000, 2000, 2, QStringLiteral("B7")));
        // The payload with the NaN was sent first. Had it been let through, it would be fixes[0],
        // and the checks for floor 2 and area B7 would fail.
        QTRY_COMPARE(fixes.size(), 1);
        QCOMPARE(fixes[0].locationX, 320);
        QCOMPARE(fixes[0].locationY, 640);
        QCOMPARE(fixes[0].areaMapId, 2);
        QCOMPARE(fixes[0].areaId, QStringLiteral("B7"));
        // No MapPositioning exists in this test, so there may be no position record yet; if there
        // is one, it must be untouched.
        QVERIFY(!me() || (me()->locationX() == 0 && me()->locationY() == 0));
        QVERIFY(!IM::self()->isIn());
    }

    void aTakenPortLeavesTheAppWithoutPositioning()
    {
        // Another program holds the port, even one that allows sharing.
        QUdpSocket other;
        // The other socket permits sharing, so the bind in MapPositioning fails just because it
        // insists on having the port to itself. With sharing, two programs could hold the port and
        // datagrams might go to the wrong one.
        QVERIFY(other.bind(QHostAddress::Any, ownPort(2), QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
        MapPositioning positioning(ownPort(2));
        QVERIFY(!positioning.isBound());
        // Everything else still works.
        positioning.onData(at(10, 10, 2));
        QVERIFY(!positioning.isFirst());

        // The same rule between two instances of the app: the first keeps the port and the second
        // runs without one.
        MapPositioning first(ownPort(3));
        QVERIFY(first.isBound());
        MapPositioning second(ownPort(3));
        QVERIFY(!second.isBound());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the output of moc has to be included after it.
// Without that include the class's meta-object, through which Qt Test finds the slots, would be
// missing at link time.
QTEST_MAIN(PositionTest)
#include "tst_position.moc"
