// SPDX-License-Identifier: GPL-3.0-or-later
// Clip playlists: the clip windows, what starts a playlist (highlights, sequences, the recap of
// the period, a player's actions), and the presenters driven with fake players and timers.

#include "core/match/clip_playlist.h"
#include "core/model/action_catalogue.h"
#include "live_flow_fixture.h"
#include "support/test_events.h"

namespace velorix::testing {
namespace {

// Checks the clip bounds as plain arithmetic, then playlists at two levels. The PlaylistFlow tests
// put events and fields into the rig's match state, ask for a playlist, and read what the rig
// recorded: presenters opened, messages shown. The presenter tests build a playlist directly on a
// fake player and hand-fired timers, move the player, fire the clip timer, and compare the index,
// the seeks and the recorded calls. A tick happens when a test fires it, so the order of position
// change, tick and check is the scenario itself.
const QString kGoal = QStringLiteral("\U0001F7E2 But (Central)");
const QString kTurnover = QStringLiteral("\u26A0\uFE0F Perte de Balle (Passe)");
const QString kNoVideoMark = QStringLiteral("Aucune action avec rep\u00e8re vid\u00e9o dans ce filtre.");

// Copies the fields of a stock event, replaces the video position and builds a new event from
// them. An empty position gives an action without a video mark, which the filters must leave out.
MatchEvent at(const QString &team, int player, const QString &title, std::optional<qint64> videoMs)
{
    MatchEvent::Fields f = testEvent(team, player, title).fields();
    f.videoPositionMs = videoMs;
    return MatchEvent(std::move(f));
}

// Closes a period in the recap cases: actions listed after the last such break belong to a period
// still open and are not replayed.
MatchEvent marker()
{
    return testEvent(kTeamArbitrage, 0, titles::kHalfTime);
}

// Timers that tick when the test says so.
class FakeTimer final : public PlaylistTimer {
public:
    // Records the interval and the callback and marks the timer active. No time passes here, and a
    // second start replaces both, so the interval read by a test is that of the latest start.
    void start(std::chrono::milliseconds every, std::function<void()> tick) override
    {
        interval = every;
        m_tick = std::move(tick);
        active = true;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    // Does nothing once stopped, as with a real timer. Tests rely on it to tick a paused playlist
    // and see that it stays where it is.
    void fire()
    {
        if (active)
            m_tick();
    }
    std::chrono::milliseconds interval{0};
    bool active = false;

private:
    std::function<void()> m_tick;
};

// Holds plain pointers to timers the playlist owns, so they are valid only while that playlist
// lives. A second playlist built from the same factory would add its timers behind the first two,
// and clip() and load() would still mean those of the first.
struct FakeTimers {
    std::vector<FakeTimer *> made; // the clip timer first, then the load timer
    PlaylistTimerFactory factory()
    {
        // Captures this object by pointer, so it must outlive each call of the factory.
        return [this] {
            auto t = std::make_unique<FakeTimer>();
            made.push_back(t.get());
            return t;
        };
    }
    // Relies on the order in which the presenter asks for its timers; at() throws if none has been
    // made yet.
    FakeTimer &clip() { return *made.at(0); }
    FakeTimer &load() { return *made.at(1); }
};

TEST(ClipWindows, EightSecondsEachSideWithinTheVideo)
{
    // Each window is the position less and plus 8000 ms, cut to the video. 5000 would start at
    // -3000 and starts at 0; 57000 would end at 65000 and ends at 60000, the length of that video.
    // A length of 0 means unknown, not empty, and cuts nothing.
    struct Case {
        qint64 positionMs;
        qint64 durationMs;
        qint64 startMs;
        qint64 endMs;
    };
    for (const Case c : {Case{5000, 3600000, 0, 13000}, Case{57000, 60000, 49000, 60000},
                         Case{30000, 60000, 22000, 38000}, Case{0, 60000, 0, 8000},
                         // A live stream has no duration: its clips are whole.
                         Case{30000, 0, 22000, 38000}}) {
        SCOPED_TRACE(c.positionMs);
        EXPECT_EQ(clipStartMs(c.positionMs), c.startMs);
        EXPECT_EQ(clipEndMs(c.positionMs, c.durationMs), c.endMs);
    }
    // YouTube, in seconds, and no upper limit: the embedded video's length is not known.
    EXPECT_DOUBLE_EQ(clipStartSec(5000), 0.0);
    EXPECT_DOUBLE_EQ(clipEndSec(5000), 13.0);
    // 12500 - 8000 = 4500 ms gives 4.5 s: the fraction is kept, not rounded to a whole second.
    EXPECT_DOUBLE_EQ(clipStartSec(12500), 4.5);
    EXPECT_DOUBLE_EQ(clipEndSec(3600000), 3608.0);
}

class PlaylistFlow : public LiveFlow {
protected:
    MatchState &s() { return rig.s(); }
    PlaylistPart &playlists() { return rig.state->playlists(); }
    // Gives one string per playlist opened. A presenter tells only its current clip, so each clip
    // is played in turn to read its title; this leaves the playlist on its last clip.
    QStringList titlesOpened() const
    {
        QStringList out;
        for (const auto &p : rig.playlists.highlights) {
            QStringList titles;
            for (int i = 0; i < p->count(); ++i) {
                p->playClip(i);
                titles << p->current().actionTitle();
            }
            out << titles.join(u'|');
        }
        return out;
    }
};

TEST_F(PlaylistFlow, TheRecapPlaysTheGoalsConcededAndTurnoversOfThePeriodClosedLast)
{
    rig.openVideoAt(0);
    struct Case {
        const char *name;
        QList<MatchEvent> events;
        QStringList opened; // the titles of the playlist opened, '|' between them
        QString message;    // or the message shown
    };
    // The position is also written into the title, so the expected strings tell exactly which
    // actions were taken: the away goal at 2000 reads kGoal + "2000".
    const auto goal = [](const QString &team, qint64 ms) { return at(team, 9, kGoal + QString::number(ms), ms); };
    const auto lost = [](const QString &team, qint64 ms) { return at(team, 7, kTurnover + QString::number(ms), ms); };
    // In the first case the home goal at 1000 and the away turnover at 3000 are of the wrong team,
    // and the away goal at 9000 comes after the break. In the second, six actions qualify and
    // those at 1000 and 2000 drop out. The fourth shows that the cut to four comes before the
    // check for a video position: the two older actions have one, yet the message is shown.
    const QList<Case> cases = {
        {"an away goal and a home turnover qualify, not the others",
         {goal(kTeamHome, 1000), goal(kTeamAway, 2000), lost(kTeamAway, 3000), lost(kTeamHome, 4000), marker(),
          goal(kTeamAway, 9000)},
         {kGoal + "2000|" + kTurnover + "4000"},
         {}},
        {"the last 4 of 6",
         {goal(kTeamAway, 1000), lost(kTeamHome, 2000), goal(kTeamAway, 3000), lost(kTeamHome, 4000),
          goal(kTeamAway, 5000), lost(kTeamHome, 6000), marker()},
         {kGoal + "3000|" + kTurnover + "4000|" + kGoal + "5000|" + kTurnover + "6000"},
         {}},
        {"the period between the last two breaks",
         {goal(kTeamAway, 1000), marker(), lost(kTeamHome, 2000), testEvent(kTeamArbitrage, 0, titles::kSecondBreak),
          goal(kTeamAway, 3000)},
         {kTurnover + "2000"},
         {}},
        {"none of the last 4 has a video position",
         {goal(kTeamAway, 1000), lost(kTeamHome, 2000), at(kTeamAway, 9, kGoal, {}), at(kTeamHome, 7, kTurnover, {}),
          at(kTeamAway, 9, kGoal, {}), at(kTeamHome, 7, kTurnover, {}), marker()},
         {},
         kNoVideoMark},
        {"nothing to replay",
         {goal(kTeamHome, 1000), marker()},
         {},
         QStringLiteral("Aucun but encaiss\u00e9 ni perte de balle \u00e0 revoir sur cette p\u00e9riode.")},
        {"no period closed yet: nothing at all", {goal(kTeamAway, 1000)}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rig is shared by the cases, so what the last case opened and said must go before the
        // next one runs.
        rig.playlists.highlights.clear();
        rig.messages.shown.clear();
        s().events = c.events;
        playlists().playHalfTimeRecap();
        EXPECT_EQ(titlesOpened(), c.opened);
        // An empty message in a case means that none may be shown. The last case thus expects
        // silence as well as no playlist.
        EXPECT_EQ(rig.messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(PlaylistFlow, HighlightsKeepTheActionsWithAVideoPositionAndNameThem)
{
    // Given in mixed case, as the titles below must show it in capitals.
    s().homeNameField = QStringLiteral("Orvane");
    // The second action has no video position, so two of the three are kept and the subtitle
    // counts to 2.
    const QList<MatchEvent> events = {at(kTeamHome, 9, kGoal, 20000), at(kTeamHome, 4, kGoal, {}),
                                      at(kTeamAway, 0, kTurnover, 40000)};
    // No video open: nothing opens, nothing is said.
    playlists().playHighlights(events);
    EXPECT_TRUE(rig.playlists.highlights.empty());
    EXPECT_TRUE(rig.messages.shown.empty());

    FakeVideoPlayer &player = rig.openVideoAt(0);
    playlists().playHighlights(events);
    ASSERT_EQ(rig.playlists.highlights.size(), 1u);
    HighlightsPlaylist &p = *rig.playlists.highlights[0];
    // On a recorded video the playlist plays on the match's own player, unlike the YouTube
    // playlist, which gets another.
    EXPECT_EQ(p.player(), &player);
    ASSERT_EQ(p.count(), 2);
    EXPECT_EQ(p.currentLook().title, QStringLiteral("ORVANE \u00b7 #9 \u00b7 But (Central)"));
    EXPECT_EQ(p.subtitle(), QStringLiteral("Action 1 / 2"));
    p.playClip(1);
    // Player 0 is named "Banc" instead of "#0", and the sign in front of the action's title is
    // dropped.
    EXPECT_EQ(p.currentLook().title, QStringLiteral("ADVERSAIRE \u00b7 Banc \u00b7 Perte de balle (Passe)"));

    // Each request has nothing to play and says so in its own words. The playlist counts below
    // stay at 1 and 0, so neither opened an empty playlist.
    playlists().playHighlights({at(kTeamHome, 4, kGoal, {})});
    playlists().playSequences({});
    EXPECT_EQ(rig.messages.texts(),
              (QStringList{kNoVideoMark, QStringLiteral("Aucune s\u00e9quence dans ce filtre.")}));
    EXPECT_EQ(rig.playlists.highlights.size(), 1u);
    EXPECT_TRUE(rig.playlists.sequences.empty());
}

TEST_F(PlaylistFlow, YoutubePlaylistsNeedTheVideoIdAndPauseTheLivePlayer)
{
    s().isYoutubeMode = true;
    // A sequence carries its own start and end, here 1000 and 5000 ms, and needs no window worked
    // out around a position.
    const VideoSequence sequence{QStringLiteral("s1"), QStringLiteral("D\u00e9fense"), {}, 1000, 5000, {}, {}};
    playlists().playSequences({sequence});
    // YouTube mode alone is not enough: until a video id is known the request ends in this
    // message.
    EXPECT_EQ(rig.messages.texts(), QStringList{QStringLiteral("Charge d'abord la vid\u00e9o YouTube.")});

    s().youtubeUrlField = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    rig.state->video().initYoutube();
    // Taken before the playlist opens, to compare it with the playlist's own player and to read
    // what it was told.
    FakeYoutubePlayer *live = rig.youtube.last;
    playlists().playSequences({sequence});
    ASSERT_EQ(rig.playlists.sequences.size(), 1u);
    EXPECT_TRUE(rig.playlists.sequences[0]->isYoutube());
    EXPECT_NE(rig.playlists.sequences[0]->youtubePlayer(), live) << "the playlist has a player of its own";
    EXPECT_EQ(live->calls.last(), QStringLiteral("pause"));
}

TEST_F(PlaylistFlow, OverALiveStreamPlaylistsAreRefusedInWords)
{
    s().matchStarted = true;
    s().isLiveMode = true;
    s().streamUrlField = QStringLiteral("http://192.168.1.20:8888/live/index.m3u8");
    // A goal conceded and a closed period would make a recap on a recorded video, so it is the
    // stream alone that withdraws the button below.
    s().events = {at(kTeamAway, 9, kGoal, 20000), marker()};
    rig.state->video().initVideo();
    rig.videoPlayers.last->finishOpening(0); // a live stream: no length
    EXPECT_FALSE(playlists().halfTimeRecapAvailable()) << "its button is not offered";
    rig.state->stats().showPlayerStats(false);
    EXPECT_EQ(rig.stats.playlistsOffered, QList<bool>{false}) << "nor those of the Bilan's figures";

    playlists().playHighlights(s().events);
    playlists().playSequences({{QStringLiteral("s1"), QStringLiteral("D\u00e9fense"), {}, 1000, 5000, {}, {}}});
    EXPECT_TRUE(rig.playlists.highlights.empty());
    EXPECT_TRUE(rig.playlists.sequences.empty());
    // One message for each of the two requests: both kinds of playlist are refused the same way.
    EXPECT_EQ(rig.messages.texts(), QStringList(2, kPlaylistsNeedRecordedVideo));
}

TEST_F(PlaylistFlow, ABilanPlayerCardPlaysThatPlayersActionsWhenTheVideoCanBeSought)
{
    // Number 9 exists in both teams. The card is that of the home player, so the away goal "2"
    // must stay out, as must the action of number 4.
    s().events = {at(kTeamHome, 9, kGoal + "1", 10000), at(kTeamAway, 9, kGoal + "2", 20000),
                  at(kTeamHome, 4, kTurnover, 30000), at(kTeamHome, 9, kTurnover + "3", 40000)};
    rig.stats.playlistOf = 9;
    rig.state->stats().showPlayerStats(true);
    // The same choice of player 9 opens nothing here, because no video is open yet.
    EXPECT_EQ(rig.stats.playlistsOffered, QList<bool>{false});
    EXPECT_TRUE(rig.playlists.highlights.empty());

    rig.openVideoAt(0);
    rig.state->stats().showPlayerStats(true);
    EXPECT_EQ(rig.stats.playlistsOffered, (QList<bool>{false, true}));
    EXPECT_EQ(titlesOpened(), QStringList{kGoal + "1|" + kTurnover + "3"});

    // Closing that playlist comes back to the same "Bilan".
    ASSERT_TRUE(rig.playlists.closed);
    // Cleared so that the Bilan shown again on closing does not ask for player 9's playlist a
    // second time.
    rig.stats.playlistOf.reset();
    rig.playlists.closed();
    // Two showings come from the calls above and the third from closing the playlist.
    ASSERT_EQ(rig.stats.shown.size(), 3);
    EXPECT_EQ(rig.stats.shown[2].first.team, rig.stats.shown[1].first.team);
}

TEST_F(PlaylistFlow, ABilanFigurePlaysTheActionsItCounts)
{
    s().events = {at(kTeamHome, 9, kGoal + "1", 10000), at(kTeamAway, 9, kGoal + "2", 20000),
                  at(kTeamHome, 4, kTurnover, 30000), at(kTeamHome, 7, kGoal + "3", 40000)};
    // The figure names no player, so the home goals of numbers 9 and 7 both play; the away goal
    // and the turnover are not counted in it.
    rig.stats.figure = {QStringLiteral("buts"), std::nullopt};
    rig.openVideoAt(0);
    rig.state->stats().showPlayerStats(true);
    EXPECT_EQ(titlesOpened(), QStringList{kGoal + "1|" + kGoal + "3"});
}

// A presenter on a fake player of a 70 s video, its timers ticked by the test.
class PresenterTest : public ::testing::Test {
protected:
    // The length is known before a playlist is built, so clip ends are cut at 70000 from the first
    // clip on.
    PresenterTest() { player.finishOpening(70000); }
    // Makes one goal per position, with an empty look for each since the titles do not matter
    // here. The player is lent as a plain pointer: the fixture keeps it, and the playlist, a local
    // of the test, is gone before it.
    std::unique_ptr<HighlightsPlaylist> highlights(const QList<qint64> &positions)
    {
        QList<MatchEvent> events;
        QList<HighlightLook> looks;
        for (const qint64 p : positions) {
            events << at(kTeamHome, 9, kGoal, p);
            looks << HighlightLook{};
        }
        PlaylistPlayer on;
        on.native = &player;
        return std::make_unique<HighlightsPlaylist>(std::move(on), events, looks, timers.factory());
    }
    // The player at `ms`, then one tick of the clip timer.
    void tickAt(qint64 ms)
    {
        player.setPosition(ms);
        timers.clip().fire();
    }

    FakeVideoPlayer player{QStringLiteral("match.mp4")};
    FakeTimers timers;
};

TEST_F(PresenterTest, ClipsAdvanceAtTheirEndAndTheLastFinishesPaused)
{
    // The windows are 12000 to 28000, 32000 to 48000 and 57000 to 70000, the last cut from 73000.
    auto p = highlights({20000, 40000, 65000});
    QList<int> started;
    QObject::connect(p.get(), &ClipPlaylist::clipStarted, [&](int i) { started << i; });
    p->start();
    EXPECT_EQ(player.calls, (QStringList{"seek:12000", "play"}));
    EXPECT_EQ(timers.clip().interval, ClipPlaylist::kNativeTick);

    // One millisecond short of the end the clip goes on; at 28000 exactly it is over, so the end
    // is inclusive.
    tickAt(27999);
    EXPECT_EQ(p->currentIndex(), 0);
    tickAt(28000);
    EXPECT_EQ(p->currentIndex(), 1);
    EXPECT_EQ(player.seeks.back(), 32000);
    // Ticks are apart in time and seldom hit the end exactly; 100 ms past 48000 must count as
    // well.
    tickAt(48100);
    ASSERT_EQ(p->currentIndex(), 2);
    EXPECT_EQ(p->currentEndMs(), 70000) << "the last clip ends with the video";

    // Cleared so that the check below sees only what the end does: a single pause, with no seek to
    // another clip.
    player.calls.clear();
    tickAt(70000);
    EXPECT_EQ(started, (QList<int>{0, 1, 2}));
    EXPECT_TRUE(p->finished());
    EXPECT_TRUE(p->paused());
    EXPECT_FALSE(p->clipTimerRunning());
    EXPECT_EQ(player.calls, QStringList{"pause"});

    // Play after the end: the video runs on, no clip end stops it.
    p->togglePause();
    EXPECT_FALSE(p->paused());
    EXPECT_TRUE(player.state().playing);
    EXPECT_FALSE(p->clipTimerRunning());

    // Replay plays the last clip again, with its timer.
    p->replayCurrent();
    EXPECT_FALSE(p->finished());
    EXPECT_TRUE(p->clipTimerRunning());
    EXPECT_EQ(player.seeks.back(), 57000);
}

TEST_F(PresenterTest, PreviousAndNextStopAtTheEnds)
{
    auto p = highlights({20000, 40000});
    p->start();
    // With the calls cleared, the empty list below proves that prev() on the first clip does not
    // even seek back to its start.
    player.calls.clear();
    p->prev();
    EXPECT_EQ(p->currentIndex(), 0);
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_FALSE(p->hasPrevious());

    p->next();
    EXPECT_EQ(p->currentIndex(), 1);
    EXPECT_FALSE(p->hasNext());
    player.calls.clear();
    p->next();
    EXPECT_TRUE(player.calls.isEmpty());
    p->prev();
    EXPECT_EQ(p->currentIndex(), 0);
    // Going back plays the earlier clip from its start, 20000 - 8000, wherever it was left.
    EXPECT_EQ(player.calls, (QStringList{"seek:12000", "play"}));
}

TEST_F(PresenterTest, APauseStopsTheClipEndAndCloseLeavesTheVideoPaused)
{
    auto p = highlights({20000, 40000});
    p->start();
    p->togglePause();
    EXPECT_TRUE(p->paused());
    EXPECT_FALSE(player.state().playing);
    // 30000 is past the first clip's end at 28000, so without the pause this tick would start the
    // second clip.
    tickAt(30000);
    EXPECT_EQ(p->currentIndex(), 0) << "a paused clip does not move on";
    // The video must be running again for the check after close() to mean anything. No tick is
    // fired in between, as the player stands past the clip's end.
    p->togglePause();
    p->close();
    EXPECT_FALSE(player.state().playing);
}

TEST_F(PresenterTest, TheEndOfTheVideoEndsTheClipAndClipsAfterItAreSkipped)
{
    // The video ends at 70 s; the actions at 90 s and 95 s start their clips past it.
    auto p = highlights({40000, 90000, 66000, 95000});
    // The first and third windows, 32000 to 48000 and 58000 to 70000, lie in the video. The others
    // would start at 82000 and 87000, where there is no picture.
    p->start();
    tickAt(48000);
    EXPECT_EQ(p->currentIndex(), 2) << "the clip after the end is skipped";
    EXPECT_EQ(player.seeks.back(), 58000);
    p->prev();
    EXPECT_EQ(p->currentIndex(), 0) << "and skipped going back too";
    EXPECT_EQ(player.seeks.back(), 32000);
    p->next();
    ASSERT_EQ(p->currentIndex(), 2);

    // The last frame is shown 40 ms short of the clip's end: the end of the video ends it all the
    // same, and the last clip, after the end too, leaves the playlist finished.
    tickAt(69000);
    // 69960 is below the clip's end of 70000, so comparing positions alone would leave the
    // playlist waiting forever on a video that has stopped.
    player.reachEnd(69960);
    timers.clip().fire();
    EXPECT_TRUE(p->finished());
    EXPECT_TRUE(p->paused());
    EXPECT_FALSE(p->clipTimerRunning());
}

TEST_F(PresenterTest, ARefusedSeekStopsThePlaylistAndSaysWhy)
{
    auto p = highlights({20000, 40000});
    p->start();
    // 12000 is the start of the first clip. The refusal comes after start() has returned, and it
    // finishes the whole playlist although a second clip is left.
    player.refuseSeek(12000);
    EXPECT_TRUE(p->seekRefused());
    EXPECT_TRUE(p->finished());
    EXPECT_FALSE(p->clipTimerRunning()) << "the header does not move on over the live picture";
    EXPECT_EQ(p->subtitle(), kPlaylistsNeedRecordedVideo);
}

// A player whose seeks land when the test says so, as a real one's do a little later.
class LateSeekPlayer final : public VideoPlayer {
public:
    // Stands at 45000 from the outset, so that a clip ending before that seems over until its seek
    // has landed.
    LateSeekPlayer() { m_state = {.initialized = true, .positionMs = 45000, .durationMs = 70000}; }
    void initialize(std::chrono::milliseconds) override {}
    VideoPlayerState state() const override { return m_state; }
    void play() override
    {
        set([](VideoPlayerState &s) { s.playing = true; });
    }
    void pause() override
    {
        set([](VideoPlayerState &s) { s.playing = false; });
    }
    // Notes the target and leaves the position as it is, without a signal; state() reports the old
    // place until land().
    void seekTo(qint64 positionMs) override { m_target = positionMs; }
    void stepFrame(bool) override {}
    void setRate(double) override {}
    void land()
    {
        set([this](VideoPlayerState &s) { s.positionMs = m_target; });
    }

private:
    // Changes the state before the signal, so that a listener reading state() finds the new
    // values.
    template <typename F> void set(F change)
    {
        change(m_state);
        emit changed();
    }
    VideoPlayerState m_state;
    qint64 m_target = 0;
};

TEST(LateSeek, TheOldPositionIsNotTakenForTheNewClipsEnd)
{
    LateSeekPlayer player;
    FakeTimers timers;
    PlaylistPlayer on;
    on.native = &player;
    // The windows are 12000 to 28000 and 52000 to 68000. The player and the timers are declared
    // before the playlist and so outlive it.
    HighlightsPlaylist p(std::move(on), {at(kTeamHome, 9, kGoal, 20000), at(kTeamHome, 9, kGoal, 60000)},
                         {HighlightLook{}, HighlightLook{}}, timers.factory());
    // The player stands at 45 s, past the first clip's end, until its seek lands.
    p.start();
    // The player still reports 45000. Taken at its word, the first clip would be skipped before a
    // frame of it was shown.
    timers.clip().fire();
    EXPECT_EQ(p.currentIndex(), 0);
    player.land();
    timers.clip().fire();
    EXPECT_EQ(p.currentIndex(), 0);
    // A drag to the end before any tick is the end all the same.
    p.replayCurrent();
    player.land();
    // The replay's seek has landed at 12000, so 29000 is where the user has put the player, not a
    // leftover position, and it lies past the end at 28000.
    player.seekTo(29000);
    player.land();
    timers.clip().fire();
    EXPECT_EQ(p.currentIndex(), 1);
}

class SequencesPresenterTest : public PresenterTest {
protected:
    // Passes the fake audio along for the voice notes. The 70 s player and the timers are those of
    // the base fixture.
    std::unique_ptr<SequencesPlaylist> sequences(const QList<VideoSequence> &list)
    {
        PlaylistPlayer on;
        on.native = &player;
        return std::make_unique<SequencesPlaylist>(std::move(on), list, &audio, timers.factory());
    }
    FakeAudio audio;
};

TEST_F(SequencesPresenterTest, ElapsedTimeFollowsThePlayerAndAnotherClipStopsTheVoiceNote)
{
    // The first sequence has a text, shown in front of the count in the subtitle, and a voice note
    // file; the second has neither, which the checks after the change of clip depend on.
    auto p = sequences({{QStringLiteral("a"),
                         QStringLiteral("Attaque"),
                         QStringLiteral("Bon repli"),
                         10000,
                         14000,
                         {},
                         QStringLiteral("/notes/note_1.m4a")},
                        {QStringLiteral("b"), QStringLiteral("D\u00e9fense"), {}, 30000, 33000, {}, {}}});
    p->start();
    EXPECT_EQ(p->subtitle(), QStringLiteral("Bon repli \u00b7 S\u00e9quence 1 / 2"));
    tickAt(12500);
    // Measured from the start of the sequence, not of the video: 12500 - 10000.
    EXPECT_EQ(p->elapsedMs(), 2500);

    ASSERT_TRUE(p->hasVoiceNote());
    p->toggleVoiceNote();
    EXPECT_TRUE(p->voiceNotePlaying());
    EXPECT_EQ(audio.calls.last(), QStringLiteral("play:/notes/note_1.m4a"));

    tickAt(14000); // the end: the next sequence starts and the note stops
    EXPECT_EQ(p->currentIndex(), 1);
    EXPECT_FALSE(p->voiceNotePlaying());
    EXPECT_EQ(audio.calls.last(), QStringLiteral("stopPlaying"));
    EXPECT_EQ(p->elapsedMs(), 0);
    EXPECT_EQ(p->subtitle(), QStringLiteral("S\u00e9quence 2 / 2"));
    EXPECT_FALSE(p->hasVoiceNote());
    p->toggleVoiceNote(); // no note here: nothing plays
    // The last call is still the stop from the change of sequence, so the toggle reached no audio.
    EXPECT_EQ(audio.calls.last(), QStringLiteral("stopPlaying"));
}

TEST_F(SequencesPresenterTest, ASequenceRunningPastTheEndEndsWithTheVideo)
{
    // The first sequence asks for 10 s more than the 70 s video has, and the second would start at
    // 75000, after its end.
    auto p = sequences({{QStringLiteral("a"), QStringLiteral("Attaque"), {}, 60000, 80000, {}, {}},
                        {QStringLiteral("b"), QStringLiteral("D\u00e9fense"), {}, 75000, 79000, {}, {}}});
    p->start();
    tickAt(65000);
    player.reachEnd(69960);
    timers.clip().fire();
    // With no sequence left that can play, the index stays on the one just ended instead of moving
    // to one without a picture.
    EXPECT_EQ(p->currentIndex(), 0);
    EXPECT_TRUE(p->finished()) << "the sequence after the end is skipped";
}

TEST_F(PresenterTest, YoutubeLoadsFirstThenPlaysInSecondsWithoutAnUpperLimit)
{
    PlaylistPlayer on;
    auto youtube = std::make_unique<FakeYoutubePlayer>();
    // The playlist takes ownership of the player, so the test keeps a reference to drive it while
    // the playlist lives.
    FakeYoutubePlayer &yt = *youtube;
    on.youtube = std::move(youtube);
    on.youtubeVideoId = QStringLiteral("dQw4w9WgXcQ");
    HighlightsPlaylist p(std::move(on), {at(kTeamHome, 9, kGoal, 5000), at(kTeamHome, 9, kGoal, 3600000)},
                         {HighlightLook{}, HighlightLook{}}, timers.factory());
    p.start();
    // start() only loads the video; the seek and the play wait for the load timer.
    EXPECT_EQ(yt.calls, QStringList{"load:dQw4w9WgXcQ"});
    EXPECT_EQ(timers.load().interval, ClipPlaylist::kYoutubeLoadDelay);
    timers.load().fire();
    EXPECT_EQ(yt.calls, (QStringList{"load:dQw4w9WgXcQ", "seek:0", "play"}));
    EXPECT_EQ(timers.clip().interval, ClipPlaylist::kYoutubeTick);
    EXPECT_FALSE(timers.load().isActive());

    // A tick only asks for the time; the clip is judged when the answer arrives, which the test
    // gives by hand.
    timers.clip().fire();
    yt.answerTime(std::nullopt); // a failed question ends the tick
    timers.clip().fire();
    // Just short of the end at 13.0 s, so the first clip goes on.
    yt.answerTime(12.9);
    EXPECT_EQ(p.currentIndex(), 0);
    timers.clip().fire(); // asked before the user moved on: its answer is dropped
    p.next();
    yt.answerTime(13.0);
    EXPECT_EQ(p.currentIndex(), 1);
    // Skips the three calls already checked. The second clip starts at 3600 - 8 = 3592 s, and the
    // late answer has added no call.
    EXPECT_EQ(yt.calls.mid(3), (QStringList{"seek:3592", "play"}));
    // The last clip's end lies past a video that may be shorter: it finishes only if reached.
    EXPECT_EQ(p.currentEndMs(), 3608000);
    timers.clip().fire();
    yt.answerTime(3608.0);
    EXPECT_TRUE(p.finished());
    EXPECT_EQ(yt.calls.last(), QStringLiteral("pause"));
}

} // namespace
} // namespace velorix::testing
