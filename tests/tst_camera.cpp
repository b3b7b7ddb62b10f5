/*
 * Follows a picture from the request to the server's answer. A CameraViewEvent makes CameraView
 * open one of the device's pickers, the picked file travels on as an AddImageEvent, and the
 * resulting upload posts it to a local server and hands the reply to the requester. Fixture wires
 * the parts together and counts uploads, and Received stores what a requester's handler was given.
 * The device is a double whose picks are completed by hand, so a test decides when and in which
 * order pictures arrive. The later tests dispatch AddImageEvent directly and leave the pickers
 * out.
 */
#include "commands/AddImageCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/AddImageEvent.h"
#include "controll/event/CameraViewEvent.h"
#include "support/AlertRecorder.h"
#include "support/Doubles.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/CameraView.h"
#include "tools/InstanceManager.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QTemporaryFile>
#include <QTest>

namespace {

const QString kUpload = QStringLiteral("/museum/api/museum/addCommunityImage/path");
// The data starts with the PNG signature and ends with a line break and two dashes, as a multipart
// delimiter begins. An upload that confuses file bytes with form syntax would fail the comparison.
// The explicit lengths fix how many bytes are taken from each literal.
const QByteArray kPicture = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, '\x5a') + QByteArray("\r\n--", 4);

// What the handlers of the requesters received.
struct Received
{
    // Handlers are bound to this object, so they go void together with the Received they write to.
    QObject owner;
    QList<QStringList> calls;
    Handler<QString, QString> handler()
    {
        return Handler<QString, QString>(&owner, [this](const QString &path, const QString &local) {
            calls.append({path, local});
        });
    }
};

// Members are destroyed in reverse order, so the recorder, the camera and the controller go before
// the device they were used with.
struct Fixture
{
    TestPlatform device;
    GlobalController controller;
    CameraView camera;
    AlertRecorder alerts;
    int uploads = 0;
    QStringList uploadedFiles;

    Fixture()
    {
        // Runs after all members are built, so the camera and the controller are constructed
        // before this platform becomes the current one.
        Platform::setCurrent(device.platform.get());
        // Listens beside the controller's own handling and only records, so the upload still takes
        // place. The context is the controller, which ends the listener with the fixture.
        EventBus::instance().listen(AddImageEvent::ADD_IMAGE_EVENT, &controller, [this](BusEvent &event) {
            ++uploads;
            uploadedFiles << static_cast<AddImageEvent &>(event).file;
        });
    }
    // The body runs before any member is destroyed, so the current platform never points at a
    // device that is gone.
    ~Fixture() { Platform::setCurrent(nullptr); }
};

void ask(const QString &type, Handler<QString, QString> handler)
{
    // The event lives only for this call, while the picture comes later. Whoever receives it has
    // to keep its own copy of the handler.
    CameraViewEvent event(type, std::move(handler));
    event.dispatch();
}

} // namespace

class CameraTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_server;
    // The spaces and quotes in the name are deliberate test input: upload checks how they travel
    // in the form header and in the local URL. The X's are replaced with a unique part when the
    // file is opened.
    QTemporaryFile m_picture{QDir::tempPath() + QStringLiteral("/photo XXXXXX \"q\".png")};

