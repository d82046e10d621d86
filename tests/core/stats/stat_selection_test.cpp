// SPDX-License-Identifier: GPL-3.0-or-later
// Every figure of the statistics screens and the events its playlist plays are one selection:
// over generated matches, each figure's count equals the number of events selected behind it,
// and those events are the ones the figure's own rule names, read here from the titles
// directly (prefixes, "· GB n", "· Cage: ") rather than through the classification.
#include "core/court/court.h"
#include "core/model/action_catalogue.h"
#include "core/stats/goalkeeper_map.h"
#include "core/stats/season_stats.h"
#include "core/stats/shot_map.h"
#include "core/stats/stat_selection.h"
#include "core/stats/team_stats.h"
#include "core/stats/visual_stats.h"
#include "support/test_events.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace velorix {
namespace {

// The first id is the start of the second, so an action "Tir sur poteau" also counts under "Tir".
// Both the count and the events played must keep to that.
const QList<CustomActionMeta> kCustom = {
    {QStringLiteral("\U0001F3F7\uFE0F Tir"), QStringLiteral("Tir"), 0xFF00AA00},
    {QStringLiteral("\U0001F3F7\uFE0F Tir sur poteau"), QStringLiteral("Tir sur poteau"), 0xFF0000AA}};

template <typename T> const T &pick(QRandomGenerator &rng, const QList<T> &from)
{
    return from[rng.bounded(int(from.size()))];
}

// A match as a coach records one: both teams, shots with and without positions, phases, goal
// zones (one not of the nine), goalkeeper marks, custom actions one of which heads the other,
// time-outs and one or two breaks; most actions tied to the video.
MatchStatsInputs generatedMatch(quint32 seed)
{
    // The same seed gives the same match, so a failing seed can be run again. The draws share one
    // sequence: adding or moving one changes what follows in each generated match.
    QRandomGenerator rng(seed);
    MatchStatsInputs in{{}, QStringLiteral("Orvane"), QStringLiteral("Visiteurs"), {1, 4, 7, 9, 12}, {1, 5, 8, 16}};
    // "Lucarne" is no zone of the goal map: such a goal or save must be counted among those
    // without zone.
    const QStringList cages = cageZones() + QStringList{QStringLiteral("Lucarne")};
    const int breaks = 1 + rng.bounded(2);
    const int count = 40 + rng.bounded(80);
    for (int i = 0; i < count; ++i) {
        const QString team = rng.bounded(2) ? kTeamHome : kTeamAway;
        const QList<int> &roster = team == kTeamHome ? in.homeRoster : in.awayRoster;
        // About one action in ten carries number 0, which is on neither roster: it belongs to the
        // team but to no player.
        const int player = rng.bounded(10) == 0 ? 0 : pick(rng, roster);
        std::optional<ShotLocation> shot;
        // About a quarter of the actions get no location. The others are named Central whatever
        // their random coordinates, so a zone read from the title instead of the position would
        // show up as a wrong count.
        if (rng.bounded(4) != 0)
            shot = ShotLocation{QStringLiteral("Central"), rng.generateDouble(), rng.generateDouble(),
                                rng.bounded(2) ? kPhaseCounterAttack : kPhaseSetAttack};
        const std::optional<QString> cage = rng.bounded(3) ? std::optional<QString>(pick(rng, cages)) : std::nullopt;
        // The keeper marked on a goal is the opponent's: a home goal names 1 or 16 from the away
        // roster, an away goal 1 or 12 from the home roster.
        const QList<int> &keepers = team == kTeamHome ? QList<int>{1, 16} : QList<int>{1, 12};
        const std::optional<int> gb = rng.bounded(3) ? std::optional<int>(pick(rng, keepers)) : std::nullopt;
        QString title;
        switch (rng.bounded(11)) {
        case 0:
        case 1:
            title = goalTitle(shot, cage, gb);
            break;
        case 2:
            title = missedShotTitle(shot);
            break;
        case 3:
            title = turnoverTitleWithZone(QStringLiteral("Pivot"));
            break;
        case 4:
            title = saveTitle(std::nullopt, cage);
            break;
        case 5:
            // The Bilan and the season totals count this bare title as a save, whereas the
            // goalkeeper rules look for titles::kSave and leave it out.
            title = QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat");
            break; // a save that is no keeper's
        case 6:
            title = interceptionTitle();
            break;
        case 7:
            title = foulTitle(QStringLiteral("Carton jaune"));
            break;
        case 8:
            title = pick(rng, kCustom).id;
            break;
        case 9:
            title = titles::kTimeOut;
            break;
        default:
            title = i % (count / (breaks + 1) + 1) == 0 ? titles::kHalfTime : goalTitle(shot, cage, gb);
        }
        // A half-time belongs to no team and no player, so it is filed under kTeamArbitrage with
        // number 0 whatever was drawn.
        const bool marker = title == titles::kHalfTime;
        // The location drawn above is kept only for goals and misses; on a turnover or a foul it
        // is dropped, so a stored position marks a shot.
        MatchEvent e =
            testEvent(marker ? kTeamArbitrage : team, marker ? 0 : player, title, 1000 * i,
                      shot && shot->x && (title.startsWith(titles::kGoal) || title.startsWith(titles::kMissedShot))
                          ? std::optional<QPointF>(QPointF(*shot->x, *shot->y))
                          : std::nullopt);
        if (rng.bounded(5) != 0)
            e = e.copyWith({.videoPositionMs = 2000 * i});
        in.events << e;
    }
    return in;
}

// --- the figures' own rules, from the titles ---

using Rule = std::function<bool(const MatchEvent &)>;

// The order of events is kept, so comparing with this list checks order as well as content. rule
// is called once per event from first to last, and the period count in the Bilan test depends on
// that.
QList<MatchEvent> ruled(const QList<MatchEvent> &events, const Rule &rule)
{
    QList<MatchEvent> out;
    for (const MatchEvent &e : events)
        if (rule(e))
            out << e;
    return out;
}

bool starts(const MatchEvent &e, const QString &head)
{
    return e.actionTitle().startsWith(head);
}
bool shot(const MatchEvent &e)
{
    return starts(e, titles::kGoal) || starts(e, titles::kMissedShot);
}
// "· GB 12" gives 12. Without a mark the result is empty, and an empty optional equals no number,
// so an unmarked goal is charged to no keeper.
std::optional<int> markedKeeper(const MatchEvent &e)
{
    static const QRegularExpression re(QStringLiteral("\u00b7 GB (\\d+)"));
    const QRegularExpressionMatch m = re.match(e.actionTitle());
    return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
}
QString cageOf(const MatchEvent &e)
{
    const qsizetype at = e.actionTitle().indexOf(QStringLiteral("\u00b7 Cage: "));
    if (at < 0)
        return {};
    // The mark "· Cage: " is 8 characters long. The zone runs to the next " · "; when none
    // follows, indexOf() gives -1 and left(-1) keeps the whole rest.
    QString zone = e.actionTitle().mid(at + 8);
    zone = zone.left(zone.indexOf(QStringLiteral(" \u00b7 "))).trimmed();
    // A name outside the nine zones counts as no zone, like a title without the mark.
    return cageZones().contains(zone) ? zone : QString();
}
QString courtZoneOf(const MatchEvent &e)
{
    // A shot without position gives an empty name, which matches no court zone. shotY is read
    // without a test of its own, so the two coordinates must be stored together.
    if (!e.shotX())
        return {};
    const QPointF m = metresFromStored(*e.shotX(), *e.shotY());
    return zoneFromMeters(m.x(), m.y());
}
// Gives one period number per event, at the same index. A half-time already belongs to the period
// it opens: goal, half-time, goal gives 0, 1, 1.
QList<int> periodsOf(const QList<MatchEvent> &events)
{
    QList<int> out;
    int p = 0;
    for (const MatchEvent &e : events) {
        p += starts(e, titles::kHalfTime) ? 1 : 0;
        out << p;
    }
    return out;
}

// What the Bilan's row `key` counts, by its prefix.
Rule bilanRule(const QString &key)
{
    // "tirs" takes two prefixes because a shot is a goal or a miss. "arrets" uses the bare save
    // title and so is wider than the keepers' own saves.
    static const QHash<QString, QStringList> heads = {
        {QStringLiteral("buts"), {titles::kGoal}},
        {QStringLiteral("tirs"), {titles::kGoal, titles::kMissedShot}},
        {QStringLiteral("pertes"), {titles::kTurnover}},
        {QStringLiteral("arrets"), {QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat")}},
        {QStringLiteral("interceptions"), {titles::kInterception}},
        {QStringLiteral("fautes"), {titles::kFoul}},
    };
    // A key outside the table is a custom action's id and serves as its own prefix, which is how
    // "Tir" also takes "Tir sur poteau".
    const QStringList prefixes = heads.value(key, {key});
    // The prefixes are copied into the rule, since it is called after this function has returned.
    return [prefixes](const MatchEvent &e) {
        return std::any_of(prefixes.cbegin(), prefixes.cend(), [&](const QString &p) { return starts(e, p); });
    };
}

constexpr int kMatches = 40;

TEST(StatSelection, BilanFiguresPlayExactlyTheEventsTheyCount)
{
    for (quint32 seed = 1; seed <= kMatches; ++seed) {
        const MatchStatsInputs m = generatedMatch(seed);
        const QList<int> period = periodsOf(m.events);
        for (const bool home : {true, false}) {
            const TeamStats stats = computeTeamStats(
                {home, m.homeName, home ? m.homeRoster : m.awayRoster, {1, 12, 16}, 2, m.events, kCustom});
            const QString team = stats.team;
            // -1 stands for the whole match and from 0 on p is a period, so the totals go through
            // the same checks as the periods.
            for (int p = -1; p < stats.periodCounts.size(); ++p) {
                const TeamCounts &counts = p < 0 ? stats.total : stats.periodCounts[p];
                const std::optional<int> in = p < 0 ? std::nullopt : std::optional<int>(p);
                for (const auto &[key, count] : counts.entries()) {
                    SCOPED_TRACE(
                        QStringLiteral("seed %1 %2 %3 period %4").arg(seed).arg(team, key).arg(p).toStdString());
                    const QList<MatchEvent> events = bilanEvents(stats, key, in);
                    EXPECT_EQ(events.size(), count);
                    int i = 0;
                    const Rule rule = bilanRule(key);
                    // A rule sees the event but not its place in the list, so i counts the calls
                    // to look up the period. It starts again at 0 for each row.
                    EXPECT_EQ(events, ruled(m.events, [&](const MatchEvent &e) {
                                  const int at = i++;
                                  return e.team() == team && (p < 0 || period[at] == p) && rule(e);
                              }));
                }
                // The efficiency row has no count of its own; it plays the shots the percentage is
                // made of.
                EXPECT_EQ(bilanEvents(stats, QStringLiteral("efficacite"), in).size(),
                          counts.value(QStringLiteral("tirs")));
            }
            // A keeper's actions lie on two teams: saves under the keeper's own team and number,
            // goals conceded under the other team with the keeper's mark. A goal without mark
            // appears for none.
            for (const GoalkeeperFigures &g : stats.goalkeepers) {
                const QList<MatchEvent> events = goalkeeperEvents(stats, g.number);
                EXPECT_EQ(events.size(), g.saves + g.conceded);
                EXPECT_EQ(events, ruled(m.events, [&](const MatchEvent &e) {
                              return (e.team() == team && e.playerNumber() == g.number && starts(e, titles::kSave)) ||
                                     (e.team() == opponentOf(team) && starts(e, titles::kGoal) &&
                                      markedKeeper(e) == g.number);
                          }));
            }
            for (const PlayerFigures &pf : stats.players) {
                const QList<MatchEvent> events = playerEvents(stats, pf.number);
                // All of the player's actions are expected here, time-outs and custom actions
                // included; the shots are then picked out of them for the count.
                EXPECT_EQ(events, ruled(m.events, [&](const MatchEvent &e) {
                              return e.team() == team && e.playerNumber() == pf.number;
                          }));
                EXPECT_EQ(ruled(events, shot).size(), pf.shots);
            }
        }
    }
}

TEST(StatSelection, ShotMapZonesAndSummaryPlayTheirShots)
{
    for (quint32 seed = 1; seed <= kMatches; ++seed) {
        ShotMapModel model(generatedMatch(seed));
        const QList<MatchEvent> &all = model.inputs().events;
        for (const QString &team : {kTeamHome, kTeamAway}) {
            // The team comes first: players() follows it, and changing team clears the player
            // filter.
            model.setTeam(team);
            QList<std::optional<int>> players{std::nullopt};
            for (const int n : model.players())
                players << n;
            for (const std::optional<int> &player : players) {
                model.setPlayer(player);
                for (const std::optional<QString> &phase :
                     {std::optional<QString>(), std::optional<QString>(phaseWord(kPhaseCounterAttack)),
                      std::optional<QString>(phaseWord(kPhaseSetAttack))}) {
                    model.setPhase(phase);
                    // The rule refers to the loop's team, player and phase, so it reads the
                    // current filters. The phase is searched with its "· " in front, which keeps
                    // the word from matching in the middle of another part of the title.
                    const Rule candidate = [&](const MatchEvent &e) {
                        return e.team() == team && shot(e) && (!player || e.playerNumber() == *player) &&
                               (!phase || e.actionTitle().contains(QStringLiteral("\u00b7 ") + *phase));
                    };
                    QList<std::optional<QString>> zones{std::nullopt};
                    for (const QString &z : courtZones())
                        zones << z;
                    for (const std::optional<QString> &zone : zones) {
                        model.setZone(zone);
                        SCOPED_TRACE(QStringLiteral("seed %1 %2 #%3 %4 %5")
                                         .arg(seed)
                                         .arg(team)
                                         .arg(player.value_or(-1))
                                         .arg(phase.value_or(QStringLiteral("-")), zone.value_or(QStringLiteral("-")))
                                         .toStdString());
                        const QList<MatchEvent> selected = model.selectionEvents();
                        EXPECT_EQ(selected.size(), model.selection().shots);
                        EXPECT_EQ(ruled(selected, [](const MatchEvent &e) { return starts(e, titles::kGoal); }).size(),
                                  model.selection().goals);
                        EXPECT_EQ(selected, ruled(all, [&](const MatchEvent &e) {
                                      return candidate(e) && (!zone || courtZoneOf(e) == *zone);
                                  }));
                        if (!zone)
                            continue;
                        // The table's row and the summary reach the same shots by two ways when
                        // the row's zone is also the chosen one, so both lists have to agree.
                        const QList<MatchEvent> zoneEvents = model.zoneEvents(*zone);
                        EXPECT_EQ(zoneEvents.size(), model.selection().zones.value(*zone).shots);
                        EXPECT_EQ(zoneEvents, selected);
                    }
                }
            }
        }
    }
}

TEST(StatSelection, GoalkeeperMapZonesAndSummaryPlayTheShotsFaced)
{
    for (quint32 seed = 1; seed <= kMatches; ++seed) {
        GoalkeeperMapModel model(generatedMatch(seed));
        const QList<MatchEvent> &all = model.inputs().events;
        for (const QString &team : {kTeamHome, kTeamAway}) {
            model.setTeam(team);
            QList<std::optional<int>> keepers{std::nullopt};
            for (const int n : model.goalkeepers())
                keepers << n;
            for (const std::optional<int> &keeper : keepers) {
                model.setGoalkeeper(keeper);
                SCOPED_TRACE(
                    QStringLiteral("seed %1 %2 GB %3").arg(seed).arg(team).arg(keeper.value_or(-1)).toStdString());
                // With no keeper chosen, goals without a mark count as faced too; once one is
                // chosen, a goal needs that keeper's mark and a save that keeper's number.
                const Rule faced = [&](const MatchEvent &e) {
                    return (e.team() == team && starts(e, titles::kSave) && (!keeper || e.playerNumber() == *keeper)) ||
                           (e.team() == opponentOf(team) && starts(e, titles::kGoal) &&
                            (!keeper || markedKeeper(e) == *keeper));
                };
                const QList<MatchEvent> selected = model.selectionEvents();
                EXPECT_EQ(selected.size(), model.selection().shotsFaced());
                EXPECT_EQ(selected, ruled(all, faced));
                int withZone = 0;
                for (qsizetype z = 0; z < cageZones().size(); ++z) {
                    const QString &zone = cageZones()[z];
                    const QList<MatchEvent> events = model.zoneEvents(zone);
                    EXPECT_EQ(events.size(), model.selection().zones[std::size_t(z)].shots()) << zone.toStdString();
                    EXPECT_EQ(events, ruled(all, [&](const MatchEvent &e) { return faced(e) && cageOf(e) == zone; }));
                    withZone += int(events.size());
                }
                // No shot may be lost or counted twice: the nine zones and the shots without zone,
                // "Lucarne" among them, add up to the total.
                EXPECT_EQ(withZone + model.selection().shotsWithoutZone, model.selection().shotsFaced());
            }
        }
    }
}

TEST(StatSelection, VisualStatisticsBarsAndDotsPlayTheirActions)
{
    for (quint32 seed = 1; seed <= kMatches; ++seed) {
        const MatchStatsInputs m = generatedMatch(seed);
        const VisualStats stats = computeVisualStats(m);
        SCOPED_TRACE(seed);
        // The order must follow the rows of the comparison, since row indexes both lists.
        const QStringList heads[] = {{titles::kGoal},
                                     {titles::kGoal, titles::kMissedShot},
                                     {titles::kTurnover},
                                     {titles::kInterception},
                                     {QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat")},
                                     {titles::kFoul}};
        ASSERT_EQ(stats.comparison.size(), 6);
        for (int row = 0; row < 6; ++row) {
            for (const QString &team : {kTeamHome, kTeamAway}) {
                const QList<MatchEvent> events = comparisonEvents(stats, row, team);
                const CompareRow &r = stats.comparison[row];
                EXPECT_EQ(events.size(), team == kTeamHome ? r.home : r.away) << r.label.toStdString();
                EXPECT_EQ(events, ruled(m.events, [&](const MatchEvent &e) {
                              return e.team() == team && std::any_of(heads[row].cbegin(), heads[row].cend(),
                                                                     [&](const QString &h) { return starts(e, h); });
                          }));
            }
        }
        EXPECT_EQ(gaugeEvents(stats, kTeamHome).size(), stats.homeGauge.shots);
        EXPECT_EQ(gaugeEvents(stats, kTeamAway).size(), stats.awayGauge.shots);
        for (const auto &[team, card] :
             {std::pair{kTeamHome, &stats.homeScorers}, std::pair{kTeamAway, &stats.awayScorers}}) {
            for (const ScorerRow &row : card->rows) {
                const QList<MatchEvent> events = scorerEvents(stats, team, row.number);
                EXPECT_EQ(events.size(), row.goals);
                EXPECT_EQ(ruled(events,
                                [](const MatchEvent &e) {
                                    return e.actionTitle().contains(QStringLiteral("\u00b7 Contre-attaque"));
                                })
                              .size(),
                          row.counterAttackGoals);
            }
        }
        // Each dot is its own action, every action of the timeline has its dot.
        QList<MatchEvent> dotted;
        // The timeline may be absent; the loop then does nothing and the last check holds only if
        // the match had no action to draw.
        for (const TimelinePeriod &p : stats.timeline.value_or(QList<TimelinePeriod>{})) {
            for (const TimelineLane *lane : {&p.home, &p.away}) {
                for (const TimelineDot &dot : lane->dots) {
                    const QList<MatchEvent> one = timelineDotEvents(stats, dot);
                    ASSERT_EQ(one.size(), 1);
                    // The lane's address tells which side it is, and the dot's event must be of
                    // that team.
                    EXPECT_EQ(one.front().team(), lane == &p.home ? kTeamHome : kTeamAway);
                    dotted << one;
                }
            }
        }
        // Breaks and time-outs are left off the timeline, though a time-out is recorded under a
        // team; custom actions keep their dot.
        EXPECT_EQ(dotted.size(), ruled(m.events, [](const MatchEvent &e) {
                                     return (e.team() == kTeamHome || e.team() == kTeamAway) &&
                                            !e.actionTitle().contains(QStringLiteral("MI-TEMPS")) &&
                                            !e.actionTitle().contains(QStringLiteral("Temps Mort"));
                                 }).size());
    }
}

TEST(StatSelection, SeasonFiguresPlayTheActionsOfEveryMatch)
{
    QList<SeasonMatch> season;
    for (quint32 seed = 1; seed <= 6; ++seed) {
        const MatchStatsInputs m = generatedMatch(seed);
        // Number 9 plays every other match: the others' #9 actions are not the player's.
        QList<int> roster = m.homeRoster;
        // Odd seeds lose number 9 from the roster while the 9's actions stay in the events, so
        // matches 1, 3 and 5 of the list, counted from 0, are the ones that may count for 9.
        if (seed % 2)
            roster.removeAll(9);
        season << SeasonMatch{
            seed % 3 ? QStringLiteral("NANTES") : QStringLiteral("LYON"), {}, roster, m.events, 0, 0, {}};
    }
    for (const int n : seasonPlayers(season)) {
        const QList<SeasonMatchLine> lines = playerSeasonLines(season, n);
        const PlayerSeasonTotals totals = playerSeasonTotals(n, lines);
        const QList<SeasonClip> clips = seasonClips(season, {kTeamHome, n, {}, {}, {}, {}});
        SCOPED_TRACE(n);
        // With no kinds given, the clips still cover just the six kinds the totals add up.
        // Time-outs and custom actions also carry player numbers, and counting them would break
        // the sum.
        EXPECT_EQ(clips.size(),
                  totals.goals + totals.missed + totals.turnovers + totals.interceptions + totals.saves + totals.fouls);
        EXPECT_EQ(seasonClips(season, {kTeamHome, n, {ActionKind::Goal}, {}, {}, {}}).size(), totals.goals);
        int previous = -1;
        for (const SeasonClip &c : clips) {
            EXPECT_GE(c.match, previous); // match order
            previous = c.match;
            EXPECT_TRUE(season[c.match].homeRoster.contains(n));
            EXPECT_EQ(c.event.playerNumber(), n);
            EXPECT_EQ(c.event.team(), kTeamHome);
        }
        // One match's row: that match's line.
        for (int m = 0, line = 0; m < season.size(); ++m) {
            // A line exists only for matches with the player on the roster, so line moves on only
            // then, while m counts through the season.
            if (!season[m].homeRoster.contains(n))
                continue;
            const SeasonMatchLine &l = lines[line++];
            EXPECT_EQ(seasonClips(season, {kTeamHome, n, {ActionKind::Goal, ActionKind::MissedShot}, {}, {}, m}).size(),
                      l.shots());
        }
    }
}

TEST(StatSelection, SeasonTeamFiguresPlayTheGoalsOfEachSide)
{
    QList<SeasonMatch> season;
    // The rosters are empty here: team figures must not depend on who is listed.
    for (quint32 seed = 11; seed <= 14; ++seed)
        season << SeasonMatch{QStringLiteral("NANTES"), {}, {}, generatedMatch(seed).events, 0, 0, {}, {}};
    // Builds the expected list match by match, in recorded order, so comparing it also checks that
    // clips from several matches are not mixed.
    const auto goals = [&](const QList<int> &matches, const QStringList &teams) {
        QList<MatchEvent> out;
        for (const int m : matches)
            out << ruled(season[m].events,
                         [&](const MatchEvent &e) { return teams.contains(e.team()) && starts(e, titles::kGoal); });
        return out;
    };
    const auto events = [](const QList<SeasonClip> &clips) {
        QList<MatchEvent> out;
        for (const SeasonClip &c : clips)
            out << c.event;
        return out;
    };
    const QList<int> all{0, 1, 2, 3};
    EXPECT_EQ(events(seasonClips(season, {kTeamHome, {}, {ActionKind::Goal}, {}, {}, {}})), goals(all, {kTeamHome}));
    EXPECT_EQ(events(seasonClips(season, {kTeamAway, {}, {ActionKind::Goal}, {}, {}, {}})), goals(all, {kTeamAway}));
    // A match's row: its goals scored and conceded, in the order they came.
    for (const int m : all) {
        SCOPED_TRACE(m);
        // An empty team name takes both sides, and m limits the selection to one match.
        EXPECT_EQ(events(seasonClips(season, {QString(), {}, {ActionKind::Goal}, {}, {}, m})),
                  goals({m}, {kTeamHome, kTeamAway}));
    }
}

TEST(StatSelection, AnActionWordNamesItsKinds)
{
    EXPECT_EQ(actionKindsNamed(QStringLiteral("but")), QList<ActionKind>{ActionKind::Goal});
    EXPECT_EQ(actionKindsNamed(QStringLiteral("tir")), (QList<ActionKind>{ActionKind::Goal, ActionKind::MissedShot}));
    EXPECT_EQ(actionKindsNamed(QStringLiteral("arret")), QList<ActionKind>{ActionKind::Save});
    // The words are matched exactly, case included. An unknown word gives nullopt, not an empty
    // list, which as a filter would mean no restriction on kinds.
    EXPECT_EQ(actionKindsNamed(QStringLiteral("But")), std::nullopt);
    EXPECT_EQ(playTooltip(3), QStringLiteral("Voir les 3 action(s)"));
}

} // namespace
} // namespace velorix
