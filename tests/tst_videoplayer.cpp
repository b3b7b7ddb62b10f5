/*
 * Checks the video player first as rules and then as a running thing. Static functions of
 * VideoPlayerView are fed tables of numbers, and player objects are driven through the calls that
 * presses, drags and buttons lead to. The playing tests use real media: initTestCase starts one
 * server for the whole run, sampleVideo builds the address of a file on it, and waitFor keeps the
 * event loop running until the player reports the wanted state. Those tests set a source, wait
 * until it is loaded or its length is known, and then play. main picks the media back-end, and
 * chosenBackend checks the outcome.
 */
#include "platform/DeviceServices.h"
#include "support/AppHarness.h"
#include "support/TestEnvironment.h"
#include "view/KanXueViewPanel.h"
#include "view/VideoPlayerView.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVideoSink>
#include <cmath>
#include <limits>
#include <memory>

// A statically linked QML plugin has to be named in the program like this, or the linker may drop
// it and the engine would not find the module that skin() loads.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// The video player: its time texts, the knob and the time bar as rules, its
// controls, and a sample video played from the sample server through the
// media back-end the app chooses, with its skin on a window.
class VideoPlayerTest : public QObject
{
    Q_OBJECT
private:
    // Started once and shared by all rows, because starting it for each row would gain nothing:
    // the tests just read files from it.
    AppHarness m_server;

    // Valid after initTestCase has started the server, since the address comes from m_server. The
    // name is a bare file name such as video_1.flv.
    QUrl sampleVideo(const QString &name) const
    {
        return QUrl(QStringLiteral("http://%1:8080/museum/media/exhibits/%2").arg(m_server.publicAddress(), name));
    }

    // Real media time passes: the bound only ends a failing wait.
    static bool waitFor(const std::function<bool()> &condition)
    {
        // qWaitFor handles events while it waits, so the player's signals and loading go on. It
        // returns as soon as the condition holds; 20000 ms is the limit.
        return QTest::qWaitFor(condition, 20000);
    }

private slots:
    // Qt Test runs no test function when this one fails, so a server that cannot start is reported
    // once and not as a timeout in each playing row.
    void initTestCase()
    {
        QVERIFY(m_server.startServer());
    }

    // Qt Test calls this before each data row as well, so one row's state does not carry over to
    // the next.
    void init() { zvtest::resetApp(); }

