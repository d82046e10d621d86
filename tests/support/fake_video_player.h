// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A scripted video player and its factory, for tests of whatever drives a player. The test plays
// the media's part (finishOpening, failPlayback...) and reads back what was asked of the player.

#include "core/ports/video_ports.h"

#include <QPointer>
#include <QStringList>
#include <vector>

namespace velorix::testing {

// Not a Q_OBJECT of its own (it adds no signal), so test programs need no moc for it.
class FakeVideoPlayer final : public VideoPlayer {
public:
    explicit FakeVideoPlayer(QString source) : source(std::move(source)) {}

    void initialize(std::chrono::milliseconds timeLimit) override { initializeLimits.push_back(timeLimit); }
    VideoPlayerState state() const override { return m_state; }
    void play() override
    {
        calls << QStringLiteral("play");
        update([](VideoPlayerState &s) { s.playing = true; });
    }
    void pause() override
    {
        calls << QStringLiteral("pause");
        update([](VideoPlayerState &s) { s.playing = false; });
    }
    void seekTo(qint64 positionMs) override
    {
        calls << QStringLiteral("seek:%1").arg(positionMs);
        seeks.push_back(positionMs);
        update([positionMs](VideoPlayerState &s) {
            s.positionMs = positionMs;
            s.ended = false;
        });
    }

    void scrubTo(qint64 positionMs) override
    {
        calls << QStringLiteral("scrub:%1").arg(positionMs);
        scrubs.push_back(positionMs);
        update([positionMs](VideoPlayerState &s) { s.positionMs = positionMs; });
    }
    void stepFrame(bool forward) override { calls << (forward ? QStringLiteral("step:+1") : QStringLiteral("step:-1")); }
    void setRate(double rate) override
    {
        calls << QStringLiteral("rate:%1").arg(rate);
        update([rate](VideoPlayerState &s) { s.rate = rate; });
    }

    // The media's side.
    void finishOpening(qint64 durationMs, double aspectRatio = 16.0 / 9.0)
    {
        update([&](VideoPlayerState &s) {
            s.initialized = true;
            s.durationMs = durationMs;
            s.aspectRatio = aspectRatio;
        });
    }
    void failOpening(const QString &description)
    {
        update([&](VideoPlayerState &s) { s.errorDescription = description; });
    }
    void timeOut()
    {
        update([](VideoPlayerState &s) {
            s.errorDescription = QStringLiteral("time limit");
            s.timedOut = true;
        });
    }
    void failPlayback(const QString &description)
    {
        update([&](VideoPlayerState &s) {
            s.errorDescription = description;
            s.playing = false;
        });
    }
    void setPosition(qint64 positionMs)
    {
        update([positionMs](VideoPlayerState &s) { s.positionMs = positionMs; });
    }
    // A live stream's answer to a seek.
    void refuseSeek(qint64 positionMs) { emit seekRefused(positionMs); }
    // The end of the media, on its last frame at `lastFrameMs`.
    void reachEnd(qint64 lastFrameMs)
    {
        update([lastFrameMs](VideoPlayerState &s) {
            s.positionMs = lastFrameMs;
            s.playing = false;
            s.ended = true;
        });
    }

    const QString source;
    std::vector<std::chrono::milliseconds> initializeLimits;
    QStringList calls; // "play", "pause", "seek:{ms}", "scrub:{ms}", "step:±1", "rate:{r}" in call order
    std::vector<qint64> seeks;  // exact seeks
    std::vector<qint64> scrubs; // key-frame seeks

private:
    template <typename F> void update(F change)
    {
        VideoPlayerState next = m_state;
        change(next);
        if (next == m_state)
            return;
        m_state = next;
        emit changed();
    }

    VideoPlayerState m_state;
};

class FakeVideoPlayerFactory final : public VideoPlayerFactory {
public:
    std::unique_ptr<VideoPlayer> createForFile(const QString &path) override
    {
        created << QStringLiteral("file:") + path;
        return make(path);
    }
    std::unique_ptr<VideoPlayer> createForUrl(const QString &url) override
    {
        created << QStringLiteral("url:") + url;
        return make(url);
    }

    QStringList created; // "file:{path}" or "url:{address}", in order
    // The latest player made; null once its owner destroyed it.
    QPointer<FakeVideoPlayer> last;

private:
    std::unique_ptr<VideoPlayer> make(const QString &source)
    {
        auto player = std::make_unique<FakeVideoPlayer>(source);
        last = player.get();
        return player;
    }
};

} // namespace velorix::testing
