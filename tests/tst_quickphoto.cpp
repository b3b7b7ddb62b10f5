#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/CameraViewEvent.h"
#include "controll/event/hdsq/HdsqReplyEvent.h"
#include "support/AlertRecorder.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "tools/PostForm.h"
#include "tools/UriCodec.h"
#include "view/TopUiView.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/hdsq/HdsqZhuanJiaVO.h"

#include <QTest>
#include <QUrl>
#include <vector>

namespace {

const QString kPost = QStringLiteral("/museum/app/complain/takingphoto/post");

// The picker's side of the bus: the requests the panel sends, whose
// handlers the test then calls as an upload would.
struct Picker : QObject
{
    QStringList asked;
    Handler<QString, QString> handler;

    Picker()
    {
        for (const QString &type : {CameraViewEvent::START_CAMERA, CameraViewEvent::SELECT_PIC})
            EventBus::instance().listenAs<CameraViewEvent>(type, this, [this](CameraViewEvent &event) {
                asked << event.type;
                handler = event.handlerFun;
            });
    }
    // The upload of the last request's picture came back.
    void uploaded(const QString &name)
    {
        handler(QStringLiteral("upload/") + name, QStringLiteral("file:///tmp/") + name);
    }
};

void logIn()
{
    auto user = zv::makeRecord<UserVO>();
    user->setUid(7);
    IM::self()->setUserVO(user);
}

// A logged-in visitor's panel, opened by a camera photo.
void openWithPhoto(TopUiView &view, Picker &picker, const QString &name)
{
    view.openSuiShuiPai();
    picker.uploaded(name);
}

// A logged-in visitor's panel, opened by a camera photo, with the texts
// typed; the server answers the photo post as told.
struct Posting
{
    GlobalController controller;
    AlertRecorder alerts;
    Picker picker;
    TopUiView view;

    Posting(FakeAppServer &server, const FakeAppServer::Answer &answer, const QString &title = QStringLiteral("化石"),
            const QString &content = QStringLiteral("好看"))
    {
        logIn();
        server.on("POST", kPost, answer);
        openWithPhoto(view, picker, "1.jpg");
        view.setTitle_ti(title);
        view.setContent_ti(content);
    }
    // The publish control, and the wait until its request has ended.
    bool publish()
    {
        view.faBiaoContent();
        return zvtest::waitForRequestsIdle(&controller);
    }
};

} // namespace

class QuickPhotoTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.listen(zvtest::publicAddress())); }
    void init()
    {
        zvtest::resetApp();
        m_server.clear();
    }

    void joining_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("joined");
        QTest::newRow("none") << QStringList{} << QString("");
        QTest::newRow("one") << QStringList{"upload/a.jpg"} << QStringLiteral("upload/a.jpg");
        QTest::newRow("three in order") << QStringList{"upload/c.jpg", "upload/a.jpg", "upload/b.jpg"}
                                        << QStringLiteral("upload/c.jpg,upload/a.jpg,upload/b.jpg");
    }
    void joining()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, joined);
        QString list = QStringLiteral("");
        for (const QString &path : paths)
            list = zv::appendPicturePath(list, path);
        QCOMPARE(list, joined);
    }

    // Nobody logged in: the message, no camera and no detour to the login.
    void notLoggedIn()
    {
        AlertRecorder alerts;
        Picker picker;
        TopUiView view;
        IM::self()->setCurMenuName(QString());
        view.openSuiShuiPai();
        QCOMPARE(alerts.texts(), QStringList{TopUiView::LOGIN_FIRST});
        QVERIFY(picker.asked.isEmpty());
        QVERIFY(!view.suiShouPaiShown());
        QVERIFY(IM::self()->curMenuName().isEmpty());
        QVERIFY(IM::self()->loginPreMenuName().isEmpty());
    }

    // The panel empties its pictures only as it goes from hidden to shown.
    void emptiedOnShow()
    {
        logIn();
        Picker picker;
        TopUiView view;
        QVERIFY(!view.suiShouPaiShown());
        openWithPhoto(view, picker, "1.jpg");
        QCOMPARE(picker.asked, QStringList{CameraViewEvent::START_CAMERA});
        QVERIFY(view.suiShouPaiShown());
        QCOMPARE(view.addImgStr(), QStringLiteral("upload/1.jpg"));

        // Camera again while shown, then the library: added, nothing emptied.
        openWithPhoto(view, picker, "2.jpg");
        view.openImgFile();
        QCOMPARE(picker.asked.last(), CameraViewEvent::SELECT_PIC);
        picker.uploaded("3.jpg");
        QCOMPARE(view.addImgStr(), QStringLiteral("upload/1.jpg,upload/2.jpg,upload/3.jpg"));
        QCOMPARE(view.img_hg(), (QStringList{"file:///tmp/1.jpg", "file:///tmp/2.jpg", "file:///tmp/3.jpg"}));

        // A cancelled camera calls nothing: the panel stays as it was.
        view.openSuiShuiPai();
        QCOMPARE(view.img_hg().size(), 3);

        // Closed: the pictures stay until the next opening, which starts over.
        view.setTitle_ti(QStringLiteral("化石"));
        view.setContent_ti(QStringLiteral("很大"));
        view.closeSuiShouPai();
        QVERIFY(!view.suiShouPaiShown());
        QCOMPARE(view.img_hg().size(), 3);
        openWithPhoto(view, picker, "4.jpg");
        QCOMPARE(view.addImgStr(), QStringLiteral("upload/4.jpg"));
        QCOMPARE(view.img_hg(), QStringList{"file:///tmp/4.jpg"});
        // The texts are the panel's to keep.
        QCOMPARE(view.title_ti(), QStringLiteral("化石"));
        QCOMPARE(view.content_ti(), QStringLiteral("很大"));
    }

    void titlePlaceholder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("placeholder goes") << TopUiView::TITLE_PLACEHOLDER << QString("");
        QTest::newRow("typed title stays") << QStringLiteral("输入标题吧") << QStringLiteral("输入标题吧");
        QTest::newRow("padded placeholder stays") << QStringLiteral(" 输入标题") << QStringLiteral(" 输入标题");
    }
    void titlePlaceholder()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        TopUiView view;
        QCOMPARE(view.title_ti(), TopUiView::TITLE_PLACEHOLDER);
        view.setTitle_ti(before);
        view.titlePressed();
        QCOMPARE(view.title_ti(), after);
    }

    // The checks in their order; what passes goes out trimmed as a photo post.
    void checks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("alert");
        QTest::newRow("untouched placeholder") << TopUiView::TITLE_PLACEHOLDER << "好看" << TopUiView::NO_TITLE;
        QTest::newRow("padded placeholder") << " 输入标题\t" << "好看" << TopUiView::NO_TITLE;
        QTest::newRow("blank title") << " \t\n " << "好看" << TopUiView::NO_TITLE;
        QTest::newRow("title first") << "" << "" << TopUiView::NO_TITLE;
        QTest::newRow("blank text") << "化石" << " \n\t" << TopUiView::NO_CONTENT;
        QTest::newRow("sent") << "  化石 " << "\n好看 & 大 #1  " << QString();
    }
    void checks()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, alert);
        Posting posting(m_server, FakeAppServer::ok(), title, content);
        QVERIFY(posting.publish());
        const AlertRecorder &alerts = posting.alerts;
        if (!alert.isEmpty()) {
            QCOMPARE(alerts.texts(), QStringList{alert});
            QVERIFY(m_server.requests().isEmpty());
            QVERIFY(posting.view.suiShouPaiShown());
            return;
        }
        QCOMPARE(alerts.count(), 0);
        QCOMPARE(m_server.requests().size(), 1);
        const auto &request = m_server.requests().first();
        QCOMPARE(request.path, kPost);
        QCOMPARE(QUrl::fromPercentEncoding(request.var("title").toUtf8()), title.trimmed());
        QCOMPARE(request.var("title"), zv::UriCodec::encodeURI(title.trimmed()));
        QCOMPARE(QUrl::fromPercentEncoding(request.var("postContent").toUtf8()), content.trimmed());
        QCOMPARE(request.var("pics"), QStringLiteral("upload/1.jpg"));
        QCOMPARE(request.var("userId"), QStringLiteral("7"));
        QVERIFY(!request.has("specialists"));
    }

    // The event as it leaves: quick-photo flag, score 0, the form's subject
    // and expert; a post without pictures carries an empty pictures text.
    void publishEvent_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("expert");
        QTest::newRow("nothing chosen") << false << -1 << -1;
        QTest::newRow("subject and expert") << true << 3 << 11;
    }
    void publishEvent()
    {
        QFETCH(bool, chosen);
        QFETCH(int, subject);
        QFETCH(int, expert);
        logIn();
        IM *im = IM::self();
        if (chosen) {
            im->setCurPostSelSubjectVO(zv::makeRecord<HdsqSubjectVO>(subject, QStringLiteral("古生物")));
            im->setCurPostSelZhuanJiaVO(zv::makeRecord<HdsqZhuanJiaVO>(expert, QStringLiteral("李化石")));
        }
        std::vector<HdsqReplyEvent> sent;
        QObject context;
        EventBus::instance().listenAs<HdsqReplyEvent>(HdsqReplyEvent::HDSQ_REPLY_EVENT, &context,
                                                      [&sent](HdsqReplyEvent &event) { sent.push_back(event); });
        TopUiView view;
        view.setTitle_ti(QStringLiteral("标题"));
        view.setContent_ti(QStringLiteral("内容"));
        view.faBiaoContent();
        QCOMPARE(sent.size(), size_t(1));
        const HdsqReplyEvent &event = sent.front();
        QVERIFY(event.isSuiShouPai);
        QVERIFY(!event.isJp);
        QCOMPARE(event.score, 0);
        QCOMPARE(event.xueKeKey, subject);
        QCOMPARE(event.specia, expert);
        QCOMPARE(event.pics, QString(""));
        QVERIFY(!event.pics.isNull());
        QCOMPARE(event.title, QStringLiteral("标题"));
        QCOMPARE(event.replyContent, QStringLiteral("内容"));
    }

    // Success hides the panel; a refusal shows the message and keeps it
    // open with everything in it.
    void answer_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void answer()
    {
        QFETCH(bool, accepted);
        Posting posting(m_server, accepted ? FakeAppServer::ok() : FakeAppServer::fail(QStringLiteral("图片不正确")));
        TopUiView &view = posting.view;
        openWithPhoto(view, posting.picker, "2.jpg");
        QVERIFY(posting.publish());
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests().first().var("pics"), QStringLiteral("upload/1.jpg,upload/2.jpg"));
        QCOMPARE(view.suiShouPaiShown(), !accepted);
        QCOMPARE(posting.alerts.texts(), accepted ? QStringList{} : QStringList{QStringLiteral("图片不正确")});
        QCOMPARE(view.title_ti(), QStringLiteral("化石"));
        QCOMPARE(view.content_ti(), QStringLiteral("好看"));
        QCOMPARE(view.addImgStr(), QStringLiteral("upload/1.jpg,upload/2.jpg"));
        QCOMPARE(view.img_hg().size(), 2);
    }

    // A second press while the publish is under way sends nothing more; once
    // it is answered, the next press sends again.
    void doubleTap()
    {
        Posting posting(m_server, FakeAppServer::fail(QStringLiteral("忙")));
        posting.view.faBiaoContent();
        QVERIFY(posting.publish());
        QCOMPARE(m_server.requestsTo(kPost).size(), 1);
        QVERIFY(posting.publish());
        QCOMPARE(m_server.requestsTo(kPost).size(), 2);
        QCOMPARE(posting.alerts.texts(), (QStringList{"忙", "忙"}));
    }

    // Logged out while the panel stayed open: nothing goes out unannounced.
    void loggedOutBeforePublish()
    {
        Posting posting(m_server, FakeAppServer::ok());
        IM::self()->setUserVO(nullptr);
        QVERIFY(posting.publish());
        QCOMPARE(posting.alerts.texts(), QStringList{TopUiView::LOGIN_FIRST});
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(posting.view.suiShouPaiShown());
    }
};

QTEST_MAIN(QuickPhotoTest)
#include "tst_quickphoto.moc"
