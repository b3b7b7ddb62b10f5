/*
 * Wraps a QMediaPlayer for the skin, turning its milliseconds into seconds, labels and shares of
 * the length, and pointer moves into volume and seeks. Player signals are passed on as this
 * object's own. The audio output is made with the first source, so volume changes before that are
 * kept in curVol and applied when it appears.
 */
#include "view/VideoPlayerView.h"

#include "platform/DeviceServices.h"

#include <QAudioDevice>
#include <QtMath>
#include <algorithm>
#include <cmath>

// Members are built in declaration order, so m_backendChoice must stay above m_player for this to
// run first.
VideoPlayerView::BackendChoice::BackendChoice()
{
    chooseMediaBackend();
}

VideoPlayerView::VideoPlayerView(QObject *parent) : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    connect(this, &VideoPlayerView::curVolChanged, this, [this] {
        if (m_audio)
            m_audio->setVolume(float(curVol()));
    });
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &VideoPlayerView::playingChanged);
    connect(&m_player, &QMediaPlayer::positionChanged, this, &VideoPlayerView::positionChanged);
    connect(&m_player, &QMediaPlayer::durationChanged, this, &VideoPlayerView::durationChanged);
    // progress and timeText depend on the length too but notify through positionChanged, so a new
    // length has to raise it.
    connect(&m_player, &QMediaPlayer::durationChanged, this, &VideoPlayerView::positionChanged);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &VideoPlayerView::mediaStatusChanged);
}

VideoPlayerView::~VideoPlayerView()
{
    m_player.stop();
    // m_audio is declared after m_player and so destroyed before it; detaching keeps the player
    // from holding a dead output.
    m_player.setAudioOutput(nullptr);
}

void VideoPlayerView::attachAudio()
{
    if (m_audio)
        return;
    m_audio = std::make_unique<QAudioOutput>();
    m_audio->setVolume(float(curVol()));
    // Without an output device Qt 6.4's FFmpeg back-end writes the sound to
    // a device that is not there and crashes: the video then plays silent.
    if (!m_audio->device().isNull())
        m_player.setAudioOutput(m_audio.get());
}

void VideoPlayerView::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    // Clearing the source needs no sound device, so none is looked up for an empty address.
    if (!source.isEmpty())
        attachAudio();
    m_source = source;
    m_player.setSource(source);
    Q_EMIT sourceChanged();
}

bool VideoPlayerView::playing() const
{
    return m_player.playbackState() == QMediaPlayer::PlayingState;
}

double VideoPlayerView::position() const
{
    return double(m_player.position()) / 1000.0;
}

double VideoPlayerView::duration() const
{
    return double(std::max<qint64>(m_player.duration(), 0)) / 1000.0;
}

double VideoPlayerView::progress() const
{
    const double length = duration();
    // Written as a negation so that NaN is caught along with 0, before the division.
    if (!(length > 0))
        return 0;
    return std::clamp(position() / length, 0.0, 1.0);
}

QString VideoPlayerView::timeText() const
{
    return getTimeLabel(position()) + QStringLiteral(" / ") + getTimeLabel(duration());
}

void VideoPlayerView::setVideoOutput(QObject *output)
{
    if (m_output == output)
        return;
    m_output = output;
    m_player.setVideoOutput(output);
    Q_EMIT videoOutputChanged();
}

QString VideoPlayerView::getTimeLabel(double seconds)
{
    // Halves round upward; what is no time shows as none.
    const double rounded = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds + 0.5) : 0.0;
    // The cap keeps the cast within qint64. 64.6 rounds to 65 and shows as 01'05''; negative or
    // non-finite input shows as 00'00''.
    const qint64 s = qint64(std::min(rounded, 1e12));
    const auto two = [](qint64 n) { return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); };
    return two(s / 60) + QStringLiteral("'") + two(s % 60) + QStringLiteral("''");
}

double VideoPlayerView::knobVolume(double volume, double dy, double barHeight)
{
    if (!(barHeight > 0) || !std::isfinite(barHeight) || !std::isfinite(dy))
        return volume;
    // Half the bar's height covers the full range: dy -20 on a height of 100 is a step of 0.4,
    // taking 0.5 to 0.9.
    const double step = std::abs(dy / barHeight) * 2;
    if (dy < 0 && volume < 1)
        return std::min(1.0, volume + step);
    if (dy > 0 && volume > 0)
        return std::max(0.0, volume - step);
    return volume;
}

double VideoPlayerView::seekTarget(double x, double barWidth, double duration)
{
    if (!(barWidth > 0) || !(duration > 0) || !std::isfinite(x) || !std::isfinite(barWidth) || !std::isfinite(duration))
        return 0;
    // A press at 50 on a width of 200 with 80 seconds gives 20; presses beyond the bar land on its
    // ends.
    return std::clamp(x / barWidth, 0.0, 1.0) * duration;
}

void VideoPlayerView::play()
{
    if (!m_source.isEmpty())
        m_player.play();
}

void VideoPlayerView::pause()
{
    m_player.pause();
}

void VideoPlayerView::timeBarPressed(double x)
{
    // Nothing to seek in while the length is unknown.
    if (duration() > 0 && timeBarWidth() > 0)
        seekTo(seekTarget(x, timeBarWidth(), duration()));
}

void VideoPlayerView::seekTo(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    m_player.setPosition(qint64(std::max(0.0, seconds) * 1000.0));
}

void VideoPlayerView::knobPressed(double y)
{
    // The first move is measured from the press, so the volume does not jump when the drag starts.
    m_lastY = y;
    setDragging(true);
}

void VideoPlayerView::pointerMoved(double x, double y, double width, double height)
{
    if (!m_dragging)
        return;
    // The negated test also ends the drag on NaN coordinates.
    if (!(x >= 0 && y >= 0 && x <= width && y <= height)) {
        setDragging(false);
        return;
    }
    setCurVol(knobVolume(curVol(), y - m_lastY, volBarHeight()));
    // Moves on even when the volume is at its limit, so reversing direction takes effect at once.
    m_lastY = y;
}

void VideoPlayerView::pointerReleased()
{
    setDragging(false);
}

void VideoPlayerView::setDragging(bool dragging)
{
    if (m_dragging == dragging)
        return;
    m_dragging = dragging;
    Q_EMIT knobDraggingChanged();
}

void VideoPlayerView::stop()
{
    m_player.stop();
}

void VideoPlayerView::clear()
{
    m_player.stop();
    setSource(QUrl());
}

void VideoPlayerView::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status != QMediaPlayer::EndOfMedia)
        return;
    // Back to the start: the same source, set again, once the player has
    // left the signal that tells of the end.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Copied first because clearing overwrites m_source, and cleared first because
            // setSource ignores an address equal to the current one. It is read when the queued
            // call runs, so a source set in the meantime is the one kept.
            const QUrl kept = m_source;
            m_player.stop();
            setSource(QUrl());
            setSource(kept);
            Q_EMIT reloaded();
        },
        Qt::QueuedConnection);
}
