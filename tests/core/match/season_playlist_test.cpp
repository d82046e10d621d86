// SPDX-License-Identifier: GPL-3.0-or-later
// A season figure's playlist: which actions of which matches it plays, and the presenter going
// from one match's video to the next, the next one opened beforehand, a failing one passed over.

#include "core/match/season_playlist.h"
#include "core/model/action_catalogue.h"
#include "support/fakes/video_fakes.h"
#include "support/test_events.h"

#include <QCoreApplication>
#include <QSet>
#include <gtest/gtest.h>
#include <utility>

namespace velorix::testing {
namespace {

// Tests the playlist of a season figure in two steps. A plan is first drawn from saved matches and
// a selection, giving the actions to play with a look and a source for each, and a note on matches
// left out for want of a video. A presenter then plays such clips on one fake player per open
// video, made by a factory that records each path asked for. The tests finish or fail each opening
// by hand, move the current player and fire the clip timer, then check which videos were opened,
// in what order, and what each player was told.
MatchEvent at(const QString &team, int player, const QString &title, std::optional<qint64> videoMs)
{
    return testEvent(team, player, title).copyWith({.videoPositionMs = videoMs});
}

// Puts numbers 7 and 9 on the home roster unless the test changes it afterwards. An empty path
// stands for a match saved without a video.
SeasonMatch match(const QString &opponent, const QString &savedAt, QList<MatchEvent> events, const QString &video)
{
    SeasonMatch m;
    m.opponent = opponent;
    m.savedAt = savedAt;
    m.homeRoster = {7, 9};
    m.events = std::move(events);
    m.videoPath = video;
    m.homeName = QStringLiteral("Orvane");
    return m;
}

const QString kGoal = goalTitle(std::nullopt);
const QString kMiss = missedShotTitle(std::nullopt);
const QString kFoul = foulTitle();

// Echoes its input, so a label shows directly which match it came from: the match saved as "1"
// reads "le 1".
QString dateOf(const QString &iso)
{
    return QStringLiteral("le ") + iso;
}

TEST(SeasonPlaylistPlan, PlaysTheFiguresActionsOfTheMatchesWithAVideoAndCountsTheOthers)
{
    const QSet<QString> there{QStringLiteral("/v/a.mp4"), QStringLiteral("/v/d.mp4"), QStringLiteral("/v/e.mp4")};
    SeasonMatch notOnRoster =
        match(QStringLiteral("D"), QStringLiteral("4"), {at(kTeamHome, 7, kGoal, 5000)}, QStringLiteral("/v/d.mp4"));
    // Number 7 has a goal with a usable video in this match but is not on its roster, so that goal
    // must appear in no figure of number 7.
    notOnRoster.homeRoster = {9};
    // The five matches cover the ways to drop out: an action without a position, another player or
    // team, no video path, a path that is not there, and a player not on the roster. The order
    // counts, as a selection can name a match by its index.
    const QList<SeasonMatch> season{
        match(QStringLiteral("NANTES"), QStringLiteral("1"),
              {at(kTeamHome, 7, kGoal, 20000), at(kTeamHome, 7, kMiss, std::nullopt), at(kTeamHome, 9, kGoal, 30000),
               at(kTeamAway, 7, kGoal, 40000)},
              QStringLiteral("/v/a.mp4")),
        match(QStringLiteral("LYON"), QStringLiteral("2"), {at(kTeamHome, 7, kGoal, 1000)}, QString()),
        match(QStringLiteral("LYON"), QStringLiteral("3"), {at(kTeamHome, 7, kFoul, 1000)},
              QStringLiteral("/v/gone.mp4")),
        notOnRoster,
        match(QStringLiteral("BREST"), QStringLiteral("5"), {at(kTeamHome, 7, kFoul, 9000)},
              QStringLiteral("/v/e.mp4")),
    };
    // The plan asks this function whether a path can be played, so no real files are needed. The
    // path "/v/gone.mp4" is left out of the set on purpose.
    const auto usable = [&](const QString &path) { return there.contains(path); };
    struct Case {
        const char *figure;
        SeasonSelection selection;
        QList<qint64> videoMs; // the actions played, by their video position
        QStringList labels;
        QString note;
    };
    // A match without a video is noted only if it holds an action of the figure. Both LYON matches
    // have an action of number 7, hence 2; only the first has a goal, hence 1; neither has a goal
    // against, hence no note. In the third case the 4 is an index counted from 0 and picks BREST.
    const Case cases[] = {
        {"every action of #7",
         {kTeamHome, 7, {}, {}, {}, {}},
         {20000, 9000},
         {QStringLiteral("vs NANTES \u00b7 le 1"), QStringLiteral("vs BREST \u00b7 le 5")},
         QStringLiteral("2 matchs sans vid\u00e9o ignor\u00e9s")},
        {"the goals of #7",
         {kTeamHome, 7, {ActionKind::Goal}, {}, {}, {}},
         {20000},
         {QStringLiteral("vs NANTES \u00b7 le 1")},
         QStringLiteral("1 match sans vid\u00e9o ignor\u00e9")},
        {"one match's row of #7", {kTeamHome, 7, {}, {}, {}, 4}, {9000}, {QStringLiteral("vs BREST \u00b7 le 5")}, {}},
        {"the goals against",
         {kTeamAway, std::nullopt, {ActionKind::Goal}, {}, {}, {}},
         {40000},
         {QStringLiteral("vs NANTES \u00b7 le 1")},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.figure);
        const SeasonPlaylistPlan plan = seasonPlaylistPlan(season, c.selection, dateOf, usable);
        QList<qint64> played;
        QStringList labels;
        for (const MatchEvent &e : plan.events)
            played << *e.videoPositionMs();
        for (const ClipSource &s : plan.sources)
            labels << s.label;
        EXPECT_EQ(played, c.videoMs);
        EXPECT_EQ(labels, c.labels);
        // Looks and events are matched by position in their lists, so the two must be of equal
        // length.
        EXPECT_EQ(plan.looks.size(), plan.events.size());
        EXPECT_EQ(plan.note(), c.note);
    }
    const SeasonPlaylistPlan goals =
        seasonPlaylistPlan(season, {kTeamHome, 7, {ActionKind::Goal}, {}, {}, {}}, dateOf, usable);
    EXPECT_EQ(goals.looks.front().title, QStringLiteral("ORVANE \u00b7 #7 \u00b7 But"));
    EXPECT_EQ(goals.sources.front().path, QStringLiteral("/v/a.mp4"));
}

// Ticks when the test says so.
class ManualTimer final : public PlaylistTimer {
public:
    void start(std::chrono::milliseconds, std::function<void()> tick) override
    {
        m_tick = std::move(tick);
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // Runs the callback only while active, so ticks fired after a stop have no effect.
    void fire()
    {
        if (m_active)
            m_tick();
    }

private:
    std::function<void()> m_tick;
    bool m_active = false;
};

// Keeps every player it made, by video.
class RecordingFactory final : public VideoPlayerFactory {
public:
    // Hands ownership to the caller and keeps a guarded pointer. Opening a path again replaces its
    // entry in the map but adds another line to the created list, so the list shows the reopening.
    std::unique_ptr<VideoPlayer> createForFile(const QString &path) override
    {
        auto player = fakes.createForFile(path);
        made[path] = static_cast<FakeVideoPlayer *>(player.get());
        created << path;
        return player;
    }
    std::unique_ptr<VideoPlayer> createForUrl(const QString &url) override { return fakes.createForUrl(url); }
    // The video must have been opened and its player must still exist, as the pointer is
    // dereferenced unchecked.
    FakeVideoPlayer &operator[](const QString &path) { return *made.value(path); }

