// SPDX-License-Identifier: GPL-3.0-or-later
// The render plan of a reel: the same clip windows, in the same order, as the playlist that
// plays the same list; the captions at each clip's start; the strokes at the times the sequence
// playlist shows them.

#include "core/drawing/annotation_painter.h"
#include "core/match/playlist_part.h"
#include "core/model/action_catalogue.h"
#include "core/render/render_plan.h"
#include "support/fakes/video_fakes.h"
#include "support/test_events.h"

#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// The fake player and the plan must be given the same length, or their windows would be cut at
// different places.
constexpr qint64 kVideoMs = 100000;

// Takes the fields of an ordinary test event, sets the video position and builds a new event from
// them. An empty position stands for an action with no place in the video.
MatchEvent at(const QString &team, int player, const QString &title, std::optional<qint64> videoMs, qint64 matchMs = 0)
{
    MatchEvent::Fields f = testEvent(team, player, title, matchMs).fields();
    f.videoPositionMs = videoMs;
    return MatchEvent(std::move(f));
}

// One look for each event, in the same order, since the two lists go together by position. A
// filtered list of events therefore needs looks made from that filtered list.
QList<HighlightLook> looksOf(const QList<MatchEvent> &events)
{
    QList<HighlightLook> looks;
    for (const MatchEvent &e : events)
        looks << HighlightLook{{}, 0, e.team() + QStringLiteral(" \u00b7 #") + QString::number(e.playerNumber())};
    return looks;
}

// The windows a playlist plays, clip after clip.
QList<RenderSegment> windowsPlayed(ClipPlaylist &playlist)
{
    QList<RenderSegment> windows;
    qint64 reel = 0;
    for (int i = 0; i < playlist.count(); ++i) {
        // The clip must be made current first, because the start and end read below are those of
        // the current clip.
        playlist.playClip(i);
        windows << RenderSegment{playlist.currentStartMs(), playlist.currentEndMs(), reel};
        // The next window starts in the reel where this one ends, so the offset is the sum of the
        // lengths so far.
        reel += playlist.currentEndMs() - playlist.currentStartMs();
    }
    return windows;
}

const QString kGoal = QStringLiteral("\U0001F7E2 But (Central)");
const QString kTurnover = QStringLiteral("\u26A0\uFE0F Perte de Balle (Passe)");

TEST(RenderPlan, HighlightListsGiveThePlaylistsWindowsEndToEnd)
{
    // Four of these events reach the reel. The goal without a video position and the half-time
    // marker have nothing to show.
    const QList<MatchEvent> match = {
        at(kTeamHome, 9, kGoal, 5000, 60000),       // starts at the video's start
        at(kTeamAway, 4, kGoal, 30000, 120000),     // a goal conceded
        at(kTeamHome, 9, kGoal, {}, 150000),        // no video position: left out
        at(kTeamHome, 7, kTurnover, 45000, 200000), // an own turnover
        testEvent(kTeamArbitrage, 0, titles::kHalfTime),
        at(kTeamHome, 9, kTurnover, 97000, 1900000), // ends at the video's end
    };
    struct Case {
        const char *name;
        QList<MatchEvent> events;
    };
    const QList<Case> cases = {
        {"highlights of a filter", match},
        {"a player's playlist", playerEvents(match, true, 9)},
        {"the recap", *halfTimeRecapEvents(match)},
    };
    FakeVideoPlayer player(QStringLiteral("match.mp4"));
    player.finishOpening(kVideoMs);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The playlist is given just the events with a video position, while highlightReelClips()
        // below gets the full list. Equal windows therefore show that it leaves the others out by
        // itself, without shifting the looks that go with the events.
        QList<MatchEvent> kept;
        for (const MatchEvent &e : c.events)
            if (e.videoPositionMs())
                kept << e;
        HighlightsPlaylist playlist(PlaylistPlayer{&player, {}, {}}, kept, looksOf(kept));
        const RenderPlan plan = buildRenderPlan(highlightReelClips(c.events, looksOf(c.events), kVideoMs), {kVideoMs});
        const QList<RenderSegment> windows = windowsPlayed(playlist);
        EXPECT_EQ(plan.segments, windows);
        // last() is called on this list just below and must not be reached with an empty one.
        ASSERT_FALSE(windows.isEmpty());
        EXPECT_EQ(plan.durationMs, windows.last().reelStartMs + windows.last().durationMs());
        ASSERT_EQ(plan.captions.size(), windows.size());
        for (qsizetype i = 0; i < windows.size(); ++i) {
            EXPECT_EQ(plan.captions[i].reelStartMs, windows[i].reelStartMs);
            // The full caption time fits because even the shortest window here, the one cut at the
            // end of the video, lasts 11 s.
            EXPECT_EQ(plan.captions[i].reelEndMs, windows[i].reelStartMs + kCaptionMs);
        }
    }
    // The first and last clips of the whole list, cut by the video, and their captions: the
    // playlist's title and the match time.
    const RenderPlan all = buildRenderPlan(highlightReelClips(match, looksOf(match), kVideoMs), {kVideoMs});
    // A window runs from 8 s before the action to 8 s after it. For the action at 5 s that would
    // be -3 s to 13 s, so the start is raised to 0.
    EXPECT_EQ(all.segments.first(), (RenderSegment{0, 13000, 0}));
    // The action at 97 s would end at 105 s and is cut at 100 s. Before it come 13 s from the
    // first clip and 16 s from each of the two uncut ones, so it starts at 45 s of the reel.
    EXPECT_EQ(all.segments.last(), (RenderSegment{89000, 100000, 13000 + 16000 + 16000}));
    // The time shown is the match time, not the video position: 60000 ms is 01:00, and the 1900000
    // ms of the last clip is 31:40.
    EXPECT_EQ(all.captions.first().text, QStringLiteral("HOME \u00b7 #9 \u00b7 01:00"));
    EXPECT_EQ(all.captions.last().text, QStringLiteral("HOME \u00b7 #9 \u00b7 31:40"));
}