    // The whole time is rounded to seconds before it is split. 59.6 becomes 60 and gives 01'00'';
    // rounding after the split would give 00'60''. Minutes are padded to two digits but may grow
    // wider: 6005 s is 100 minutes and 5 seconds. Negative and non-finite times read as zero.
    void timeLabel_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("65.4 s") << 65.4 << "01'05''";
        QTest::newRow("59.6 s rounds to a minute") << 59.6 << "01'00''";
        QTest::newRow("an hour has no hour part") << 3600.0 << "60'00''";
        QTest::newRow("a half rounds upward") << 9.5 << "00'10''";
        QTest::newRow("just below a half") << 9.49 << "00'09''";
        QTest::newRow("599.5 s") << 599.5 << "10'00''";
        QTest::newRow("zero") << 0.0 << "00'00''";
        QTest::newRow("minutes past 99") << 6005.0 << "100'05''";
        QTest::newRow("negative") << -3.0 << "00'00''";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "00'00''";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "00'00''";
    }

    void timeLabel()
    {
        QFETCH(double, seconds);
        QFETCH(QString, label);
        QCOMPARE(VideoPlayerView::getTimeLabel(seconds), label);
    }

    // The new volume is volume - 2 * dy / barHeight, held between 0 and 1. With a bar of 100, dy
    // 25 takes 1.0 down to 0.5, and dy -10 takes 0.0 up to 0.2. A downward move has a positive dy
    // and lowers the volume. A zero or NaN height, or a NaN move, returns the volume unchanged.
    void knob_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("barHeight");
        QTest::addColumn<double>("expected");
        QTest::newRow("down a quarter from full") << 1.0 << 25.0 << 100.0 << 0.5;
        QTest::newRow("down past the end stops at 0") << 0.5 << 300.0 << 100.0 << 0.0;
        QTest::newRow("up at full changes nothing") << 1.0 << -10.0 << 100.0 << 1.0;
        QTest::newRow("down at 0 changes nothing") << 0.0 << 10.0 << 100.0 << 0.0;
        QTest::newRow("up from 0") << 0.0 << -10.0 << 100.0 << 0.2;
        QTest::newRow("up past full stops at 1") << 0.9 << -40.0 << 100.0 << 1.0;
        QTest::newRow("half the bar takes silent to full") << 0.0 << -50.0 << 100.0 << 1.0;
        QTest::newRow("no move") << 0.4 << 0.0 << 100.0 << 0.4;
        QTest::newRow("bar not laid out") << 0.4 << 10.0 << 0.0 << 0.4;
        QTest::newRow("bar of no height") << 0.4 << 10.0 << std::numeric_limits<double>::quiet_NaN() << 0.4;
        QTest::newRow("move of no length") << 0.4 << std::numeric_limits<double>::quiet_NaN() << 100.0 << 0.4;
    }

    void knob()
    {
        QFETCH(double, volume);
        QFETCH(double, dy);
        QFETCH(double, barHeight);
        QFETCH(double, expected);
        const double result = VideoPlayerView::knobVolume(volume, dy, barHeight);
        // Checked on its own so that a NaN or infinite result is reported as such. The next check
        // allows 1e-9 because tenths have no exact binary form.
        QVERIFY(std::isfinite(result));
        QVERIFY2(std::abs(result - expected) < 1e-9, qPrintable(QString::number(result)));
    }

    // The target is x / width * duration, with x held to the bar: 300 / 600 * 3.0 gives 1.5, and x
    // 700 gives the full 3.0. An unknown length or a bar without width gives 0, so no division by
    // zero reaches the player.
    void seekTarget_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("expected");
        QTest::newRow("the middle seeks to half") << 300.0 << 600.0 << 3.0 << 1.5;
        QTest::newRow("the left end") << 0.0 << 600.0 << 3.0 << 0.0;
        QTest::newRow("past the right end") << 700.0 << 600.0 << 3.0 << 3.0;
        QTest::newRow("left of the bar") << -20.0 << 600.0 << 3.0 << 0.0;
        QTest::newRow("length unknown") << 300.0 << 600.0 << 0.0 << 0.0;
        QTest::newRow("length not a number") << 300.0 << 600.0 << std::numeric_limits<double>::quiet_NaN() << 0.0;
        QTest::newRow("bar not laid out") << 300.0 << 0.0 << 3.0 << 0.0;
    }

    void seekTarget()
    {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(double, duration);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a tiny relative error, but that leaves no room around 0.0, so
        // the rows that expect zero must get zero itself.
        QCOMPARE(VideoPlayerView::seekTarget(x, width, duration), expected);
    }

    // The knob drag through the view: the finger's moves follow the bar's
    // height, and a lift or leaving the player ends the drag.
    void knobDrag()
    {
        VideoPlayerView player;
        player.setVolBarHeight(200);
        player.pointerMoved(10, 150, 600, 400);
        QCOMPARE(player.curVol(), 1.0); // no drag yet

        // The drag starts at y 100, and each later move is measured from the one before it. On the
        // bar of 200, going from 100 to 150 takes off 2 * 50 / 200 = 0.5; going from 150 to 130
        // adds 0.2.
        player.knobPressed(100);
        QVERIFY(player.knobDragging());
        player.pointerMoved(10, 150, 600, 400); // down a quarter of the bar
        QCOMPARE(player.curVol(), 0.5);
        player.pointerMoved(10, 130, 600, 400); // up 20: +0.2
        QCOMPARE(player.curVol(), 0.7);
        // y 500 lies below the player's height of 400. The move that leaves ends the drag and does
        // not count towards the volume, and coming back to 390 does not pick the drag up again.
        player.pointerMoved(10, 500, 600, 400); // out of the player
        QVERIFY(!player.knobDragging());
        QCOMPARE(player.curVol(), 0.7);
        player.pointerMoved(10, 390, 600, 400);
        QCOMPARE(player.curVol(), 0.7);

        player.knobPressed(300);
        player.pointerReleased();
        QVERIFY(!player.knobDragging());
        player.pointerMoved(10, 0, 600, 400);
        QCOMPARE(player.curVol(), 0.7);

        // Before layout the bar has no height: moves change nothing.
        VideoPlayerView fresh;
        fresh.knobPressed(0);
        fresh.pointerMoved(0, 40, 600, 400);
        QCOMPARE(fresh.curVol(), 1.0);
        player.setSource(QUrl(QStringLiteral("file:///nowhere.flv")));
        // The volume check runs when the player has an audio output after setSource. 0.25 has an
        // exact float form, so the comparison does not depend on rounding.
        if (QAudioOutput *out = player.mediaPlayer()->audioOutput()) {
            player.setCurVol(0.25);
            QCOMPARE(out->volume(), 0.25f);
        }
    }

    void controls()
    {
        VideoPlayerView player;
        player.toggleVolume();
        QVERIFY(player.volShown());
        // A press on the picture closes an open volume bar but does not open a closed one, which
        // the second press shows. toggleVolume is the call that goes both ways.
        player.displayPressed();
        QVERIFY(!player.volShown());
        player.displayPressed();
        QVERIFY(!player.volShown());
        player.toggleVolume();
        player.toggleVolume();
        QVERIFY(!player.volShown());
        player.enlarge();
        QVERIFY(player.isBig());
        player.shrink();
        QVERIFY(!player.isBig());

        // A press on the time bar with nothing loaded seeks nowhere.
        player.setTimeBarWidth(600);
        player.timeBarPressed(300);
        QCOMPARE(player.position(), 0.0);
        QCOMPARE(player.progress(), 0.0);
        // play() without a source must leave the playing flag false, so the flag cannot claim a
        // playback that never began.
        player.play();
        QVERIFY(!player.playing());
    }

    void chosenBackend()
    {
        // Reads the environment of this process after main has called chooseMediaBackend, so it
        // shows what Qt Multimedia was given to choose from.
        QCOMPARE(qgetenv("QT_MEDIA_BACKEND"), QByteArray("ffmpeg"));
    }

    // A sample video from the sample server: it plays, a seek lands, and at
    // its end the player is back at the start with the same source. Qt 6.4's
    // FFmpeg back-end knows no length of an FLV file (its streams carry
    // none): there the time bar seeks nowhere, and the player seeks itself.
    void playsSampleVideo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("lengthKnown");
        QTest::newRow("flv") << "video_1.flv" << false;
        QTest::newRow("mp4") << "video_2.mp4" << true;
    }

    void playsSampleVideo()
    {
        QFETCH(QString, file);
        QFETCH(bool, lengthKnown);
        VideoPlayerView player;
        QVideoSink sink;
        player.setVideoOutput(&sink);
        // Silences the test run; the volume plays no part in the checks below.
        player.setCurVol(0);
        // No skin is attached here to report a width, and without one a press on the time bar
        // would have target 0. With 600, a press at 300 is the middle.
        player.setTimeBarWidth(600);
        // Set up before the source, so that a reload at any point in the row is counted.
        QSignalSpy reloaded(&player, &VideoPlayerView::reloaded);
        const QUrl source = sampleVideo(file);
        player.setSource(source);
        QVERIFY2(waitFor([&] { return player.mediaPlayer()->mediaStatus() == QMediaPlayer::LoadedMedia; }),
                 qPrintable(player.mediaPlayer()->errorString()));
        // An unknown length has to read as exactly 0, the value for which seekTarget gives 0. The
        // known one may differ from 3 s by up to half a second, as containers round their lengths.
        if (lengthKnown)
            QVERIFY2(std::abs(player.duration() - 3.0) < 0.5, qPrintable(QString::number(player.duration())));
        else
            QCOMPARE(player.duration(), 0.0);
        QVERIFY(!player.playing()); // waits for the play button

        player.play();
        QVERIFY(player.playing());
        // The position has to move past 0.3 s before the seek, which shows that playback runs and
        // gives the time bar check a place that a jump to 0 would lose.
        QVERIFY(waitFor([&] { return player.position() > 0.3; }));
        QVERIFY(std::isfinite(player.progress()));

        if (lengthKnown) {
            // 300 of 600 on about 3 s asks for about 1.5 s, the same place that the other branch
            // seeks to directly.
            player.timeBarPressed(300);
        } else {
            const double before = player.position();
            player.timeBarPressed(300); // no length: no seek
            QVERIFY(player.position() >= before);
            player.seekTo(1.5);
        }
        // Playback goes on during the wait, and the seek may land beside the asked time, so a
        // range of 0.4 s around 1.5 is accepted.
        QVERIFY2(waitFor([&] { return std::abs(player.position() - 1.5) < 0.4; }),
                 qPrintable(QString::number(player.position())));

        // The rest of the video plays out here. reloaded marks its end, and the source is then
        // loaded again, which is why the row waits for LoadedMedia a second time before play().
        QVERIFY(waitFor([&] { return reloaded.count() == 1; }));
        QCOMPARE(player.source(), source);
        QVERIFY(!player.playing());
        QCOMPARE(player.position(), 0.0);
        // And it plays again from its start.
        QVERIFY(waitFor([&] { return player.mediaPlayer()->mediaStatus() == QMediaPlayer::LoadedMedia; }));
        player.play();
        QVERIFY(waitFor([&] { return player.position() > 0.2; }));
        player.clear();
        QVERIFY(player.source().isEmpty());
        QVERIFY(!player.playing());
    }

    // The look-and-learn view drives its player: its playing flag follows
    // the player (a pause keeps the place), and each way of leaving the
    // video stops it.
    void drivenByLookAndLearn_data()
    {
        QTest::addColumn<int>("leave");
        QTest::newRow("learn button") << 0;
        QTest::newRow("left swipe") << 1;
        QTest::newRow("AR mode") << 2;
        QTest::newRow("not a video") << 3;
        QTest::newRow("the map closes the view") << 4;
        QTest::newRow("playing false") << 5;
    }
    // All rows share the way up to a playing video and differ in the one step that leaves it. The
    // numbers in the table select the case of the switch below.
    void drivenByLookAndLearn()
    {
        QFETCH(int, leave);
        KanXueViewPanel panel;
        VideoPlayerView *player = panel.player();
        QVideoSink sink;
        player->setVideoOutput(&sink);
        player->setCurVol(0);
        panel.setLayout(1080, 1683);
        panel.setIsVideoXue(true);
        const QUrl source = sampleVideo(QStringLiteral("video_2.mp4"));
        panel.setVideoSource(source.toString());
        QCOMPARE(player->source(), source);
        QVERIFY2(waitFor([&] { return player->mediaPlayer()->mediaStatus() == QMediaPlayer::LoadedMedia; }),
                 qPrintable(player->mediaPlayer()->errorString()));

        panel.setVideoPlaying(true);
        QVERIFY(player->playing());
        QVERIFY(waitFor([&] { return player->position() > 0.4; }));
        // Pausing the player itself, not the panel, shows that the panel's flag follows the
        // player. PausedState matters too: a stop would also clear the flag but would lose the
        // place.
        player->pause();
        QVERIFY(!panel.videoPlaying());
        QCOMPARE(player->mediaPlayer()->playbackState(), QMediaPlayer::PausedState);
        player->play();
        QVERIFY(panel.videoPlaying());

        switch (leave) {
        case 0:
            panel.learnHandler();
            break;
        case 1:
            // The finger goes 400 to the left at the same height, which the panel takes as a swipe
            // that opens the learn side.
            panel.touchPress(800, 600);
            panel.touchRelease(400, 600);
            QVERIFY(panel.xueShown());
            break;
        case 2:
            panel.setIsVideoAr(true);
            break;
        case 3:
            panel.setIsVideoXue(false);
            break;
        case 4:
            panel.closing();
            QVERIFY(player->source().isEmpty());
            break;
        default:
            panel.setVideoPlaying(false);
            break;
        }
        // Every way out ends in StoppedState, not in a pause. Closing the view also drops the
        // source; the other five keep it, so the video can be started again.
        QCOMPARE(player->mediaPlayer()->playbackState(), QMediaPlayer::StoppedState);
        QVERIFY(!panel.videoPlaying());
        QCOMPARE(player->source().isEmpty(), leave == 4);
    }

    // The skin on a window, playing; its knob and time bar report their size.
    void skin()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQuickWindow window;
        window.resize(1080, 640);
        window.show();
        // The skin gets its layout and its picture from a window that is being drawn, so the test
        // goes no further until the window is on show.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        VideoPlayerView player;
        player.setVideoTitle(QStringLiteral("东北虎"));
        player.setCurVol(0);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Zodav/VideoPlayerViewSkin.qml")));
        // The view is handed over as an initial property so that the skin's bindings find it when
        // they are first evaluated. The pointer is declared after the player, window and engine
        // and is therefore destroyed before them, while the item still refers to all three.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("view"), QVariant::fromValue(&player)}}));
        auto *item = qobject_cast<QQuickItem *>(made.get());
        QVERIFY2(item, qPrintable(component.errorString()));
        // setParentItem places the item in the window without passing on ownership; the unique_ptr
        // still deletes it.
        item->setParentItem(window.contentItem());
        item->setSize(QSizeF(1080, 640));
        // Nothing in this test sets an output or a width, so both values show that the skin has
        // connected itself to the player.
        QVERIFY(player.videoOutput());
        QVERIFY(player.timeBarWidth() > 0);
        player.toggleVolume();
        // The bar gets its height after it has been shown and laid out, hence the toggle first and
        // then a wait.
        QVERIFY(waitFor([&] { return player.volBarHeight() > 0; }));

        player.setSource(sampleVideo(QStringLiteral("video_2.mp4")));
        QVERIFY(waitFor([&] { return player.duration() > 0; }));
        player.play();
        QVERIFY(waitFor([&] { return player.position() > 1.0; }));
        player.pause();
        QVERIFY(waitFor([&] { return !player.playing(); }));
        player.setCurVol(0.6);

        const QString dir = QStringLiteral(ZV_BUILD_DIR) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        // Tried again until a grabbed picture can be saved, because a grab may give an empty image
        // and save() then returns false.
        QVERIFY(waitFor([&] { return window.grabWindow().save(dir + QStringLiteral("/videoplayer.png")); }));
        player.clear();
    }
};

int main(int argc, char *argv[])
{
    // As the app does, before the application object.
    chooseMediaBackend();
    // The tests open a window and load QML, so a QGuiApplication is needed, and it has to exist
    // before the test object runs.
    QGuiApplication app(argc, argv);
    VideoPlayerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videoplayer.moc"