    FakeVideoPlayerFactory fakes;
    // A guarded pointer turns null when its player is deleted, so keeping it here does not hide
    // that a video was closed.
    QHash<QString, QPointer<FakeVideoPlayer>> made; // the latest of each video
    QStringList created;
};

struct MultiVideoRig {
    // Declared before the playlist and therefore destroyed after it, since the playlist's videos
    // are opened through this factory.
    RecordingFactory factory;
    ManualTimer *clipTimer = nullptr;
    std::unique_ptr<HighlightsPlaylist> playlist;
    QList<VideoPlayer *> shownOn; // playerChanged, in order

    // One clip per (video, position in ms).
    explicit MultiVideoRig(const QList<std::pair<QString, qint64>> &clips)
    {
        QList<MatchEvent> events;
        QList<HighlightLook> looks;
        QList<ClipSource> sources;
        for (const auto &[video, ms] : clips) {
            events << at(kTeamHome, 7, kGoal, ms);
            looks << HighlightLook{};
            sources << ClipSource{video, QStringLiteral("vs ") + video};
        }
        PlaylistPlayer on;
        on.videos = std::make_unique<ClipVideos>(factory, sources);
        // True for the first timer made and false from then on. The flag is a local captured by
        // reference, so the timers must be made while this constructor runs.
        bool first = true;
        playlist =
            std::make_unique<HighlightsPlaylist>(std::move(on), events, looks, [&]() -> std::unique_ptr<PlaylistTimer> {
                auto t = std::make_unique<ManualTimer>();
                // The exchange yields true once, so the pointer is set to the clip timer and not
                // overwritten by the load timer.
                if (std::exchange(first, false))
                    clipTimer = t.get();
                return t;
            });
        // Connected before a test calls start(), so that the first player shown is recorded too.
        QObject::connect(playlist.get(), &ClipPlaylist::playerChanged, [this](VideoPlayer *p) { shownOn << p; });
    }
    // The clip's player at `ms`, then a tick.
    void tickAt(qint64 ms)
    {
        // Call it only when the clip has its player: while the video is awaited, player() is null.
        // The cast holds because the players here come from the fake factory.
        static_cast<FakeVideoPlayer *>(playlist->player())->setPosition(ms);
        clipTimer->fire();
    }
};

TEST(MultiVideoPlaylist, TheNextMatchsVideoStandsReadyAndAFailingOneIsPassedOver)
{
    // With 8 s each side, the clips start at 12000, 52000, 22000, 2000 and 42000. The first two
    // share a video, which lets the test tell a change of clip from a change of video.
    MultiVideoRig rig({{QStringLiteral("a.mp4"), 20000},
                       {QStringLiteral("a.mp4"), 60000},
                       {QStringLiteral("b.mp4"), 30000},
                       {QStringLiteral("c.mp4"), 10000},
                       {QStringLiteral("d.mp4"), 50000}});
    HighlightsPlaylist &p = *rig.playlist;
    p.start();
    // The first clip waits for its video, and nothing else is opened yet.
    EXPECT_EQ(rig.factory.created, QStringList{"a.mp4"});
    EXPECT_TRUE(p.waitingForVideo());
    EXPECT_EQ(p.player(), nullptr);
    QPointer<FakeVideoPlayer> a = rig.factory.made["a.mp4"];
    a->finishOpening(120000);
    ASSERT_FALSE(p.waitingForVideo());
    EXPECT_EQ(rig.shownOn, QList<VideoPlayer *>{a.data()});
    // The seek and the play come only now: before the video was open there was nothing to send
    // them to.
    EXPECT_EQ(a->calls, (QStringList{"seek:12000", "play"}));
    EXPECT_EQ(p.subtitle(), QStringLiteral("vs a.mp4 \u00b7 Action 1 / 5"));

    // The second clip is of the same video: no other is opened.
    rig.tickAt(28000);
    ASSERT_EQ(p.currentIndex(), 1);
    EXPECT_EQ(a->seeks.back(), 52000);
    // While it plays, the third clip's video opens; it fails, and the fourth's opens instead,
    // standing paused at its clip's start.
    EXPECT_EQ(rig.factory.created.last(), QStringLiteral("b.mp4"));
    // The failure is dealt with at once, inside this call, so the notice and the opening of the
    // next video can be checked without a tick.
    rig.factory["b.mp4"].failOpening(QStringLiteral("not a video"));
    EXPECT_EQ(p.videoNotice(), videoSkippedMessage(QStringLiteral("vs b.mp4")));
    EXPECT_TRUE(p.subtitle().endsWith(videoSkippedMessage(QStringLiteral("vs b.mp4"))));
    EXPECT_EQ(rig.factory.created.last(), QStringLiteral("c.mp4"));
    QPointer<FakeVideoPlayer> c = rig.factory.made["c.mp4"];
    c->finishOpening(90000);
    // 10000 - 8000 = 2000. The seek is made ahead of time and without a play, so the change of
    // match needs no waiting.
    EXPECT_EQ(c->calls, QStringList{"seek:2000"});
    EXPECT_FALSE(c->state().playing);
    EXPECT_EQ(p.currentIndex(), 1) << "the clip playing goes on";

    // Its end: the fourth clip plays on the ready player without another seek, the first video
    // pauses and is closed, and the fifth's opens.
    rig.tickAt(68000);
    // 68000 is the end of the second clip, 60000 + 8000. The index goes from 1 to 3, past the clip
    // whose video failed.
    ASSERT_EQ(p.currentIndex(), 3);
    EXPECT_EQ(p.player(), c.data());
    EXPECT_EQ(rig.shownOn, (QList<VideoPlayer *>{a.data(), c.data()}));
    EXPECT_EQ(c->calls, (QStringList{"seek:2000", "play"}));
    EXPECT_EQ(p.currentStartMs(), 2000);
    EXPECT_EQ(p.currentEndMs(), 18000);
    // The old player is deleted through the event queue and no event loop runs in this test, so
    // the pending deletions are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(rig.factory.created.last(), QStringLiteral("d.mp4"));
    // The failed clip keeps its number: the clip at index 3 is still action 4 of 5, and the notice
    // about the missing video stays in the subtitle.
    EXPECT_EQ(p.subtitle(),
              QStringLiteral("vs c.mp4 \u00b7 Action 4 / 5 \u00b7 ") + videoSkippedMessage(QStringLiteral("vs b.mp4")));

    // Back over the failed clip to the second: the first video is opened again and awaited.
    p.prev();
    EXPECT_EQ(p.currentIndex(), 1);
    // The player of the first video was deleted when its last clip ended, so going back needs a
    // new one and a new wait.
    EXPECT_TRUE(p.waitingForVideo());
    rig.factory["a.mp4"].finishOpening(120000);
    EXPECT_EQ(rig.factory["a.mp4"].calls, (QStringList{"seek:52000", "play"}));
    EXPECT_FALSE(p.waitingForVideo());
}

TEST(MultiVideoPlaylist, AFirstVideoThatFailsStartsWithTheNextAndAllFailingFinishes)
{
    {
        MultiVideoRig rig({{QStringLiteral("a.mp4"), 20000}, {QStringLiteral("b.mp4"), 30000}});
        rig.playlist->start();
        // Both open at once: the second stands ready at its start.
        EXPECT_EQ(rig.factory.created, (QStringList{"a.mp4", "b.mp4"}));
        rig.factory["b.mp4"].finishOpening(60000);
        // The second video was ready before the first one failed, so its clip starts within this
        // call. The single seek to 22000 below is the one made while it stood by.
        rig.factory["a.mp4"].failOpening(QStringLiteral("gone"));
        EXPECT_EQ(rig.playlist->currentIndex(), 1);
        EXPECT_FALSE(rig.playlist->waitingForVideo());
        EXPECT_EQ(rig.factory["b.mp4"].calls, (QStringList{"seek:22000", "play"}));
    }
    {
        MultiVideoRig rig({{QStringLiteral("a.mp4"), 20000}, {QStringLiteral("b.mp4"), 30000}});
        rig.playlist->start();
        rig.factory["a.mp4"].failOpening(QStringLiteral("gone"));
        // Unlike above, the second video is still opening when the first fails, so the playlist
        // moves to it and waits instead of finishing.
        EXPECT_TRUE(rig.playlist->waitingForVideo());
        // A video that takes too long is treated like one that fails. No clip is left after it, so
        // the playlist finishes, and the notice names this last video.
        rig.factory["b.mp4"].timeOut();
        EXPECT_TRUE(rig.playlist->finished());
        EXPECT_FALSE(rig.playlist->clipTimerRunning());
        EXPECT_EQ(rig.playlist->videoNotice(), videoSkippedMessage(QStringLiteral("vs b.mp4")));
    }
}

} // namespace
} // namespace velorix::testing
