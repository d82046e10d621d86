// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/clip_playlist.h"
#include "core/model/match_event.h"
#include "core/model/video_records.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velorix {

// One clip of a reel, as a playlist shows it: a window of the match video, the caption its
// header gives, and the strokes drawn over it, their times counted from `strokeOriginMs` (the
// video position a sequence's elapsed time starts from).
struct ReelClip {
    qint64 startMs = 0;
    qint64 endMs = 0;
    QString caption;
    QList<DrawStroke> strokes;
    qint64 strokeOriginMs = 0;

    bool operator==(const ReelClip &) const = default;
};

// The highlights' clips: the events with a video position, in order, each in the native
// playlist's window, captioned with its header title and the match time. `looks` goes with
// `events`, one for one.
QList<ReelClip> highlightReelClips(const QList<MatchEvent> &events, const QList<HighlightLook> &looks,
                                   qint64 videoDurationMs);
// The sequences' clips: each from its start to its end with its strokes, captioned with its
// label and its note.
QList<ReelClip> sequenceReelClips(const QList<VideoSequence> &sequences);
// What a reel of sequences is named after: the label they share, or "Séquences" for a mix.
QString sequencesReelLabel(const QList<VideoSequence> &sequences);

// How long a clip's caption stays on, from the clip's first picture (shorter clips: all along).
inline constexpr qint64 kCaptionMs = 4000;

struct RenderOptions {
    qint64 videoDurationMs = 0; // 0: unknown, the windows are not cut at the end
    bool drawings = true;
    bool captions = true;
};

// A window of the source placed in the reel.
struct RenderSegment {
    qint64 sourceStartMs = 0;
    qint64 sourceEndMs = 0;
    qint64 reelStartMs = 0;
    qint64 durationMs() const { return sourceEndMs - sourceStartMs; }
    bool operator==(const RenderSegment &) const = default;
};

// Something drawn over the reel from `reelStartMs` to `reelEndMs`: a caption's text, or the
// strokes shown all that time (a new overlay starts each time a stroke appears or goes).
struct RenderCaption {
    qint64 reelStartMs = 0;
    qint64 reelEndMs = 0;
    QString text;
    bool operator==(const RenderCaption &) const = default;
};
struct RenderDrawing {
    qint64 reelStartMs = 0;
    qint64 reelEndMs = 0;
    QList<DrawStroke> strokes;
    bool operator==(const RenderDrawing &) const = default;
};

struct RenderPlan {
    QList<RenderSegment> segments;
    QList<RenderCaption> captions;
    QList<RenderDrawing> drawings;
    qint64 durationMs = 0;
};

// The reel of `clips` end to end: each window kept within the video (from 0 to its duration
// when known), an empty one left out; the captions at each clip's start, the strokes at the
// times a playlist shows them, each only when `options` includes it.
RenderPlan buildRenderPlan(const QList<ReelClip> &clips, const RenderOptions &options);

// A reel's name from a label: its accents dropped ("Défense" gives "Defense"), then cleaned as
// the exchange files' names are, so no separator nor ".." can reach the file name; "reel" for
// a label left empty.
QString reelNamePart(const QString &label);
// "{label}_{yyyy-MM-dd}.mp4", the label as reelNamePart() makes it.
QString reelFileName(const QString &label, const QDate &date);

} // namespace velorix
