// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/recalibration.h"

#include <gtest/gtest.h>
#include <vector>

using namespace velorix;

namespace {

constexpr qint64 kStart = 1000000;       // wall-clock start of the match in the worked figures
constexpr qint64 kEpoch = 1773497045000; // a real wall-clock time, where doubles lose precision

MatchEvent event(qint64 timestampMs, std::optional<qint64> capturedAt, std::optional<qint64> positionMs = {},
                 bool anchor = false)
{
    MatchEvent::Fields f;
    f.timestampMs = timestampMs;
    f.team = kTeamHome;
    f.playerNumber = 9;
    f.actionTitle = QStringLiteral("But");
    f.capturedAt = capturedAt;
    f.videoPositionMs = positionMs;
    f.videoSyncAnchor = anchor;
    return MatchEvent(f);
}

MatchEvent anchorAt(qint64 timestampMs, std::optional<qint64> capturedAt, qint64 positionMs)
{
    return event(timestampMs, capturedAt, positionMs, true);
}

TEST(Recalibration, PlacesAnEventFromTheOffsetAndTheAnchors)
{
    const VideoSyncInputs wall{30, kStart};
    const VideoSyncInputs clock{0, std::nullopt};
    const MatchEvent confirmed = anchorAt(600000, 1600000, 700000); // shift -900 000; kick-off's -970 000
    const std::vector<MatchEvent> twoClockAnchors = {anchorAt(120000, {}, 150000), anchorAt(60000, {}, 100000)};
    const struct {
        const char *what;
        VideoSyncInputs inputs;
        std::vector<MatchEvent> anchors;
        MatchEvent probe;
        qint64 expected;
    } cases[] = {
        {"wall clock, no anchor: offset + time since kick-off", wall, {}, event(5000, 1090000), 120000},
        {"wall clock, halfway to the anchor: shifts interpolated", wall, {confirmed}, event(5000, 1300000), 365000},
        {"wall clock, after the last anchor: its shift", wall, {confirmed}, event(5000, 1800000), 900000},
        {"wall clock, before kick-off: kick-off's shift", wall, {confirmed}, event(0, 990000), 20000},
        {"wall clock, long before kick-off: clamped to 0", wall, {confirmed}, event(0, 900000), 0},
        {"wall clock, no capture time: offset + match time", wall, {confirmed}, event(90000, {}), 120000},
        {"wall clock, an anchor without capture time is no pair",
         wall,
         {anchorAt(0, {}, 5)},
         event(0, 1090000),
         120000},
        {"clock, no anchor, negative offset: clamped to 0", {-10, std::nullopt}, {}, event(5000, 1090000), 0},
        {"clock, no anchor, negative offset", {-10, std::nullopt}, {}, event(25000, {}), 15000},
        {"clock, keyed by match time even with a capture time", clock, twoClockAnchors, event(90000, 1), 125000},
        {"clock, before the first anchor: its shift, not the offset",
         {30, std::nullopt},
         twoClockAnchors,
         event(10000, {}),
         50000},
        {"clock, after the last anchor: its shift", clock, twoClockAnchors, event(200000, {}), 230000},
        {"clock, on an anchor's key: its shift", clock, twoClockAnchors, event(60000, {}), 100000},
        {"clock, an anchor without a position is no pair",
         {5, std::nullopt},
         {event(0, {}, {}, true)},
         event(1000, {}),
         6000},
        {"equal keys: the first one's shift, no division by zero",
         clock,
         {anchorAt(60000, {}, 100000), anchorAt(60000, {}, 110000)},
         event(90000, {}),
         130000},
        {"halves round away from zero", clock, {anchorAt(0, {}, 1), anchorAt(2, {}, 4)}, event(1, {}), 3},
        {"halves round away from zero at wall-clock magnitudes",
         {0, kEpoch},
         {anchorAt(0, kEpoch + 2, 1)},
         event(0, kEpoch + 1),
         1},
    };
    for (const auto &c : cases) {
        QList<MatchEvent> events(c.anchors.begin(), c.anchors.end());
        events.append(c.probe);
        const QList<MatchEvent> out = recalibrateVideoPositions(events, c.inputs);
        ASSERT_EQ(out.size(), events.size()) << c.what;
        EXPECT_EQ(out.last().videoPositionMs(), c.expected) << c.what;
        for (qsizetype i = 0; i + 1 < events.size(); ++i)
            EXPECT_EQ(out[i], events[i]) << c.what << ": anchors keep their position";
    }
}

TEST(Recalibration, ChangesOnlyThePositionsOfEventsThatAreNotAnchors)
{
    MatchEvent::Fields rich = event(42000, kStart + 50000, 3).fields();
    rich.team = kTeamAway;
    rich.actionTitle = QStringLiteral("Tir manqué - Aile G");
    rich.shotX = 0.1;
    rich.shotY = 0.2;
    rich.audioNotePath = QStringLiteral("note_1.m4a");
    const QList<MatchEvent> events = {MatchEvent(rich), event(1000, kStart + 1000), anchorAt(2000, {}, 7)};

    const QList<MatchEvent> out = recalibrateVideoPositions(events, {2, kStart});

    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0], events[0].copyWith({.videoPositionMs = 52000}));
    EXPECT_EQ(out[1], events[1].copyWith({.videoPositionMs = 3000})) << "an event without a position gets one";
    EXPECT_EQ(out[2], events[2]);
}

