// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/clip_videos.h"
#include "core/model/match_event.h"
#include "core/model/video_records.h"
#include "core/ports/audio_ports.h"
#include "core/ports/playlist_ports.h"
#include "core/ports/video_ports.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velorix {

// A live stream cannot be sought: clips are played from the recorded video only.
inline const QString kPlaylistsNeedRecordedVideo =
    QStringLiteral("Les playlists ont besoin de la vid\u00e9o enregistr\u00e9e du match.");

// A highlight plays from 8 s before its action to 8 s after it.
inline constexpr qint64 kClipMarginMs = 8000;

// The match video's window, in ms: never before the start nor past the end of the video, when
// it has one (a live stream's duration is 0).
qint64 clipStartMs(qint64 positionMs);
qint64 clipEndMs(qint64 positionMs, qint64 durationMs);
// The YouTube window, in seconds. The embedded player's length is not known here, so the end
// has no upper limit: a clip past the end of the video never ends.
double clipStartSec(qint64 positionMs);
double clipEndSec(qint64 positionMs);

std::unique_ptr<PlaylistTimer> makeQtPlaylistTimer();

// What a playlist plays on: the match video player, lent by the match and never disposed here,
// or a YouTube player of its own with the video to load into it.
// Or, for clips of several videos (several matches), their players instead of the match's.
struct PlaylistPlayer {
    VideoPlayer *native = nullptr;
    std::unique_ptr<YoutubePlayer> youtube;
    QString youtubeVideoId;
    std::unique_ptr<ClipVideos> videos;
};

// One playlist screen's presenter: the clips one after the other, each from its start until the
// clip timer finds the player at its end, then the next; after the last one the player pauses.
// The screen shows what it holds after every changed() and sends it the buttons and keys.
class ClipPlaylist : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kNativeTick{300};
    static constexpr std::chrono::milliseconds kYoutubeTick{500};
    // The embedded player needs that long to load the video before it can seek.
    static constexpr std::chrono::milliseconds kYoutubeLoadDelay{1200};

    ~ClipPlaylist() override;

    bool isYoutube() const { return m_youtube != nullptr; }
    // The player of the current clip; with several videos it changes from clip to clip
    // (playerChanged) and is none while the first clip's video opens.
    VideoPlayer *player() const { return m_native; }
    ClipVideos *videos() const { return m_videos.get(); }
    // What the latest video that could not be opened left out; empty while none failed.
    QString videoNotice() const { return m_videoNotice; }
    // The current clip waits for its video to open.
    bool waitingForVideo() const { return m_waitingForVideo; }
    YoutubePlayer *youtubePlayer() const { return m_youtube.get(); }

    int count() const { return m_count; }
    int currentIndex() const { return m_index; }
    bool paused() const { return m_paused; }
    // The last clip reached its end; play/pause from here lets the video run on.
    bool finished() const { return m_finished; }
    // The player refused to seek to a clip (a live stream): the playlist stopped rather than play on
    // over pictures of something else.
    bool seekRefused() const { return m_seekRefused; }
    bool hasPrevious() const { return m_index > 0; }
    bool hasNext() const { return m_index + 1 < m_count; }
    bool clipTimerRunning() const { return m_clipTimer->isActive(); }
    // The current clip, in ms of the video (the YouTube end unbounded, as above).
    qint64 currentStartMs() const { return m_startMs; }
    qint64 currentEndMs() const { return m_endMs; }

    // The screen is up: the native player starts the first clip now; YouTube loads the video
    // and starts it once loaded.
    void start();
    void playClip(int index);
    void next();
    void prev();
    void replayCurrent();
    void togglePause();
    // The close button: the player stays where it is, paused.
    void close();
    // One tick of the clip timer.
    void tick();

signals:
    void changed();
    // Clip `index` was asked to play: its seek and play are under way.
    void clipStarted(int index);
    // The current clip plays on another player than the previous one.
    void playerChanged(VideoPlayer *player);

protected:
    ClipPlaylist(PlaylistPlayer player, int count, PlaylistTimerFactory timers);

    struct Window {
        qint64 startMs = 0;
        qint64 endMs = 0;
    };
    virtual Window windowAt(int index) const = 0;
    // Before a clip starts (the sequences stop their voice note).
    virtual void clipStarting() {}
    // Each tick's position, in ms (the sequences follow the elapsed time).
    virtual void positionRead(double positionMs) { Q_UNUSED(positionMs) }
    qint64 nativeDurationMs() const;
    // The duration of the video clip `index` comes from, 0 while unknown.
    qint64 durationMsAt(int index) const;

