// SPDX-License-Identifier: GPL-3.0-or-later
// "velorix render": the playlist each set of filters gives (the same clips as the app's
// "Exporter en vidéo"), the usage, and a run through a renderer that reports progress.

#include "app/command_line.h"
#include "app/render_command.h"
#include "core/court/court.h"
#include "core/model/action_catalogue.h"
#include "core/stats/stat_selection.h"
#include "core/storage/snapshot.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// Builds small matches in memory, encodes them as snapshot bytes and checks which clips a reel
// request selects from them. The first two tests call selectReel directly and compare labels,
// captions and start times. The last one writes the same bytes to a file and runs the whole
// command line against a fake renderer that records its jobs. An event made here without a video
// position stays in the match but can give no clip, which several expectations rely on.
MatchEvent event(const QString &team, int player, const QString &title, qint64 matchMs, std::optional<qint64> videoMs)
{
    MatchEvent::Fields f;
    f.team = team;
    f.playerNumber = player;
    f.actionTitle = title;
    f.timestampMs = matchMs;
    f.videoPositionMs = videoMs;
    return MatchEvent(std::move(f));
}

// Stored titles start with a symbol that the captions leave out; the captions also write "balle"
// in lower case.
const QString kGoal = QStringLiteral("\U0001F7E2 But (Central)");
const QString kTurnover = QStringLiteral("\u26A0\uFE0F Perte de Balle (Passe)");

// The match shared by the first and last tests. Changing an event or a sequence here shifts
// captions, start times and segment counts in both.
QByteArray matchBytes()
{
    MatchState m;
    m.homeNameField = QStringLiteral("Orvane");
    m.awayNameField = QStringLiteral("Rivals");
    // The goal at 200000 has no video position, so it must be missing from each reel. The
    // half-time event has one, yet it must give no clip either; it also parts the last turnover
    // from the first half.
    m.events = {event(kTeamHome, 9, kGoal, 60000, 20000),
                event(kTeamAway, 4, kGoal, 120000, 40000),
                event(kTeamHome, 7, kTurnover, 180000, 50000),
                event(kTeamHome, 9, kGoal, 200000, std::nullopt),
                event(kTeamArbitrage, 0, titles::kHalfTime, 1800000, 1000000),
                event(kTeamHome, 9, kTurnover, 1900000, 1100000)};
    // Stored out of order on purpose of the sequence cases: the starts are 30000, 10000 and 5000,
    // and the reel has to give them back ascending.
    m.sequences = {{QStringLiteral("s1"), QStringLiteral("D\u00e9fense"), {}, 30000, 36000, {}, {}},
                   {QStringLiteral("s2"), QStringLiteral("Attaque"), {}, 10000, 14000, {}, {}},
                   {QStringLiteral("s3"), QStringLiteral("D\u00e9fense"), {}, 5000, 9000, {}, {}}};
    // A fixed date keeps the bytes the same from run to run.
    return encodeCompact(buildSnapshot(m, QDateTime::fromSecsSinceEpoch(0)));
}

