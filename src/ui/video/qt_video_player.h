#pragma once

#include "core/match/video_player_port.h"

#include <QTimer>
#include <QUrl>
#include <QVideoFrame>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace velorix {

// The video player on Qt Multimedia (the GStreamer backend on Linux): a QMediaPlayer with its sound
// output and a video sink whose latest frame the picture widget paints.
class QtVideoPlayer final : public VideoPlayer {
    Q_OBJECT
public:
    // A source that is not an absolute URL (empty, no scheme) makes initialize() fail.
    explicit QtVideoPlayer(const QUrl &source, QObject *parent = nullptr);
    ~QtVideoPlayer() override;

    void initialize(std::chrono::milliseconds timeLimit) override;
    VideoPlayerState state() const override { return m_state; }
    void play() override;
    void pause() override;
    void seekTo(qint64 positionMs) override;

    QUrl source() const { return m_source; }
    // The picture to show now: the last frame the media gave, kept when playback stops or fails;
    // invalid before the first one.
    QVideoFrame latestFrame() const { return m_frame; }

signals:
    void frameChanged();

private:
    void onMediaStatus(int status);
    void onFrame(const QVideoFrame &frame);
    void fail(const QString &description, bool timedOut, const QString &engineDetail = {});
    template <typename F> void update(F change);

    QUrl m_source;
    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    QVideoSink *m_sink;
    QTimer m_openTimer;
    bool m_initializeCalled = false;
    VideoPlayerState m_state;
    QVideoFrame m_frame;
};

// Players on Qt Multimedia: a file path becomes a file URL; an address is taken as typed (trimmed).
class QtVideoPlayerFactory final : public VideoPlayerFactory {
public:
    std::unique_ptr<VideoPlayer> createForFile(const QString &path) override;
    std::unique_ptr<VideoPlayer> createForUrl(const QString &url) override;
};

} // namespace velorix
