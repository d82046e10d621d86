// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"

#include <QList>
#include <optional>
#include <vector>

namespace velorix {

// What the recalibration needs besides the events: where the kick-off lies in the video, and
// when the match clock was first started (none: events are keyed by their match time).
struct VideoSyncInputs {
    int videoOffsetSeconds = 0;
    std::optional<qint64> matchStartWallClockMs;
};

// A time known to lie at a video position: a wall-clock time, or a match time in ms.
struct AnchorPair {
    qint64 key = 0;
    qint64 videoPositionMs = 0;

    bool operator==(const AnchorPair &) const = default;
};

// The pairs the recalibration interpolates between, sorted by key (equal keys keep list
// order, the kick-off pair first). Wall-clock method: the kick-off pair, then each anchor with
// a capture time and a position. Match-clock method: each anchor with a position.
std::vector<AnchorPair> anchorPairs(const QList<MatchEvent> &events, const VideoSyncInputs &inputs);

// The video position of `key` over sorted, non-empty pairs: the shift between key and position
// is interpolated between the two pairs around the key, and held at the nearer end outside
// them. Rounded halves away from zero, never negative.
qint64 viaAnchors(qint64 key, const std::vector<AnchorPair> &sortedPairs);

// Every event that is neither an anchor nor live-captured gets its position recomputed from the
// offset and the anchors; the others keep theirs. Events whose position does not change stay as they are.
QList<MatchEvent> recalibrateVideoPositions(const QList<MatchEvent> &events, const VideoSyncInputs &inputs);

// The edits of the event list's anchor button and of the time-correction dialog. `index` is
// where the event stands in `events`; outside the list (the event is gone) they return
// nothing, and the caller neither rebuilds nor saves.

// The event becomes an anchor at `videoPositionMs`, then every other event is recalibrated.
std::optional<QList<MatchEvent>> setVideoSyncAnchor(const QList<MatchEvent> &events, qsizetype index,
                                                    qint64 videoPositionMs, const VideoSyncInputs &inputs);

// The event stops being an anchor (keeping its position), then the events are recalibrated.
std::optional<QList<MatchEvent>> clearVideoSyncAnchor(const QList<MatchEvent> &events, qsizetype index,
                                                      const VideoSyncInputs &inputs);

// A new match time and, when given, a new position; no recalibration, the anchor flag kept.
std::optional<QList<MatchEvent>> adjustEventTime(const QList<MatchEvent> &events, qsizetype index, qint64 timestampMs,
                                                 std::optional<qint64> videoPositionMs);

// Where a jump to the event starts: 5 s before its position (its match time when it has
// none), not before the start of the video.
qint64 seekTargetMs(const MatchEvent &event);

} // namespace velorix