// Both times are relative to the start of the sequence. Without the first, the stroke shows from
// the start; without the second, it stays to the end.
DrawStroke stroke(std::optional<qint64> revealMs, std::optional<qint64> forMs, quint32 color = 0xFFFF0000)
{
    return DrawStroke{QStringLiteral("arrow"), {QPointF(0.1, 0.1), QPointF(0.5, 0.5)}, color, revealMs, forMs};
}

TEST(RenderPlan, SequencesKeepTheirStrokesAtTheTimesThePlaylistShowsThem)
{
    const DrawStroke early = stroke(std::nullopt, 2000);            // from the start, 2 s
    const DrawStroke late = stroke(3000, std::nullopt, 0xFF00FF00); // from 3 s to the end
    const DrawStroke overlapping = stroke(1000, 3000, 0xFF0000FF);  // 1 s to 4 s
    // The second sequence lasts 4 s and reuses the stroke that appears at 3 s, so there it shows
    // for its last second alone.
    const QList<VideoSequence> sequences = {
        {QStringLiteral("a"),
         QStringLiteral("Contre-attaque"),
         QStringLiteral("bien vu"),
         20000,
         26000,
         {early, late, overlapping},
         {}},
        {QStringLiteral("b"), QStringLiteral("D\u00e9fense 0-6"), {}, 50000, 54000, {late}, {}},
    };
    FakeVideoPlayer player(QStringLiteral("match.mp4"));
    player.finishOpening(kVideoMs);
    SequencesPlaylist playlist(PlaylistPlayer{&player, {}, {}}, sequences, nullptr);
    const RenderPlan plan = buildRenderPlan(sequenceReelClips(sequences), {kVideoMs});
    EXPECT_EQ(plan.segments, windowsPlayed(playlist));
    // Sequences keep their own bounds: 6 s and 4 s, with nothing added before or after.
    EXPECT_EQ(plan.durationMs, 10000);
    // A note is joined to the title with a dot, and without a note the title stands alone. The
    // second caption takes up the whole of its 4 s sequence.
    EXPECT_EQ(plan.captions, (QList<RenderCaption>{{0, 4000, QStringLiteral("Contre-attaque \u00b7 bien vu")},
                                                   {6000, 10000, QStringLiteral("D\u00e9fense 0-6")}}));
    // Reel times; each stretch holds what strokeVisibleAt() shows in its middle.
    const QList<RenderDrawing> expected = {
        {0, 1000, {early}},          {1000, 2000, {early, overlapping}},
        {2000, 3000, {overlapping}}, {3000, 4000, {late, overlapping}},
        {4000, 6000, {late}},        {6000 + 3000, 10000, {late}},
    };
    // The reel is divided wherever a stroke appears or disappears, here at 1, 2, 3 and 4 s.
    // Nothing is drawn from 6 s to 9 s, so that stretch has no entry. Strokes shown together keep
    // the order of the sequence's list, not the order in which they appear: the late one comes
    // before the overlapping one.
    EXPECT_EQ(plan.drawings, expected);
    // Several sequences share a general label; a single one lends the reel its own title.
    EXPECT_EQ(sequencesReelLabel(sequences), QStringLiteral("S\u00e9quences"));
    EXPECT_EQ(sequencesReelLabel(sequences.mid(1)), QStringLiteral("D\u00e9fense 0-6"));
    for (const RenderDrawing &d : plan.drawings)
        for (const DrawStroke &s : d.strokes) {
            // Turns reel time back into the time of the sequence, which is what strokeVisibleAt()
            // takes. The last stretch runs from 9 s to 10 s: its middle, 9500, less 6000 gives
            // 3500, after the stroke's start at 3000.
            const qint64 base = d.reelStartMs < 6000 ? 0 : 6000;
            EXPECT_TRUE(strokeVisibleAt(s, (d.reelStartMs + d.reelEndMs) / 2 - base));
        }
}

