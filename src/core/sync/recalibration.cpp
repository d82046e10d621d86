// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/recalibration.h"

#include <algorithm>
#include <cmath>

namespace velorix {

namespace {

qint64 offsetMs(const VideoSyncInputs &inputs)
{
    return qint64(inputs.videoOffsetSeconds) * 1000;
}

// Without a key the video is taken to run from the offset at the match clock's pace.
qint64 fromOffset(const MatchEvent &e, const VideoSyncInputs &inputs)
{
    return std::max<qint64>(0, offsetMs(inputs) + e.timestampMs());
}

} // namespace

std::vector<AnchorPair> anchorPairs(const QList<MatchEvent> &events, const VideoSyncInputs &inputs)
{
    std::vector<AnchorPair> pairs;
    const bool wallClock = inputs.matchStartWallClockMs.has_value();
    if (wallClock)
        pairs.push_back({*inputs.matchStartWallClockMs, offsetMs(inputs)});
    for (const MatchEvent &e : events) {
        if (!e.videoSyncAnchor() || !e.videoPositionMs())
            continue;
        if (wallClock) {
            if (e.capturedAt())
                pairs.push_back({*e.capturedAt(), *e.videoPositionMs()});
        } else {
            pairs.push_back({e.timestampMs(), *e.videoPositionMs()});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const AnchorPair &a, const AnchorPair &b) { return a.key < b.key; });
    return pairs;
}

qint64 viaAnchors(qint64 key, const std::vector<AnchorPair> &sortedPairs)
{
    Q_ASSERT(!sortedPairs.empty());
    // The bracket is the first pair of neighbours holding the key; past the last pair, the
    // first and last pairs, where the clamp below holds the last one's shift. The pairs are
    // sorted, so those neighbours end at the first pair after the first whose key is not below
    // the key. Before the first pair that gives the first two, whose clamp holds the first
    // one's shift, as the first and last pairs would.
    auto a = sortedPairs.begin();
    auto b = sortedPairs.end() - 1;
    const auto upper = std::lower_bound(sortedPairs.begin() + 1, sortedPairs.end(), key,
                                        [](const AnchorPair &p, qint64 k) { return p.key < k; });
    if (upper != sortedPairs.end()) {
        a = upper - 1;
        b = upper;
    }

    // key + shift, with shift = sa + t × (sb − sa), written from pair a so that the large
    // wall-clock keys cancel in integers before anything goes through a double.
    const qint64 fromA = key - a->key + a->videoPositionMs;
    double interpolated = 0.0;
    if (a->key != b->key) {
        const qint64 sa = a->videoPositionMs - a->key;
        const qint64 sb = b->videoPositionMs - b->key;
        const double t = std::clamp(double(key - a->key) / double(b->key - a->key), 0.0, 1.0);
        interpolated = t * double(sb - sa);
    }
    // Halves away from zero, as roundHalfAwayFromZero, but in 64 bits.
    return std::max<qint64>(0, std::llround(double(fromA) + interpolated));
}

QList<MatchEvent> recalibrateVideoPositions(const QList<MatchEvent> &events, const VideoSyncInputs &inputs)
{
    const std::vector<AnchorPair> pairs = anchorPairs(events, inputs);
    const bool wallClock = inputs.matchStartWallClockMs.has_value();
    QList<MatchEvent> out = events;
    for (MatchEvent &e : out) {
        // Anchors and positions read off the playing video are known; only the others move.
        if (e.videoSyncAnchor() || e.videoPositionLive())
            continue;
        std::optional<qint64> key;
        if (!pairs.empty())
            key = wallClock ? e.capturedAt() : std::optional<qint64>(e.timestampMs());
        const qint64 position = key ? viaAnchors(*key, pairs) : fromOffset(e, inputs);
        if (e.videoPositionMs() != position)
            e = e.copyWith({.videoPositionMs = position});
    }
    return out;
}

std::optional<QList<MatchEvent>> setVideoSyncAnchor(const QList<MatchEvent> &events, qsizetype index,
                                                    qint64 videoPositionMs, const VideoSyncInputs &inputs)
{
    if (index < 0 || index >= events.size())
        return std::nullopt;
    QList<MatchEvent> edited = events;
    edited[index] = events[index].copyWith({.videoPositionMs = videoPositionMs, .videoSyncAnchor = true});
    return recalibrateVideoPositions(edited, inputs);
}

std::optional<QList<MatchEvent>> clearVideoSyncAnchor(const QList<MatchEvent> &events, qsizetype index,
                                                      const VideoSyncInputs &inputs)
{
    if (index < 0 || index >= events.size())
        return std::nullopt;
    QList<MatchEvent> edited = events;
    edited[index] = events[index].copyWith({.clearVideoSyncAnchor = true});
    return recalibrateVideoPositions(edited, inputs);
}

std::optional<QList<MatchEvent>> adjustEventTime(const QList<MatchEvent> &events, qsizetype index, qint64 timestampMs,
                                                 std::optional<qint64> videoPositionMs)
{
    if (index < 0 || index >= events.size())
        return std::nullopt;
    QList<MatchEvent> edited = events;
    edited[index] = events[index].copyWith({.timestampMs = timestampMs, .videoPositionMs = videoPositionMs});
    return edited;
}

qint64 seekTargetMs(const MatchEvent &event)
{
    return std::max<qint64>(0, event.videoPositionMs().value_or(event.timestampMs()) - 5000);
}

} // namespace velorix