private:
    // The clips from here on play on `player`.
    void attach(VideoPlayer *player);
    // Several videos: the clip's video is open and on screen, else it is awaited (false).
    bool takeVideoOf(int index);
    // The first clip after `index` that can play; count() when none.
    int nextPlayable(int index) const;
    // The next clip's own video, opened and standing at its start while this one plays.
    void prerollAfter(int index);
    void onPosition(double positionMs, bool videoEnded = false);
    void finish();
    // The clip starts at or after the end of the match video.
    bool beyondVideoEnd(int index) const;
    // Beyond the end, or of a video that could not be opened.
    bool unplayable(int index) const;

    QPointer<VideoPlayer> m_native; // lent: the match may replace its player meanwhile
    QList<QMetaObject::Connection> m_nativeConnections;
    std::unique_ptr<ClipVideos> m_videos;
    QString m_videoNotice;
    bool m_waitingForVideo = false;
    std::unique_ptr<YoutubePlayer> m_youtube;
    QString m_youtubeVideoId;
    int m_count;
    std::unique_ptr<PlaylistTimer> m_clipTimer;
    std::unique_ptr<PlaylistTimer> m_loadTimer;
    int m_index = 0;
    bool m_paused = false;
    bool m_finished = false;
    bool m_seekRefused = false;
    qint64 m_startMs = 0;
    qint64 m_endMs = 0;
    // Counts the clips started: an answer about an earlier clip is dropped.
    int m_clipSerial = 0;
    // The seek of a clip may land after the first ticks: until the player shows a position before
    // the clip's end, one at or past it is where the previous clip was, not this one's end.
    bool m_seekPending = false;
};

// How one highlight is named in the header: the disc's icon and colour, and the title.
struct HighlightLook {
    QString icon;
    quint32 color = 0;
    QString title; // team · "#n" or "Banc" · action
};

// The clips around chosen actions.
class HighlightsPlaylist final : public ClipPlaylist {
    Q_OBJECT
public:
    // `looks` goes with `events`, one for one; every event has a video position.
    HighlightsPlaylist(PlaylistPlayer player, QList<MatchEvent> events, QList<HighlightLook> looks,
                       PlaylistTimerFactory timers = {});

    const MatchEvent &current() const { return m_events[currentIndex()]; }
    const HighlightLook &currentLook() const { return m_looks[currentIndex()]; }
    const QList<MatchEvent> &events() const { return m_events; }
    const QList<HighlightLook> &looks() const { return m_looks; }
    // "Action {i} / {count}". Clips of several matches: the current clip's match before it, then
    // the note and what a video that could not be opened left out, " · " between them.
    QString subtitle() const;
    // What the header adds about the clips left out beforehand ("3 matchs sans vidéo ignorés").
    void setNote(QString note) { m_note = std::move(note); }

protected:
    Window windowAt(int index) const override;

private:
    QList<MatchEvent> m_events;
    QList<HighlightLook> m_looks;
    QString m_note;
};

// Marked sequences, each from its start to its end, with its drawings in step and its voice note.
class SequencesPlaylist final : public ClipPlaylist {
    Q_OBJECT
public:
    // `audio`: none, no voice note plays.
    SequencesPlaylist(PlaylistPlayer player, QList<VideoSequence> sequences, AudioDevices *audio,
                      PlaylistTimerFactory timers = {});
    ~SequencesPlaylist() override;

    const VideoSequence &current() const { return m_sequences[currentIndex()]; }
    const QList<VideoSequence> &sequenceList() const { return m_sequences; }
    // "{note} · Séquence {i} / {count}", the note and its dot only when there is one.
    QString subtitle() const;
    // The time since the current sequence's start, as the last tick read it.
    qint64 elapsedMs() const { return m_elapsedMs; }
    bool hasVoiceNote() const { return current().audioNotePath.has_value(); }
    bool voiceNotePlaying() const { return m_voiceNotePlaying; }
    void toggleVoiceNote();

protected:
    Window windowAt(int index) const override;
    void clipStarting() override;
    void positionRead(double positionMs) override;

private:
    QList<VideoSequence> m_sequences;
    std::unique_ptr<AudioPlayer> m_audio;
    bool m_voiceNotePlaying = false;
    qint64 m_elapsedMs = 0;
};

} // namespace velorix