TEST(RenderCommand, EachPlaylistAndFilterGivesTheAppsClips)
{
    using Kind = ReelRequest::Kind;
    const QString home = QStringLiteral("ORVANE \u00b7 ");
    const QString away = QStringLiteral("RIVALS \u00b7 ");
    // One request and the reel it must give. A clip of an action starts 8 s before its video
    // position, so 20000 gives 12000 and 40000 gives 32000; a sequence starts at its own start,
    // with no lead.
    struct Case {
        const char *name;
        ReelRequest request;
        QString label;
        QStringList captions;
        qint64 firstStartMs;
    };
    // The action case passes only the beginning of a stored title and still finds the "(Central)"
    // goals. The recap leaves out the home goal, and also the home turnover at 31:40 (1900000 ms),
    // which comes after half-time.
    const QList<Case> cases = {
        {"every action with a video position",
         {},
         QStringLiteral("Temps forts"),
         {home + QStringLiteral("#9 \u00b7 But (Central) \u00b7 01:00"),
          away + QStringLiteral("#4 \u00b7 But (Central) \u00b7 02:00"),
          home + QStringLiteral("#7 \u00b7 Perte de balle (Passe) \u00b7 03:00"),
          home + QStringLiteral("#9 \u00b7 Perte de balle (Passe) \u00b7 31:40")},
         12000},
        {"one team",
         {Kind::Highlights, 0, kTeamAway, {}, {}},
         QStringLiteral("Temps forts"),
         {away + QStringLiteral("#4 \u00b7 But (Central) \u00b7 02:00")},
         32000},
        {"one action",
         {Kind::Highlights, 0, {}, QStringLiteral("\U0001F7E2 But"), {}},
         QStringLiteral("Temps forts"),
         {home + QStringLiteral("#9 \u00b7 But (Central) \u00b7 01:00"),
          away + QStringLiteral("#4 \u00b7 But (Central) \u00b7 02:00")},
         12000},
        {"a home player",
         {Kind::Player, 9, {}, {}, {}},
         QStringLiteral("Joueur 9"),
         {home + QStringLiteral("#9 \u00b7 But (Central) \u00b7 01:00"),
          home + QStringLiteral("#9 \u00b7 Perte de balle (Passe) \u00b7 31:40")},
         12000},
        {"an away player",
         {Kind::Player, 4, kTeamAway, {}, {}},
         QStringLiteral("Joueur 4"),
         {away + QStringLiteral("#4 \u00b7 But (Central) \u00b7 02:00")},
         32000},
        {"the recap: goals conceded and own turnovers",
         {Kind::Recap, 0, {}, {}, {}},
         QStringLiteral("Topo de la p\u00e9riode"),
         {away + QStringLiteral("#4 \u00b7 But (Central) \u00b7 02:00"),
          home + QStringLiteral("#7 \u00b7 Perte de balle (Passe) \u00b7 03:00")},
         32000},
        {"the sequences of a label, by start",
         {Kind::Sequences, 0, {}, {}, QStringLiteral("D\u00e9fense")},
         QStringLiteral("D\u00e9fense"),
         {QStringLiteral("D\u00e9fense"), QStringLiteral("D\u00e9fense")},
         5000},
        {"every sequence",
         {Kind::Sequences, 0, {}, {}, {}},
         QStringLiteral("S\u00e9quences"),
         {QStringLiteral("D\u00e9fense"), QStringLiteral("Attaque"), QStringLiteral("D\u00e9fense")},
         5000},
    };
    const QByteArray bytes = matchBytes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReelSelection reel = selectReel(bytes, c.request);
        // An empty refusal means the selection was accepted; otherwise it holds the reason.
        EXPECT_TRUE(reel.refusal.isEmpty()) << reel.refusal.toStdString();
        EXPECT_EQ(reel.label, c.label);
        QStringList captions;
        for (const ReelClip &clip : reel.clips)
            captions << clip.caption;
        // Compares the order of the clips as well as their content.
        EXPECT_EQ(captions, c.captions);
        // Stops the test before first() would be called on an empty list.
        ASSERT_FALSE(reel.clips.isEmpty());
        EXPECT_EQ(reel.clips.first().startMs, c.firstStartMs);
    }
    // Bytes that don't parse must come back as a refusal.
    EXPECT_FALSE(selectReel("{ not a match", {}).refusal.isEmpty());
}

// A stored shot position in `zone`, found on a grid of the half court.
std::pair<double, double> storedIn(const QString &zone)
{
    // Tries points from 0.5 to 19.5 m both ways and returns the first one in the zone. The step of
    // 0.5 is exact in binary, so the loops don't drift.
    for (double x = 0.5; x < 20; x += 0.5) {
        for (double y = 0.5; y < 20; y += 0.5) {
            if (zoneFromMeters(x, y) == zone) {
                // The grid is in metres while events keep stored coordinates, hence the
                // conversion.
                const QPointF stored = storedFromMetres({x, y});
                return {stored.x(), stored.y()};
            }
        }
    }
    // Reached when no grid point lies in the zone. The caller's shotZone assertions would expose a
    // position that falls elsewhere.
    return {0, 0};
}

