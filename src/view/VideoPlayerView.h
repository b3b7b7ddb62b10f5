#pragma once

#include "tools/ObservableField.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <memory>

// The video player of the look side: play, pause, a big mode, a volume panel
// with a knob that is dragged up and down, a time bar that seeks where it is
// pressed, the title and the time texts. It plays through Qt Multimedia's
// QMediaPlayer (the player behind QML's MediaPlayer); its skin
// (VideoPlayerViewSkin) hands it the VideoOutput to draw into.
//
// A host holds one as a member, embeds VideoPlayerViewSkin { view: ... },
// sets source and videoTitle, and calls stop() or clear() when it hides or
// goes. A newly set source waits at its start for the play button; at the end
// the same source is set again, so the video is back at its start.
class VideoPlayerView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the view that shows it")

    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    ZV_FIELD(QString, videoTitle, setVideoTitle)
    ZV_FIELD(bool, isBig, setIsBig, false)
    // The volume last set with the knob, 0 to 1.
    ZV_FIELD(double, curVol, setCurVol, 1.0)
    // The volume panel vol_gp.
    ZV_FIELD(bool, volShown, setVolShown, false)
    // The volume bar's height and the time bar's width, in the skin's units
    // (the skin reports them as it lays out; 0 before layout).
    ZV_FIELD(double, volBarHeight, setVolBarHeight, 0.0)
    ZV_FIELD(double, timeBarWidth, setTimeBarWidth, 0.0)

    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // Position and length in seconds; the length is 0 while unknown.
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    // The position as a share of the length, 0 to 1 (0 while the length is unknown).
    Q_PROPERTY(double progress READ progress NOTIFY positionChanged)
    // "position / length" as time texts.
    Q_PROPERTY(QString timeText READ timeText NOTIFY positionChanged)
    Q_PROPERTY(bool knobDragging READ knobDragging NOTIFY knobDraggingChanged)
    // Where the video is drawn: a VideoOutput or a QVideoSink.
    Q_PROPERTY(QObject *videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)

public:
    explicit VideoPlayerView(QObject *parent = nullptr);
    ~VideoPlayerView() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    bool playing() const;
    double position() const;
    double duration() const;
    double progress() const;
    QString timeText() const;
    bool knobDragging() const { return m_dragging; }
    QObject *videoOutput() const { return m_output; }
    void setVideoOutput(QObject *output);

    QMediaPlayer *mediaPlayer() { return &m_player; }

    // A time in seconds as minutes'seconds'' (01'05''); the minutes grow past 59.
    static QString getTimeLabel(double seconds);
    // The volume after a knob move of dy on a bar of that height: up (dy < 0)
    // raises it by |dy / height| x 2, down lowers it, within 0 to 1. A bar
    // not laid out yet (height 0) leaves it.
    static double knobVolume(double volume, double dy, double barHeight);
    // Where a press at x on a bar of that width seeks to, in seconds; 0 while
    // the length or the width is unknown.
    static double seekTarget(double x, double barWidth, double duration);

    // The controls.
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void enlarge() { setIsBig(true); }
    Q_INVOKABLE void shrink() { setIsBig(false); }
    Q_INVOKABLE void toggleVolume() { setVolShown(!volShown()); }
    // The video display was pressed.
    Q_INVOKABLE void displayPressed() { setVolShown(false); }
    // A press at x on the time bar.
    Q_INVOKABLE void timeBarPressed(double x);
    // The knob drag: pressed on the knob at height y, the finger's moves to
    // (x, y) on a player of that size (leaving it ends the drag), and its lift.
    Q_INVOKABLE void knobPressed(double y);
    Q_INVOKABLE void pointerMoved(double x, double y, double width, double height);
    Q_INVOKABLE void pointerReleased();

    // For the host: stop, and stop with the source cleared.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void clear();
    void seekTo(double seconds);

Q_SIGNALS:
    void sourceChanged();
    void playingChanged();
    void positionChanged();
    void durationChanged();
    void knobDraggingChanged();
    void videoOutputChanged();
    // The end was reached and the source set again.
    void reloaded();

private:
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void setDragging(bool dragging);

    // Chooses the media back-end before the player below loads one, in
    // whatever program makes the first player.
    struct BackendChoice
    {
        BackendChoice();
    } m_backendChoice;
    QMediaPlayer m_player;
    // Made with the first source: the sound devices are looked up then.
    std::unique_ptr<QAudioOutput> m_audio;
    void attachAudio();
    QUrl m_source;
    QPointer<QObject> m_output;
    bool m_dragging = false;
    double m_lastY = 0;
};
