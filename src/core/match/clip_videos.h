// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/video_ports.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace velorix {

// The video a clip comes from, and what its match is called ("vs {opponent} · {date}").
struct ClipSource {
    QString path;
    QString label;
    bool operator==(const ClipSource &) const = default;
};

// The videos of a playlist whose clips come from several files: one player per video, opened
// when a clip needs it. While a clip plays, the next clip's video is opened in a player of its
// own and sought to that clip's start, paused, so that going over to it costs a play and not an
// opening. Only the players of the clips about to play are kept; a video that cannot be opened
// is told once through openFailed() and its clips are skipped from then on.
class ClipVideos final : public QObject {
    Q_OBJECT
public:
    ClipVideos(VideoPlayerFactory &factory, QList<ClipSource> sources,
               std::chrono::milliseconds openLimit = kVideoOpenTimeLimit);
    ~ClipVideos() override;

    int count() const { return int(m_sources.size()); }
    const ClipSource &sourceOf(int clip) const { return m_sources[clip]; }
    // The player of the clip's video once it is open; none while it opens or after it failed.
    VideoPlayer *playerFor(int clip) const;
    bool failed(int clip) const { return m_failed.contains(m_sources[clip].path); }

    // The videos of `clips` open or opening; every other player is closed.
    void keepOnly(const QList<int> &clips);
    // The clip's video sought to `startMs` as soon as it is open, and left paused there.
    void preroll(int clip, qint64 startMs);
    // The clip's player stands at `startMs` from a preroll and has not moved since; the preroll
    // is used up by asking.
    bool takePreroll(int clip, qint64 startMs);

signals:
    // The video of `path` is open: its clips can play.
    void opened(const QString &path);
    // The video of `path` could not be opened; `message` says so in French, naming its match.
    void openFailed(const QString &path, const QString &message);

private:
    struct Video {
        std::unique_ptr<VideoPlayer> player;
        std::optional<qint64> prerollMs; // where to stand once open and paused
        bool prerollSought = false;      // stands there
        bool announced = false;          // opened() was sent
    };
    Video &open(const QString &path);
    // The preroll's seek, once the player is open and no longer plays.
    static void seekPreroll(Video &video);
    void onChanged(const QString &path);

    VideoPlayerFactory &m_factory;
    QList<ClipSource> m_sources;
    std::chrono::milliseconds m_openLimit;
    std::map<QString, Video> m_videos;
    QSet<QString> m_failed;
};

// "La vidéo de {label} ne s'ouvre pas : ses actions sont passées."
QString videoSkippedMessage(const QString &label);

} // namespace velorix