private slots:
    void initTestCase()
    {
        // Shots go to the test's own cache folder.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_server.listen(zvtest::publicAddress()));
        QVERIFY(m_picture.open());
        // The file stays open for the whole class while uploads read it by name, so the bytes have
        // to be flushed out of the buffer.
        m_picture.write(kPicture);
        m_picture.flush();
    }
    void init()
    {
        zvtest::resetApp();
        // The server is shared by all tests, and counts such as the one in uploadFailures hold
        // only if earlier requests are forgotten.
        m_server.clear();
    }

    // Which of the device's pickers a request opens.
    void requests_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("library");
        QTest::addColumn<int>("cameraOpens");
        QTest::addColumn<int>("libraryOpens");
        // Each request depends on its own picker alone: the camera rows follow the camera flag and
        // the library rows the library flag, whatever the other one says.
        QTest::newRow("camera") << CameraViewEvent::START_CAMERA << true << true << 1 << 0;
        QTest::newRow("no camera: nothing happens") << CameraViewEvent::START_CAMERA << false << true << 0 << 0;
        QTest::newRow("library") << CameraViewEvent::SELECT_PIC << true << true << 0 << 1;
        QTest::newRow("library without camera") << CameraViewEvent::SELECT_PIC << false << true << 0 << 1;
        QTest::newRow("no library: nothing happens") << CameraViewEvent::SELECT_PIC << true << false << 0 << 0;
    }

    void requests()
    {
        QFETCH(QString, type);
        QFETCH(bool, camera);
        QFETCH(bool, library);
        QFETCH(int, cameraOpens);
        QFETCH(int, libraryOpens);
        Fixture f;
        f.device.photos->camera = camera;
        f.device.photos->library = library;
        Received r;
        ask(type, r.handler());
        QCOMPARE(f.device.photos->cameraOpens, cameraOpens);
        QCOMPARE(f.device.photos->libraryOpens, libraryOpens);
        QCOMPARE(f.alerts.count(), 0);
        // A picture goes to the upload; a cancel sends nothing.
        f.device.photos->complete(QString());
        QCOMPARE(f.uploads, 0);
        // The cancel above has used up the first request, so a picture needs a new one. Rows where
        // no picker opened are skipped, as nothing waits for a picture there.
        if (cameraOpens + libraryOpens > 0) {
            ask(type, r.handler());
            f.device.photos->complete(m_picture.fileName());
            QCOMPARE(f.uploads, 1);
            QCOMPARE(f.uploadedFiles, QStringList{m_picture.fileName()});
        }
    }

    // A second request before the first picture arrives takes its place:
    // the first picture goes to the second requester.
    void latestHandlerWins()
    {
        Fixture f;
        m_server.on(QStringLiteral("POST"), kUpload, FakeAppServer::raw("upload/a.png", 200, "text/plain"));
        Received first, second;
        ask(CameraViewEvent::START_CAMERA, first.handler());
        // Copied before the second request replaces the pending callback, so the first picker can
        // still deliver its picture afterwards.
        const PhotoPicker::Picked firstPicker = f.device.photos->pending;
        ask(CameraViewEvent::SELECT_PIC, second.handler());
        firstPicker(m_picture.fileName());
        QVERIFY(QTest::qWaitFor([&] { return !second.calls.isEmpty(); }));
        QVERIFY(first.calls.isEmpty());
        QCOMPARE(second.calls.first().first(), QStringLiteral("upload/a.png"));
    }

    // The multipart form on the wire, the overlay, and the handler's texts.
    void upload()
    {
        Fixture f;
        m_server.on(QStringLiteral("POST"), kUpload, FakeAppServer::raw("upload/4f2a.png", 200, "text/plain"));
        Received r;
        ask(CameraViewEvent::START_CAMERA, r.handler());
        f.device.photos->complete(m_picture.fileName());
        // Picking starts the upload within the call, so the overlay is already up. It has to be
        // read before the event loop runs, since the reply takes it down.
        QCOMPARE(IM::self()->loading(), AddImageCommand::LOADING_TEXT);
        QVERIFY(m_server.waitForRequests(1));
        QVERIFY(QTest::qWaitFor([&] { return !r.calls.isEmpty(); }));
        // By the time the handler has been called the overlay must be gone, so this is checked
        // without another wait.
        QVERIFY(IM::self()->loading().isEmpty());

        const FakeAppServer::Request sent = m_server.requests().first();
        QCOMPARE(sent.method, QStringLiteral("POST"));
        QCOMPARE(sent.path, kUpload);
        QVERIFY(sent.contentType.startsWith("multipart/form-data; boundary="));
        const QList<zvhttp::Part> parts = zvhttp::decodeMultipart(sent.contentType, sent.body);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().name, QStringLiteral("imgfile"));
        // The file's own name travels, with its quote escaped.
        QString expectedName = QFileInfo(m_picture.fileName()).fileName();
        // A name such as photo ab12cd "q".png is expected as photo ab12cd %22q%22.png: the quotes
        // would end the quoted header value, while the spaces stay as they are.
        expectedName.replace(QLatin1Char('"'), QStringLiteral("%22"));
        QCOMPARE(parts.first().fileName, expectedName);
        QCOMPARE(parts.first().contentType, QByteArray("image/png"));
        QCOMPARE(parts.first().data, kPicture);

        QCOMPARE(r.calls.size(), 1);
        // The handler gets the server's path first and then the local file as a URL, not as a
        // plain path.
        QCOMPARE(r.calls.first(), (QStringList{"upload/4f2a.png", QUrl::fromLocalFile(m_picture.fileName()).toString()}));
        QCOMPARE(f.alerts.count(), 0);
    }

    // Every way an upload can fail: the failure text, the overlay gone, the
    // handler never called.
    void uploadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("empty reply") << 200 << QByteArray() << true << true;
        // The body looks like a good answer, but the status decides: a path sent with an error
        // still counts as a failure.
        QTest::newRow("server error with a path") << 500 << QByteArray("upload/x.png") << true << true;
        QTest::newRow("not found") << 404 << QByteArray("upload/x.png") << true << true;
        QTest::newRow("no server") << 200 << QByteArray("upload/x.png") << false << true;
        QTest::newRow("file gone") << 200 << QByteArray("upload/x.png") << true << false;
    }

    void uploadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reachable);
        QFETCH(bool, fileExists);
        Fixture f;
        m_server.on(QStringLiteral("POST"), kUpload, FakeAppServer::raw(body, status, "text/plain"));
        if (!reachable) // nothing listens on the in-house address of this test
            IM::self()->setAPP_SERVER_URL(QStringLiteral("http://") + zvtest::inHouseAddress() + QStringLiteral(":8080"));
        Received r;
        // Dispatched directly, so the upload can be given a file that does not exist, which no
        // picker in this test would deliver.
        AddImageEvent event(r.handler(), fileExists ? m_picture.fileName() : QDir::tempPath() + "/no-such-picture.png");
        event.dispatch();
        QVERIFY(QTest::qWaitFor([&] { return f.alerts.count() > 0; }));
        // One alert with one fixed text is expected whatever the cause was.
        QCOMPARE(f.alerts.texts(), QStringList{AddImageCommand::FAILED_TEXT});
        QCOMPARE(f.alerts.shown().first().kind, 0);
        QVERIFY(IM::self()->loading().isEmpty());
        // Without this wait a handler called late would slip past the next check.
        QVERIFY(zvtest::waitForRequestsIdle());
        QVERIFY(r.calls.isEmpty());
        // A missing file has to fail before anything is sent, and an unreachable address never
        // leads to this server, so just the remaining rows leave one request.
        QCOMPARE(m_server.requests().size(), reachable && fileExists ? 1 : 0);
    }

    // A camera shot is the app's file: gone once an upload failed (nothing
    // shows it), kept after a success for the requester's preview. A library
    // picture is never touched.
    void shotsAreRemovedWhenDone_data()
    {
        QTest::addColumn<bool>("shot");
        QTest::addColumn<bool>("uploaded");
        QTest::addColumn<bool>("kept");
        QTest::newRow("shot, upload failed") << true << false << false;
        QTest::newRow("shot, uploaded") << true << true << true;
        QTest::newRow("library picture, upload failed") << false << false << true;
        QTest::newRow("library picture, uploaded") << false << true << true;
    }
    void shotsAreRemovedWhenDone()
    {
        QFETCH(bool, shot);
        QFETCH(bool, uploaded);
        QFETCH(bool, kept);
        Fixture f;
        m_server.on(QStringLiteral("POST"), kUpload,
                    FakeAppServer::raw(uploaded ? "upload/b.png" : "", 200, "text/plain"));
        QTemporaryDir library;
        // Both files follow the same naming pattern, photo-<uuid>.jpg, so only the folder tells a
        // shot from a library picture.
        const QString file = shot ? zv::captures::newFile() : library.filePath(QStringLiteral("photo-%1.jpg")
                                                                                   .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        QFile picture(file);
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(kPicture);
        picture.close();
        QCOMPARE(zv::captures::isCapture(file), shot);
        Received r;
        AddImageEvent(r.handler(), file).dispatch();
        // A success shows through the handler and a failure through the alert, so waiting for
        // either covers all rows.
        QVERIFY(QTest::qWaitFor([&] { return !r.calls.isEmpty() || f.alerts.count() > 0; }));
        QCOMPARE(r.calls.size(), uploaded ? 1 : 0);
        // Checked right after the outcome is known, so a failed shot must already be deleted when
        // its alert appears.
        QCOMPARE(QFile::exists(file), kept);
        // A kept shot lies in the cache folder, which no temporary directory cleans up. For a file
        // already gone the call just returns false.
        QFile::remove(file);
    }

    // Only the app's own shots count as such.
    void whatIsAShot_data()
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The cache folder is taken from a new shot's path, so the rows follow wherever shots are
        // stored.
        const QString cache = QFileInfo(zv::captures::newFile()).absolutePath();
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shot");
        QTest::newRow("a new shot") << zv::captures::newFile() << true;
        // The path leaves the cache folder and enters it again, so it matches only if it is
        // normalised before the comparison.
        QTest::newRow("through a detour") << cache + "/../" + QFileInfo(cache).fileName() + "/photo-" + id + ".jpg" << true;
        QTest::newRow("another folder") << QDir::tempPath() + "/photo-" + id + ".jpg" << false;
        // This row and the next two each break one part of the name: the id, the extension, and
        // the end of the name.
        QTest::newRow("not a uuid") << cache + "/photo-1.jpg" << false;
        QTest::newRow("another kind") << cache + "/photo-" + id + ".png" << false;
        QTest::newRow("more after the name") << cache + "/photo-" + id + ".jpg.txt" << false;
        QTest::newRow("the folder itself") << cache << false;
        QTest::newRow("empty") << QString() << false;
    }
    void whatIsAShot()
    {
        QFETCH(QString, file);
        QFETCH(bool, shot);
        QCOMPARE(zv::captures::isCapture(file), shot);
    }

    // Two uploads at once: each its own file and handler; the first to end
    // hides the overlay.
    void concurrentUploads()
    {
        Fixture f;
        m_server.on(QStringLiteral("POST"), kUpload, FakeAppServer::raw("upload/same.png", 200, "text/plain"));
        Received a, b;
        AddImageEvent(a.handler(), m_picture.fileName()).dispatch();
        AddImageEvent(b.handler(), m_picture.fileName()).dispatch();
        // Both replies carry the same text, so the exact counts show that each handler was called
        // once and neither took the other's answer.
        QVERIFY(QTest::qWaitFor([&] { return a.calls.size() == 1 && b.calls.size() == 1; }));
        QVERIFY(IM::self()->loading().isEmpty());
    }
};

QTEST_MAIN(CameraTest)
#include "tst_camera.moc"