TEST(RenderPlan, WindowsStayWithinTheVideoAndTheOptionsLeaveOverlaysOut)
{
    // Shown from 3 s to 4 s of its clip. The clip using it loses its first 2 s, so in the reel it
    // shows from 1 s to 2 s.
    const DrawStroke s = stroke(3000, 1000);
    const QList<ReelClip> clips = {
        {-2000, 3000, QStringLiteral("before the start"), {s}, -2000}, // cut at 0: its stroke shows 2 s earlier
        {98000, 104000, QStringLiteral("past the end"), {}, 98000},    // cut at the video's end
        {120000, 125000, QStringLiteral("wholly past the end"), {}, 120000},
        {40000, 40000, QStringLiteral("empty"), {}, 40000},
    };
    const RenderPlan plan = buildRenderPlan(clips, {kVideoMs});
    // Two of the four clips remain: the one starting after the end of the video and the one of
    // zero length give no segment. The second segment starts at 3 s because offsets add up the cut
    // lengths, not the 5 s first asked for.
    EXPECT_EQ(plan.segments, (QList<RenderSegment>{{0, 3000, 0}, {98000, 100000, 3000}}));
    // A caption never outlasts its clip here: the usual 4 s shrink to 3 s and 2 s.
    EXPECT_EQ(plan.captions, (QList<RenderCaption>{{0, 3000, QStringLiteral("before the start")},
                                                   {3000, 5000, QStringLiteral("past the end")}}));
    EXPECT_EQ(plan.drawings, (QList<RenderDrawing>{{1000, 2000, {s}}}));

    // The two switches remove the captions and the drawings without touching the cuts.
    const RenderPlan bare = buildRenderPlan(clips, {kVideoMs, false, false});
    EXPECT_EQ(bare.segments, plan.segments);
    EXPECT_TRUE(bare.captions.isEmpty());
    EXPECT_TRUE(bare.drawings.isEmpty());
    // A video of unknown length cuts nothing at the end.
    EXPECT_EQ(buildRenderPlan(clips, {0}).durationMs, 3000 + 6000 + 5000);
}

TEST(RenderPlan, ReelFileNamesAreCleanedAndDated)
{
    const QDate day(2026, 12, 16);
    // Neighbouring characters that cannot stay, such as the space, the dash and the space before
    // "Orvane", become a single underscore.
    EXPECT_EQ(reelFileName(QStringLiteral("Buts de #9 – Orvane"), day),
              QStringLiteral("Buts_de_9_Orvane_2026-12-16.mp4"));
    // Slashes and leading dots do not survive, so a label cannot lead the file out of its folder.
    EXPECT_EQ(reelFileName(QStringLiteral("../../etc/passwd"), day), QStringLiteral("_etc_passwd_2026-12-16.mp4"));
    // With nothing usable left, "reel" takes the place of the label; the same happens below for a
    // label in a script that is dropped entirely.
    EXPECT_EQ(reelFileName(QStringLiteral("  "), day), QStringLiteral("reel_2026-12-16.mp4"));
    // Accents dropped rather than each letter lost; other scripts still go.
    EXPECT_EQ(reelFileName(QStringLiteral("S\u00e9quences D\u00c9FENSE \u0153il"), day),
              QStringLiteral("Sequences_DEFENSE_il_2026-12-16.mp4"));
    EXPECT_EQ(reelFileName(QStringLiteral("\u5b88\u5099"), day), QStringLiteral("reel_2026-12-16.mp4"));
    // The label is cut to 100 characters. The 15 added ones are the underscore, the ten of the
    // date and the four of ".mp4".
    EXPECT_EQ(reelFileName(QString(300, QLatin1Char('a')), day).size(), 100 + 15);
}

} // namespace
} // namespace velorix::testing
