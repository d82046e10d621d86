// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/visual_stats.h"

#include "core/model/action_catalogue.h"
#include "core/model/event_display.h"
#include "core/model/periods.h"
#include "core/stats/action_tally.h"
#include "core/stats/percent.h"
#include "core/stats/stat_selection.h"

#include <algorithm>

namespace velorix {

namespace {

// Prepares what the visual statistics of a match draw: efficiency gauges, home and away comparison
// bars, scorers' cards and a timeline of dots. computeVisualStats() builds one ActionTally, counts
// the figures from it and keeps it in the result. Bar lengths and dot positions are fractions,
// still to be scaled to a width. The event lookups at the end query the same tally to find the
// actions behind a figure, so they need a VisualStats that computeVisualStats() has filled.
constexpr double kThinCompareBar = 0.02; // a zero still shows as a sliver
constexpr double kShortestScorerBar = 0.05;

// Works in two passes: the first collects and sorts the rows, the second sets the bar lengths,
// which need the highest count.
ScorersCard scorersCard(const ActionTally &tally, const QString &team, const QString &teamName,
                        const QList<int> &roster, quint32 color)
{
    ScorersCard card;
    card.title = QStringLiteral("Buteurs \u00B7 ") + teamName;
    card.color = color;

    for (const int number : roster) {
        const ActionCounts &c = tally.player(team, number);
        // Every row kept has at least one goal, so neither division below is by zero.
        if (c.goals < 1)
            continue;
        ScorerRow row;
        row.number = number;
        row.goals = c.goals;
        row.counterAttackGoals = c.counterAttackGoals;
        row.percent = efficiencyPercent(c.goals, c.shots());
        card.rows.append(row);
    }
    // Stable: equal counts keep roster order.
    std::stable_sort(card.rows.begin(), card.rows.end(),
                     [](const ScorerRow &a, const ScorerRow &b) { return a.goals > b.goals; });
    // Must come before first(), which needs a non-empty list.
    if (card.rows.isEmpty())
        return card;

    const int max = card.rows.first().goals;
    for (ScorerRow &row : card.rows) {
        // Bars are relative to the top scorer: with a maximum of 8, 2 goals fill 0.25, and if one
        // of them is a counter-attack goal each part takes 0.125. The floor matters for large
        // gaps: 1 goal against 25 would give 0.04 and is raised to 0.05.
        row.barFraction = std::clamp(double(row.goals) / double(max), kShortestScorerBar, 1.0);
        // The filled part split in the ratio of counter-attack goals to the other goals.
        row.counterAttackLength = row.barFraction * row.counterAttackGoals / row.goals;
        // Taken by subtraction, so the two parts add up to the bar even when the floor has raised
        // it.
        row.setAttackLength = row.barFraction - row.counterAttackLength;
        row.goalsText = QStringLiteral("%1 but").arg(row.goals) + (row.goals > 1 ? QStringLiteral("s") : QString());
        row.percentText = QStringLiteral("(%1%)").arg(row.percent);
        if (row.counterAttackGoals > 0) {
            row.counterAttackText = QStringLiteral("\u00B7 %1 CA").arg(row.counterAttackGoals);
            card.showsLegend = true;
        }
    }
    return card;
}

std::optional<QList<TimelinePeriod>> timelineOf(const ActionTally &tally, const MatchStatsInputs &inputs)
{
    // Labels follow the number of periods found; each stays with its own period even when
    // the periods before it are left out.
    const QStringList labels = periodLongLabels(tally.periodCount());
    // The walk below moves to the next list at each period break, so periodCount() has to be at
    // least the number of breaks plus one.
    QList<QList<qsizetype>> periods(tally.periodCount());
    int period = 0;
    for (qsizetype i = 0; i < tally.events().size(); ++i) {
        const ClassifiedAction &a = tally.action(i);
        if (a.kind == ActionKind::PeriodBreak)
            ++period;
        else if (a.onTimeline)
            periods[period].append(i);
    }

    QList<TimelinePeriod> blocks;
    for (qsizetype p = 0; p < periods.size(); ++p) {
        const QList<qsizetype> &kept = periods[p];
        if (kept.isEmpty())
            continue;
        TimelinePeriod block;
        block.label = labels[p].toUpper();
        // Both lanes share one scale: the latest match time of the period.
        for (const qsizetype i : kept)
            block.maxMs = std::max(block.maxMs, tally.events()[i].timestampMs());
        // Events of neither team get no dot. A lane may be empty while the period still has a
        // block because of the other team.
        const auto lane = [&](const QString &team, const QString &name, bool home) {
            TimelineLane l{name, teamColor(home), {}};
            for (const qsizetype i : kept) {
                const MatchEvent &e = tally.events()[i];
                // The dot keeps the event's index in the tally, which timelineDotEvents() uses to
                // find it again.
                if (e.team() == team)
                    l.dots.append(
                        {i, timelineDotColor(e.actionTitle()), double(e.timestampMs()) / double(block.maxMs)});
            }
            return l;
        };
        block.home = lane(kTeamHome, inputs.homeName, true);
        block.away = lane(kTeamAway, inputs.awayName, false);
        blocks.append(block);
    }
    if (blocks.isEmpty())
        return std::nullopt;
    return blocks;
}

} // namespace

EffGauge effGauge(const QString &teamName, int goals, int shots, quint32 color)
{
    EffGauge g;
    g.teamName = teamName;
    g.color = color;
    g.goals = goals;
    g.shots = shots;
    g.efficiency = efficiencyPercent(goals, shots);
    // Filled from the whole percentage rather than from goals / shots, so the gauge matches its
    // text: 7 out of 10 gives 70 and a fill of 0.7.
    g.fill = std::clamp(g.efficiency / 100.0, 0.0, 1.0);
    g.shotsText = QStringLiteral("%1/%2 tirs").arg(QString::number(goals), QString::number(shots));
    g.efficiencyText = QStringLiteral("%1% de r\u00e9ussite").arg(g.efficiency);
    return g;
}

CompareRow compareRow(const QString &label, int home, int away)
{
    const int max = std::max(home, away);
    // Fractions are relative to the larger side: 6 against 3 gives 1.0 and 0.5. When both are 0
    // there is nothing to divide by and both sides get the sliver.
    const auto fraction = [max](int value) {
        const double f = max > 0 ? double(value) / double(max) : 0.0;
        return f == 0.0 ? kThinCompareBar : f;
    };
    return {label, home, away, fraction(home), fraction(away)};
}

ScorersCard topScorers(const QList<MatchEvent> &events, const QString &team, const QString &teamName,
                       const QList<int> &roster, quint32 color)
{
    return scorersCard(ActionTally(events), team, teamName, roster, color);
}

quint32 timelineDotColor(const QString &title)
{
    // The match is by prefix, so a title with details added after the catalogue's text keeps its
    // colour. The first match wins: an entry whose title begins with another entry's title must
    // come earlier in the catalogue.
    for (const ActionMeta &a : actionCatalogue())
        if (title.startsWith(a.title))
            return a.color;
    return kMarkerColor;
}

double timelineDotLeft(double position, double trackWidth)
{
    // The dot's left edge moves over the track less one dot, so position 1 puts its right edge at
    // the end of the track. std::clamp needs an upper bound not below the lower one, hence the
    // floor at 0; on a track narrower than a dot the result is 0.
    const double room = std::max(0.0, trackWidth - kTimelineDotSize);
    return std::clamp(position * (trackWidth - kTimelineDotSize), 0.0, room);
}

std::optional<QList<TimelinePeriod>> buildTimeline(const MatchStatsInputs &inputs)
{
    return timelineOf(ActionTally(inputs.events), inputs);
}

VisualStats computeVisualStats(const MatchStatsInputs &in)
{
    VisualStats s;
    s.tally = std::make_shared<const ActionTally>(in.events);
    const ActionTally &tally = *s.tally;
    const ActionCounts &home = tally.team(kTeamHome);
    const ActionCounts &away = tally.team(kTeamAway);

    s.homeGauge = effGauge(in.homeName, home.goals, home.shots(), kHomeTeamColor);
    s.awayGauge = effGauge(in.awayName, away.goals, away.shots(), kAwayTeamColor);

    using K = ActionKind;
    // The kinds given to a row must be those its two numbers count, because comparisonEvents()
    // selects the row's events by them.
    const auto row = [&](const QString &label, int h, int a, QList<ActionKind> kinds) {
        CompareRow r = compareRow(label, h, a);
        r.kinds = std::move(kinds);
        return r;
    };
    s.comparison = {row(QStringLiteral("Buts"), home.goals, away.goals, {K::Goal}),
                    row(QStringLiteral("Tirs"), home.shots(), away.shots(), {K::Goal, K::MissedShot}),
                    row(QStringLiteral("Pertes de balle"), home.turnovers, away.turnovers, {K::Turnover}),
                    row(QStringLiteral("Interceptions"), home.interceptions, away.interceptions, {K::Interception}),
                    row(QStringLiteral("Arr\u00eats gardien"), home.saves, away.saves, {K::Save}),
                    row(QStringLiteral("Fautes"), home.fouls, away.fouls, {K::Foul})};

    s.homeScorers = scorersCard(tally, kTeamHome, in.homeName, in.homeRoster, kHomeTeamColor);
    s.awayScorers = scorersCard(tally, kTeamAway, in.awayName, in.awayRoster, kAwayTeamColor);

    // Uses the same tally as the figures, so the indices stored in the dots are valid for s.tally.
    s.timeline = timelineOf(tally, in);
    for (const ActionMeta &a : actionCatalogue())
        s.timelineLegend.append({a.label, a.color});
    return s;
}

namespace {

QList<MatchEvent> teamEvents(const VisualStats &stats, const QString &team, std::optional<int> player,
                             QList<ActionKind> kinds)
{
    EventQuery q;
    q.team = team;
    q.player = player;
    q.kinds = std::move(kinds);
    return selectedEvents(*stats.tally, {q});
}

} // namespace

QList<MatchEvent> comparisonEvents(const VisualStats &stats, int row, const QString &team)
{
    // `row` is a position in stats.comparison; one outside it gives an empty list.
    if (row < 0 || row >= stats.comparison.size())
        return {};
    return teamEvents(stats, team, std::nullopt, stats.comparison[row].kinds);
}

QList<MatchEvent> gaugeEvents(const VisualStats &stats, const QString &team)
{
    // The two kinds that make up the gauge's shots, as in the "Tirs" row of the comparison.
    return teamEvents(stats, team, std::nullopt, {ActionKind::Goal, ActionKind::MissedShot});
}

QList<MatchEvent> scorerEvents(const VisualStats &stats, const QString &team, int number)
{
    return teamEvents(stats, team, number, {ActionKind::Goal});
}

QList<MatchEvent> timelineDotEvents(const VisualStats &stats, const TimelineDot &dot)
{
    // The index belongs to the tally of the VisualStats the dot was built with; the same number in
    // another match's result would be a different event.
    if (dot.event < 0 || dot.event >= stats.tally->events().size())
        return {};
    return {stats.tally->events()[dot.event]};
}

} // namespace velorix
