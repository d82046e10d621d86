#include "core/stats/visual_stats.h"

#include "core/model/action_catalogue.h"
#include "core/model/event_display.h"
#include "core/model/periods.h"
#include "core/stats/percent.h"

#include <algorithm>

namespace velorix {

namespace {

// Every save, whatever its kind: the same head as the team counts use.
const QString kSavePrefix = QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat");
const QString kCounterAttackMark = QStringLiteral("\u00B7 Contre-attaque");

constexpr double kThinCompareBar = 0.02; // a zero still shows as a sliver
constexpr double kShortestScorerBar = 0.05;

int countWhere(const QList<MatchEvent> &events, const QString &team, int number, auto &&test)
{
    return int(std::count_if(events.begin(), events.end(), [&](const MatchEvent &e) {
        return e.team() == team && e.playerNumber() == number && test(e.actionTitle());
    }));
}

} // namespace

int count(const QList<MatchEvent> &events, const QString &team, const QString &prefix)
{
    return int(std::count_if(events.begin(), events.end(), [&](const MatchEvent &e) {
        return e.team() == team && e.actionTitle().startsWith(prefix);
    }));
}

int playerGoals(const QList<MatchEvent> &events, const QString &team, int number)
{
    return countWhere(events, team, number, [](const QString &t) { return t.startsWith(titles::kGoal); });
}

int playerShots(const QList<MatchEvent> &events, const QString &team, int number)
{
    return countWhere(events, team, number, [](const QString &t) {
        return t.startsWith(titles::kGoal) || t.startsWith(titles::kMissedShot);
    });
}

int caGoalsFor(const QList<MatchEvent> &events, const QString &team, int number)
{
    return countWhere(events, team, number,
                      [](const QString &t) { return t.startsWith(titles::kGoal) && t.contains(kCounterAttackMark); });
}

bool isReal(const MatchEvent &event)
{
    const QString &t = event.actionTitle();
    return !t.contains(QStringLiteral("MI-TEMPS")) && !t.contains(QStringLiteral("Temps Mort"));
}

EffGauge effGauge(const QString &teamName, int goals, int shots, quint32 color)
{
    EffGauge g;
    g.teamName = teamName;
    g.color = color;
    g.goals = goals;
    g.shots = shots;
    g.efficiency = efficiencyPercent(goals, shots);
    g.fill = std::clamp(g.efficiency / 100.0, 0.0, 1.0);
    g.shotsText = QStringLiteral("%1/%2 tirs").arg(QString::number(goals), QString::number(shots));
    g.efficiencyText = QStringLiteral("%1% de r\u00e9ussite").arg(g.efficiency);
    return g;
}

CompareRow compareRow(const QString &label, int home, int away)
{
    const int max = std::max(home, away);
    const auto fraction = [max](int value) {
        const double f = max > 0 ? double(value) / double(max) : 0.0;
        return f == 0.0 ? kThinCompareBar : f;
    };
    return {label, home, away, fraction(home), fraction(away)};
}

ScorersCard topScorers(const QList<MatchEvent> &events, const QString &team, const QString &teamName,
                       const QList<int> &roster, quint32 color)
{
    ScorersCard card;
    card.title = QStringLiteral("Buteurs \u00B7 ") + teamName;
    card.color = color;

    for (const int number : roster) {
        const int goals = playerGoals(events, team, number);
        if (goals < 1)
            continue;
        ScorerRow row;
        row.number = number;
        row.goals = goals;
        row.counterAttackGoals = caGoalsFor(events, team, number);
        row.percent = efficiencyPercent(goals, playerShots(events, team, number));
        card.rows.append(row);
    }
    // Stable: equal counts keep roster order.
    std::stable_sort(card.rows.begin(), card.rows.end(),
                     [](const ScorerRow &a, const ScorerRow &b) { return a.goals > b.goals; });
    if (card.rows.isEmpty())
        return card;

    const int max = card.rows.first().goals;
    for (ScorerRow &row : card.rows) {
        row.barFraction = std::clamp(double(row.goals) / double(max), kShortestScorerBar, 1.0);
        // The filled part split in the ratio of counter-attack goals to the other goals.
        row.counterAttackLength = row.barFraction * row.counterAttackGoals / row.goals;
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

quint32 timelineDotColor(const QString &title)
{
    for (const ActionMeta &a : actionCatalogue())
        if (title.startsWith(a.title))
            return a.color;
    return kMarkerColor;
}

double timelineDotLeft(double position, double trackWidth)
{
    const double room = std::max(0.0, trackWidth - kTimelineDotSize);
    return std::clamp(position * (trackWidth - kTimelineDotSize), 0.0, room);
}

std::optional<QList<TimelinePeriod>> buildTimeline(const MatchStatsInputs &inputs)
{
    const QList<QList<MatchEvent>> periods = splitIntoPeriods(inputs.events);
    // Labels follow the number of periods found; each stays with its own period even when
    // the periods before it are left out.
    const QStringList labels = periodLongLabels(int(periods.size()));

    QList<TimelinePeriod> blocks;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        QList<MatchEvent> kept;
        for (const MatchEvent &e : periods[i])
            if (isReal(e))
                kept.append(e);
        if (kept.isEmpty())
            continue;

        TimelinePeriod block;
        block.label = labels[i].toUpper();
        // Both lanes share one scale: the latest match time of the period.
        for (const MatchEvent &e : kept)
            block.maxMs = std::max(block.maxMs, e.timestampMs());
        const auto lane = [&](const QString &team, const QString &name, bool home) {
            TimelineLane l{name, teamColor(home), {}};
            for (const MatchEvent &e : kept)
                if (e.team() == team)
                    l.dots.append({timelineDotColor(e.actionTitle()), double(e.timestampMs()) / double(block.maxMs)});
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

VisualStats computeVisualStats(const MatchStatsInputs &in)
{
    const QList<MatchEvent> &ev = in.events;
    const auto countOf = [&ev](const QString &team, const QString &prefix) { return count(ev, team, prefix); };
    const int homeGoals = countOf(kTeamHome, titles::kGoal);
    const int awayGoals = countOf(kTeamAway, titles::kGoal);
    const int homeShots = homeGoals + countOf(kTeamHome, titles::kMissedShot);
    const int awayShots = awayGoals + countOf(kTeamAway, titles::kMissedShot);

    VisualStats s;
    s.homeGauge = effGauge(in.homeName, homeGoals, homeShots, kHomeTeamColor);
    s.awayGauge = effGauge(in.awayName, awayGoals, awayShots, kAwayTeamColor);

    s.comparison = {compareRow(QStringLiteral("Buts"), homeGoals, awayGoals),
                    compareRow(QStringLiteral("Tirs"), homeShots, awayShots)};
    const std::pair<QString, QString> counted[] = {
        {QStringLiteral("Pertes de balle"), titles::kTurnover},
        {QStringLiteral("Interceptions"), titles::kInterception},
        {QStringLiteral("Arr\u00eats gardien"), kSavePrefix},
        {QStringLiteral("Fautes"), titles::kFoul},
    };
    for (const auto &[label, prefix] : counted)
        s.comparison.append(compareRow(label, countOf(kTeamHome, prefix), countOf(kTeamAway, prefix)));

    s.homeScorers = topScorers(ev, kTeamHome, in.homeName, in.homeRoster, kHomeTeamColor);
    s.awayScorers = topScorers(ev, kTeamAway, in.awayName, in.awayRoster, kAwayTeamColor);

    s.timeline = buildTimeline(in);
    for (const ActionMeta &a : actionCatalogue())
        s.timelineLegend.append({a.label, a.color});
    return s;
}

} // namespace velorix