TEST(RenderCommand, AFiguresSelectionTakesTheActionsItsStatisticCounts)
{
    // Makes a shot that names its zone twice, in the title and through its position, so both
    // sources agree. Match time and video time are the same value, which leaves only the 8 s lead
    // to subtract in the expectations.
    const auto shot = [](const QString &team, int player, bool goal, const QString &zone, qint64 videoMs) {
        const ShotLocation where{zone, {}, {}, kPhaseSetAttack};
        MatchEvent::Fields f;
        f.team = team;
        f.playerNumber = player;
        f.actionTitle = goal ? goalTitle(where) : missedShotTitle(where);
        f.timestampMs = videoMs;
        f.videoPositionMs = videoMs;
        // Assigns both halves of the returned pair to the two coordinates at once.
        std::tie(f.shotX, f.shotY) = storedIn(zone);
        return MatchEvent(std::move(f));
    };
    const QString wing = QStringLiteral("Aile G");
    const QString pivot = QStringLiteral("Pivot");
    MatchState m;
    // Two shots by #7, one scored and one missed, then a goal by a team-mate, a goal by an
    // opponent and a turnover without a position. Each filter below has something to keep and
    // something to drop.
    m.events = {shot(kTeamHome, 7, true, wing, 20000), shot(kTeamHome, 7, false, pivot, 40000),
                shot(kTeamHome, 9, true, wing, 60000), shot(kTeamAway, 4, true, wing, 80000),
                event(kTeamHome, 7, kTurnover, 100000, 100000)};
    // Checks the positions themselves first, so that a failure in the zone cases points to the
    // selection.
    ASSERT_EQ(shotZone(m.events[0]), wing);
    ASSERT_EQ(shotZone(m.events[1]), pivot);
    const QByteArray bytes = encodeCompact(buildSnapshot(m, QDateTime::fromSecsSinceEpoch(0)));

    using Kind = ReelRequest::Kind;
    // "but" keeps goals only, "tir" keeps goals and misses alike: for #7 they give one clip and
    // two.
    const auto but = QStringLiteral("but");
    const auto tir = QStringLiteral("tir");
    struct Case {
        const char *name;
        ReelRequest request;
        QList<qint64> startMs; // of the reel's clips, 8 s before each action
    };
    // Filters combine: a clip has to match the player, team, statistic and zone that are set. The
    // wing case for the home team drops the turnover, which has no shot position, and the missed
    // shot from the pivot.
    const QList<Case> cases = {
        {"every goal, both teams", {Kind::Highlights, 0, {}, but, {}, {}}, {12000, 52000, 72000}},
        {"the goals of #7", {Kind::Player, 7, {}, but, {}, {}}, {12000}},
        {"the shots of #7", {Kind::Player, 7, {}, tir, {}, {}}, {12000, 32000}},
        {"the opponents' shots from the wing", {Kind::Highlights, 0, kTeamAway, tir, {}, wing}, {72000}},
        {"every home action from the wing", {Kind::Highlights, 0, kTeamHome, {}, {}, wing}, {12000, 52000}},
        {"the turnovers of #7", {Kind::Player, 7, {}, QStringLiteral("perte"), {}, {}}, {92000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReelSelection reel = selectReel(bytes, c.request);
        ASSERT_TRUE(reel.refusal.isEmpty()) << reel.refusal.toStdString();
        QList<qint64> shown;
        for (const ReelClip &clip : reel.clips)
            shown << clip.startMs;
        EXPECT_EQ(shown, c.startMs);
    }
}

// Renders nothing; reports half the reel, then the end, once the command waits for them.
class FakeRenderer final : public RenderEngine {
public:
    // Answers for whatever path it gets, so the "m.mp4" named by the test need not exist.
    std::optional<RenderSource> probe(const QString &) override { return RenderSource{2000000, 1920, 1080}; }
    // Returns before reporting anything, as a renderer working in the background would.
    void start(const RenderJob &job) override
    {
        // Keeps a copy of the job, for the test to inspect once the command has returned.
        jobs << job;
        // A zero timer fires only when the event loop runs, so the signals don't go out from
        // inside start(). The duration is captured by value because the job reference may no
        // longer be valid by then.
        QTimer::singleShot(0, this, [this, total = job.plan.durationMs] {
            emit progressed(total / 2, total);
            emit finished(RenderOutcome::Done, {});
        });
    }
    void cancel() override {}
    bool busy() const override { return false; }
    // Grows across runs of the same renderer, so its size tells whether a run started a job.
    QList<RenderJob> jobs;
};

TEST(RenderCommand, RendersThroughTheRendererWithProgressAndRefusesBadArguments)
{
    QTemporaryDir dir;
    const QString match = dir.filePath(QStringLiteral("match.json"));
    QFile file(match);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(matchBytes());
    // Closed before any run, so that the whole match is on disk when the command reads it.
    file.close();
    const QString out = dir.filePath(QStringLiteral("reel.mp4"));
    // The arguments common to all runs; each run appends its playlist, filters and output.
    const QStringList base = {QStringLiteral("render"), match, QStringLiteral("--video"), QStringLiteral("m.mp4")};

    FakeRenderer renderer;
    // Runs the command on in-memory streams and returns its exit code, with the error text copied
    // out when the caller asks for it.
    const auto run = [&](const QStringList &args, QString *err = nullptr) {
        QString o;
        QString e;
        QTextStream os(&o);
        QTextStream es(&e);
        const int code = runCommandLine(args, os, es, &renderer);
        es.flush();
        if (err)
            *err = e;
        return code;
    };
    QString err;
    EXPECT_EQ(
        run(base + QStringList{QStringLiteral("--playlist"), QStringLiteral("player:9"), QStringLiteral("-o"), out},
            &err),
        0);
    // Progress goes to the error stream. The fake reports half the duration, hence 50 %, and the
    // end of the render adds no line.
    EXPECT_EQ(err, QStringLiteral("Rendu : 50 %\n"));
    ASSERT_EQ(renderer.jobs.size(), 1);
    EXPECT_EQ(renderer.jobs[0].outputPath, out);
    // No height was asked for, so 720 is the default.
    EXPECT_EQ(renderer.jobs[0].height, 720);
    // The goal at 20000 and the turnover at 1100000; the second goal of #9 has no video position.
    EXPECT_EQ(renderer.jobs[0].plan.segments.size(), 2);
    // "--player 9 --action but": the goal of #9 that has a video position.
    EXPECT_EQ(run(base + QStringList{QStringLiteral("--playlist"), QStringLiteral("highlights"),
                                     QStringLiteral("--player"), QStringLiteral("9"), QStringLiteral("--action"),
                                     QStringLiteral("but"), QStringLiteral("-o"), out}),
              0);
    ASSERT_EQ(renderer.jobs.size(), 2);
    EXPECT_EQ(renderer.jobs[1].plan.segments.size(), 1);

    // Code 2 stands for arguments that are missing, malformed or in conflict. Code 1 stands for a
    // well-formed command that can't be carried out, such as an unknown sequence label or an
    // output folder that doesn't exist.
    struct Case {
        QStringList args;
        int code;
    };
    // The two last cases conflict in different ways: the first names two players, the other gives
    // a player to the recap.
    for (const Case &c :
         {Case{{QStringLiteral("--playlist"), QStringLiteral("highlights")}, 2},
          Case{{QStringLiteral("--playlist"), QStringLiteral("player:x"), QStringLiteral("-o"), out}, 2},
          Case{{QStringLiteral("--playlist"), QStringLiteral("recap"), QStringLiteral("--team"),
                QStringLiteral("ARBITRAGE"), QStringLiteral("-o"), out},
               2},
          Case{{QStringLiteral("--playlist"), QStringLiteral("sequences"), QStringLiteral("--label"),
                QStringLiteral("Inconnue"), QStringLiteral("-o"), out},
               1},
          Case{{QStringLiteral("--playlist"), QStringLiteral("highlights"), QStringLiteral("-o"),
                dir.filePath(QStringLiteral("nowhere/reel.mp4"))},
               1},
          Case{{QStringLiteral("--playlist"), QStringLiteral("highlights"), QStringLiteral("--zone"),
                QStringLiteral("Lune"), QStringLiteral("-o"), out},
               2},
          Case{{QStringLiteral("--playlist"), QStringLiteral("player:9"), QStringLiteral("--player"),
                QStringLiteral("7"), QStringLiteral("-o"), out},
               2},
          Case{{QStringLiteral("--playlist"), QStringLiteral("recap"), QStringLiteral("--player"), QStringLiteral("7"),
                QStringLiteral("-o"), out},
               2}}) {
        // Names the failing argument list, since all cases share one assertion.
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(run(base + c.args), c.code);
    }
    // Still the two jobs of the accepted runs: each refusal came before the renderer was started.
    EXPECT_EQ(renderer.jobs.size(), 2);
}

} // namespace
} // namespace velorix::testing