TEST(Recalibration, ViaAnchorsPicksTheFirstBracketHoldingTheKey)
{
    // Shifts: +10 000, +20 000, +30 000, +40 000 at the keys 10 000, 50 000, 50 000, 90 000.
    const std::vector<AnchorPair> pairs = {{10000, 20000}, {50000, 70000}, {50000, 80000}, {90000, 130000}};
    EXPECT_EQ(viaAnchors(30000, pairs), 45000);  // between the first two
    EXPECT_EQ(viaAnchors(50000, pairs), 70000);  // the end of the first bracket, not the equal key after it
    EXPECT_EQ(viaAnchors(70000, pairs), 105000); // from the second of the equal keys on
    EXPECT_EQ(viaAnchors(0, pairs), 10000);
    EXPECT_EQ(viaAnchors(100000, pairs), 140000);
}

TEST(Recalibration, AnchorPairsAreSortedWithTheKickOffFirstAmongEqualKeys)
{
    const QList<MatchEvent> events = {anchorAt(0, kStart + 9000, 50), anchorAt(0, kStart, 40), event(0, kStart + 1, 1),
                                      anchorAt(0, kStart - 5, 30)};
    const std::vector<AnchorPair> expected = {{kStart - 5, 30}, {kStart, 12000}, {kStart, 40}, {kStart + 9000, 50}};
    EXPECT_EQ(anchorPairs(events, {12, kStart}), expected);
}

TEST(AnchorEdits, SettingAndClearingAnAnchorMovesEveryOtherEvent)
{
    const VideoSyncInputs inputs{30, kStart};
    const QList<MatchEvent> events = {event(300000, 1300000), event(600000, 1600000, 999999),
                                      event(800000, 1800000, 5)};

    const auto set = setVideoSyncAnchor(events, 1, 700000, inputs);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->size(), 3);
    EXPECT_EQ((*set)[0].videoPositionMs(), 365000) << "an event without a position gets one";
    EXPECT_EQ((*set)[1], events[1].copyWith({.videoPositionMs = 700000, .videoSyncAnchor = true}));
    EXPECT_EQ((*set)[2].videoPositionMs(), 900000);

    // No longer confirmed, the event is placed like the others again.
    const auto cleared = clearVideoSyncAnchor(*set, 1, inputs);
    ASSERT_TRUE(cleared);
    EXPECT_FALSE((*cleared)[1].videoSyncAnchor());
    EXPECT_EQ((*cleared)[0].videoPositionMs(), 330000);
    EXPECT_EQ((*cleared)[1].videoPositionMs(), 630000);
    EXPECT_EQ((*cleared)[2].videoPositionMs(), 830000);
}

TEST(AnchorEdits, PinningNeverMovesAPositionCapturedAsTheVideoPlayed)
{
    // The clock started 12 s into the video, and the offset was left at 0. The first goal and
    // the half's last action were captured live; a third action had no video at the time.
    const VideoSyncInputs inputs{0, kStart};
    auto live = [](qint64 timestampMs, qint64 capturedAt, qint64 positionMs) {
        return event(timestampMs, capturedAt, positionMs).copyWith({.videoPositionLive = true});
    };
    const QList<MatchEvent> events = {live(6900, kStart + 6900, 18900), event(200000, kStart + 200000),
                                      live(491800, kStart + 491800, 503800)};

    // The coach pins the last action where the picture shows it.
    const auto pinned = setVideoSyncAnchor(events, 2, 513100, inputs);
    ASSERT_TRUE(pinned);
    EXPECT_EQ((*pinned)[0], events[0]) << "a live-captured position is a measurement";
    EXPECT_EQ((*pinned)[2].videoPositionMs(), 513100);
    // The estimate between the kick-off pair and the pin moves by their own offsets.
    EXPECT_EQ((*pinned)[1].videoPositionMs(), 200000 + qRound64(200000.0 / 491800 * 21300));
    // Unpinned, the last action stays where it was pinned: the coach's reading is kept.
    EXPECT_EQ((*clearVideoSyncAnchor(*pinned, 2, inputs))[0], events[0]);
}

TEST(AnchorEdits, AdjustingATimeTouchesThatEventOnly)
{
    const QList<MatchEvent> events = {anchorAt(1000, kStart, 4000), event(2000, kStart + 5000, 9)};

    const auto moved = adjustEventTime(events, 0, 1500, 4500);
    ASSERT_TRUE(moved);
    EXPECT_EQ((*moved)[0], events[0].copyWith({.timestampMs = 1500, .videoPositionMs = 4500}));
    EXPECT_EQ((*moved)[1], events[1]) << "no recalibration";

    const auto kept = adjustEventTime(events, 1, 2500, std::nullopt);
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)[1], events[1].copyWith({.timestampMs = 2500})) << "no position given keeps the old one";
}

TEST(AnchorEdits, AnEventNoLongerInTheListChangesNothing)
{
    const QList<MatchEvent> events = {event(1000, kStart)};
    for (const qsizetype gone : {qsizetype(-1), qsizetype(1)}) {
        EXPECT_FALSE(setVideoSyncAnchor(events, gone, 5, {}));
        EXPECT_FALSE(clearVideoSyncAnchor(events, gone, {}));
        EXPECT_FALSE(adjustEventTime(events, gone, 5, 5));
    }
}

TEST(SeekTarget, StartsFiveSecondsBeforeTheEventAndNotBeforeTheVideo)
{
    EXPECT_EQ(seekTargetMs(event(90000, {}, 3000)), 0);
    EXPECT_EQ(seekTargetMs(event(90000, {}, 65000)), 60000);
    EXPECT_EQ(seekTargetMs(event(12000, {})), 7000) << "without a position, the match time";
}

} // namespace
