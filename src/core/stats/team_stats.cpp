// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/team_stats.h"

#include "core/court/court.h"
#include "core/model/periods.h"
#include "core/stats/percent.h"
#include "core/stats/stat_selection.h"

#include <algorithm>

namespace velorix {

namespace {

// "s" for two or more.
QString plural(int count)
{
    // French keeps the singular for zero: "0 but", "1 but", "2 buts".
    return count >= 2 ? QStringLiteral("s") : QString();
}

// Counts kept in the order their keys were first seen; the first highest count wins.
class FirstSeenTally {
public:
    // Each call counts once, whatever `goals` is; goals add up apart. add("A", 1), add("B"),
    // add("A") leave A with count 2 and 1 goal, then B with count 1 and none. The linear search
    // keeps the order of first appearance, on which the tie rules of the callers rest.
    void add(const QString &key, int goals = 0)
    {
        for (Entry &e : m_entries) {
            if (e.key == key) {
                ++e.count;
                e.goals += goals;
                return;
            }
        }
        m_entries.append({key, 1, goals});
    }
    struct Entry {
        QString key;
        int count = 0;
        int goals = 0;
    };
    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};

} // namespace

// Replaces the count in place, so a key keeps the position of its first set(). That order is part
// of the value: operator== compares the entries in sequence.
void TeamCounts::set(const QString &key, int count)
{
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            entry.second = count;
            return;
        }
    }
    m_entries.append({key, count});
}

int TeamCounts::value(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return 0;
}

// The order of these calls is the order of entries(). Custom counts are read by position and
// stored by id, so `customActions` must be the list, in the same order, that the counts were made
// with.
TeamCounts teamCounts(const ActionCounts &c, const QList<CustomActionMeta> &customActions)
{
    TeamCounts out;
    out.set(QStringLiteral("buts"), c.goals);
    out.set(QStringLiteral("tirs"), c.shots());
    out.set(QStringLiteral("pertes"), c.turnovers);
    out.set(QStringLiteral("arrets"), c.saves);
    out.set(QStringLiteral("interceptions"), c.interceptions);
    out.set(QStringLiteral("fautes"), c.fouls);
    for (qsizetype i = 0; i < customActions.size(); ++i)
        out.set(customActions[i].id, c.custom.value(i));
    return out;
}

TeamCounts teamCounts(const QString &team, const QList<MatchEvent> &events,
                      const QList<CustomActionMeta> &customActions)
{
    // The tally is a temporary that lives until the end of this full expression, long enough for
    // the counts to be copied into the result. To get several figures from one match, share a
    // tally as computeTeamStats() does.
    return teamCounts(ActionTally(events, customActions).team(team), customActions);
}

QStringList statsPeriodLabels(int periodsFound, int periodsCount)
{
    return periodShortLabels(periodsFound, periodsCount > 2);
}

GoalkeeperFigures goalkeeperFigures(const QString &team, int goalkeeper, const QList<MatchEvent> &events)
{
    // Saves and goal marks do not depend on custom actions here, so the tally is built without
    // them.
    return goalkeeperFigures(ActionTally(events), team, goalkeeper);
}

GoalkeeperFigures goalkeeperFigures(const ActionTally &tally, const QString &team, int goalkeeper)
{
    GoalkeeperFigures f;
    f.number = goalkeeper;
    const QString opponent = opponentOf(team);
    FirstSeenTally zones;
    const QList<MatchEvent> &events = tally.events();
    for (qsizetype i = 0; i < events.size(); ++i) {
        const MatchEvent &e = events[i];
        const ClassifiedAction &a = tally.action(i);
        // A save belongs to the goalkeeper's own team and a conceded goal to the opponent, so an
        // event enters one branch at most. goalkeeperQuery() states the same two conditions for
        // the playlist: change both together, or the card and its actions no longer agree.
        if (e.team() == team && e.playerNumber() == goalkeeper && a.goalkeeperSave) {
            ++f.saves;
        } else if (e.team() == opponent && a.kind == ActionKind::Goal && a.goalkeeper == goalkeeper) {
            ++f.conceded;
            // A goal without a goal zone still counts as conceded, so the zone counts may add up
            // to less than `conceded`.
            if (a.cageZone)
                zones.add(*a.cageZone);
        }
    }
    // 8 saves and 12 goals conceded give 8 out of 20, 40%. With neither, the percentage stays
    // unset and savesLine() uses its text without a ratio.
    if (f.saves + f.conceded > 0)
        f.percentage = efficiencyPercent(f.saves, f.saves + f.conceded);
    for (const auto &z : zones.entries()) {
        // Strictly greater, so the earlier zone keeps its place on a tie: counts of 2, 3 and 3
        // pick the second zone. As zoneCount starts at 0, a single recorded zone is enough to set
        // one.
        if (z.count > f.zoneCount) {
            f.zone = z.key;
            f.zoneCount = z.count;
        }
    }
    return f;
}

QString GoalkeeperFigures::savesLine() const
{
    if (!percentage)
        return QStringLiteral("Arr\u00eats : %1 (aucun but encaiss\u00e9 attribu\u00e9)").arg(saves);
    // The arg() overload with several strings fills the placeholders in one pass, so a "%" inside
    // an inserted text is not taken for another placeholder.
    return QStringLiteral("Arr\u00eats : %1 / %2 (%3%)")
        .arg(QString::number(saves), QString::number(saves + conceded), QString::number(*percentage));
}

QString GoalkeeperFigures::concededLine() const
{
    if (!zone)
        return QStringLiteral("Buts encaiss\u00e9s : %1").arg(conceded);
    return QStringLiteral("Buts encaiss\u00e9s : %1 \u00b7 Zone \u00e0 travailler : %2 (%3)")
        .arg(QString::number(conceded), *zone, QString::number(zoneCount));
}

PlayerFigures playerFigures(const QString &team, int number, const QList<MatchEvent> &events)
{
    return playerFigures(ActionTally(events), team, number);
}

PlayerFigures playerFigures(const ActionTally &tally, const QString &team, int number)
{
    const ActionCounts &c = tally.player(team, number);
    PlayerFigures f;
    f.number = number;
    f.goals = c.goals;
    f.shots = c.shots();
    f.turnovers = c.turnovers;
    f.saves = c.saves;
    // Roster players without a shot come through here too, so efficiencyPercent() has to accept a
    // total of 0.
    f.efficiency = efficiencyPercent(f.goals, f.shots);
    return f;
}

QString PlayerFigures::goalsLine() const
{
    return QStringLiteral("Buts : %1 / %2 (%3%)")
        .arg(QString::number(goals), QString::number(shots), QString::number(efficiency));
}

QString PlayerFigures::detailLine() const
{
    return QStringLiteral("Pertes de balle: %1 | Arr\u00eats: %2")
        .arg(QString::number(turnovers), QString::number(saves));
}

namespace {

// "La période la plus efficace…", or nothing with fewer than two periods that have shots or
// when they all score alike. Ties go to the earlier period, for the best as for the worst.
QString bestPeriodSentence(const ActionTally &tally, const QString &team)
{
    // One pass keeps the indices of the best and worst periods, comparing ratios by
    // cross-multiplication. With 3/6, 4/6 and 2/5, the second becomes best (4 x 6 = 24 > 3 x 6 =
    // 18), then the third becomes worst (3 x 5 = 15 > 2 x 6 = 12).
    const QList<ActionCounts> periods = tally.periods(team);
    if (periods.size() < 2)
        return {};
    int best = -1, worst = -1, withValue = 0;
    QList<int> goals(periods.size(), 0), shots(periods.size(), 0);
    // goals[a] / shots[a] against goals[b] / shots[b], without rounding.
    const auto above = [&](int a, int b) { return qint64(goals[a]) * shots[b] > qint64(goals[b]) * shots[a]; };
    for (int k = 0; k < periods.size(); ++k) {
        shots[k] = periods[k].shots();
        // A period without shots must stay out: with 0 goals and 0 shots both products are 0, so
        // it would tie with every other period, and it would also be counted in withValue.
        if (shots[k] == 0)
            continue;
        goals[k] = periods[k].goals;
        ++withValue;
        if (best < 0 || above(k, best))
            best = k;
        if (worst < 0 || above(worst, k))
            worst = k;
    }
    // Both comparisons are strict, so when all the ratios are equal best and worst stay on the
    // first period with a shot.
    if (withValue < 2 || best == worst)
        return {};
    // Labels are made for all the periods, those without shots included, so that best and worst
    // index them directly.
    const QStringList labels = periodLongLabels(int(periods.size()));
    return QStringLiteral("La p\u00e9riode la plus efficace a \u00e9t\u00e9 \u00ab %1 \u00bb (%2% contre %3% pour "
                          "\u00ab %4 \u00bb).")
        .arg(labels[best], QString::number(efficiencyPercent(goals[best], shots[best])),
             QString::number(efficiencyPercent(goals[worst], shots[worst])), labels[worst]);
}

// The roster player with the best goals-per-shot ratio among those with two shots or more;
// the earlier in the roster on a tie.
QString highlightedPlayerSentence(const ActionTally &tally, const QString &team, const QList<int> &roster)
{
    // With 2/3 for the first player and 4/6 for the next, 4 x 3 = 12 is not above 2 x 6 = 12: the
    // first stays.
    std::optional<PlayerFigures> candidate;
    for (const int number : roster) {
        const PlayerFigures f = playerFigures(tally, team, number);
        // Without this floor a single successful shot, 1/1, could not be beaten. It also lets the
        // sentence below write "tirs" in the plural without a test.
        if (f.shots < 2)
            continue;
        // goals / shots > best goals / best shots, without rounding.
        if (!candidate || qint64(f.goals) * candidate->shots > qint64(candidate->goals) * f.shots)
            candidate = f;
    }
    if (!candidate)
        return {};
    return QStringLiteral("Le joueur #%1 s'est illustr\u00e9 avec %2 but%3 sur %4 tirs (%5%).")
        .arg(QString::number(candidate->number), QString::number(candidate->goals), plural(candidate->goals),
             QString::number(candidate->shots), QString::number(efficiencyPercent(candidate->goals, candidate->shots)));
}

// The zone with the lowest ratio among those with two positioned shots or more, zones taken
// in the order of their first shot; the earlier wins a tie.
QString zoneToWorkOnSentence(const ActionTally &tally, const QString &team)
{
    FirstSeenTally zones;
    const QList<MatchEvent> &events = tally.events();
    for (qsizetype i = 0; i < events.size(); ++i) {
        const MatchEvent &e = events[i];
        const ClassifiedAction &a = tally.action(i);
        // The two position tests must come before the dereferences below. Shots without a position
        // are left out here although they count in the team's total.
        if (e.team() != team || !a.isShot() || !e.shotX() || !e.shotY())
            continue;
        const QPointF m = metresFromStored(*e.shotX(), *e.shotY());
        // The count is the number of shots and `goals` the number scored, which gives each zone
        // its ratio.
        zones.add(zoneFromMeters(m.x(), m.y()), a.kind == ActionKind::Goal ? 1 : 0);
    }
    // Points into the list held by `zones`: nothing may be added to it from here on. For 2/4 then
    // 1/3, 1 x 4 = 4 is below 2 x 3 = 6, so the second zone is kept.
    const FirstSeenTally::Entry *kept = nullptr;
    for (const auto &z : zones.entries()) {
        if (z.count < 2)
            continue;
        // goals / count < kept goals / kept count, without rounding.
        if (!kept || qint64(z.goals) * kept->count < qint64(kept->goals) * z.count)
            kept = &z;
    }
    if (!kept)
        return {};
    return QStringLiteral("Point \u00e0 travailler : %1, seulement %2% d'efficacit\u00e9 sur %3 tirs.")
        .arg(kept->key, QString::number(efficiencyPercent(kept->goals, kept->count)), QString::number(kept->count));
}

// Each part appears only when its count is positive, and " et " only between two: 3 turnovers and
// 1 foul give "3 pertes de balle et 1 faute à noter côté discipline."
QString disciplineSentence(const ActionCounts &counts)
{
    const int losses = counts.turnovers;
    const int fouls = counts.fouls;
    QStringList parts;
    if (losses > 0)
        parts << QStringLiteral("%1 perte%2 de balle").arg(QString::number(losses), plural(losses));
    if (fouls > 0)
        parts << QStringLiteral("%1 faute%2").arg(QString::number(fouls), plural(fouls));
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral(" et ")) + QStringLiteral(" \u00e0 noter c\u00f4t\u00e9 discipline.");
}

} // namespace

QString generateTeamReport(const QString &team, const QString &name, const QList<int> &roster,
                           const QList<MatchEvent> &events)
{
    return generateTeamReport(ActionTally(events), team, name, roster);
}

QString generateTeamReport(const ActionTally &tally, const QString &team, const QString &name, const QList<int> &roster)
{
    const ActionCounts &counts = tally.team(team);
    const int goals = counts.goals;
    const int shots = counts.shots();
    // Ends the report here, so the sentences below can rely on at least one shot; turnovers and
    // fouls are not mentioned either in that case.
    if (shots == 0)
        return QStringLiteral("%1 n'a pas encore tent\u00e9 de tir sur ce match.").arg(name);
    QStringList sentences;
    sentences << QStringLiteral("%1 a inscrit %2 but%3 sur %4 tir%5 (%6% d'efficacit\u00e9).")
                     .arg(name, QString::number(goals), plural(goals), QString::number(shots), plural(shots),
                          QString::number(efficiencyPercent(goals, shots)));
    // The order of this list is the order of the paragraph. A sentence with too little data comes
    // back empty and is dropped, so the join leaves no double space.
    for (const QString &s : {bestPeriodSentence(tally, team), highlightedPlayerSentence(tally, team, roster),
                             zoneToWorkOnSentence(tally, team), disciplineSentence(counts)}) {
        if (!s.isEmpty())
            sentences << s;
    }
    return sentences.join(QLatin1Char(' '));
}

// Every figure comes from one tally, so they agree with each other. The steps build on one
// another: the period counts come before the labels and efficiencies, and the total before the
// custom rows.
TeamStats computeTeamStats(const TeamStatsInputs &in)
{
    TeamStats s;
    s.team = in.home ? kTeamHome : kTeamAway;
    s.name = in.name;
    // Shared ownership keeps the tally alive with the result and its copies, for bilanEvents() and
    // the other lookups made later.
    s.tally = std::make_shared<const ActionTally>(in.events, in.customActions);
    // Kept beside the tally because bilanQuery() turns an id into a position in this list.
    s.customActions = in.customActions;
    const ActionTally &tally = *s.tally;
    for (const ActionCounts &c : tally.periods(s.team))
        s.periodCounts << teamCounts(c, in.customActions);
    s.periodLabels = statsPeriodLabels(int(s.periodCounts.size()), in.periodsCount);
    for (const TeamCounts &c : s.periodCounts)
        s.periodEfficiency << efficiencyPercent(c.value(QStringLiteral("buts")), c.value(QStringLiteral("tirs")));
    s.total = teamCounts(tally.team(s.team), in.customActions);
    s.efficiency = efficiencyPercent(s.total.value(QStringLiteral("buts")), s.total.value(QStringLiteral("tirs")));
    for (const CustomActionMeta &action : in.customActions) {
        const int total = s.total.value(action.id);
        if (total <= 0)
            continue;
        TeamStats::CustomRow row{action.id, action.label, {}, total};
        // One value per period, zeros included, so the row lines up with periodLabels.
        for (const TeamCounts &c : s.periodCounts)
            row.perPeriod << c.value(action.id);
        s.customRows << row;
    }
    if (s.periodCounts.size() < 2) {
        s.note =
            in.periodsCount > 2
                ? QStringLiteral("(Aucun tiers-temps d\u00e9clar\u00e9 pour l'instant : tout est compt\u00e9 en TT1)")
                : QStringLiteral("(Mi-temps pas encore d\u00e9clar\u00e9e : tout est compt\u00e9 en MT1)");
    }
    // std::unique removes only neighbouring duplicates, so the sort must come first: 16, 1, 16
    // becomes 1, 16. Working on a copy leaves the inputs as they were.
    QList<int> goalkeepers = in.goalkeepers;
    std::sort(goalkeepers.begin(), goalkeepers.end());
    goalkeepers.erase(std::unique(goalkeepers.begin(), goalkeepers.end()), goalkeepers.end());
    for (const int g : goalkeepers)
        s.goalkeepers << goalkeeperFigures(tally, s.team, g);
    for (const int n : in.roster)
        s.players << playerFigures(tally, s.team, n);
    s.report = generateTeamReport(tally, s.team, in.name, in.roster);
    return s;
}

// A default-constructed TeamStats has no tally and gives an empty list, here and in the two
// functions below.
QList<MatchEvent> bilanEvents(const TeamStats &stats, const QString &key, std::optional<int> period)
{
    return stats.tally ? selectedEvents(*stats.tally, bilanQuery(stats.team, key, period, stats.customActions))
                       : QList<MatchEvent>();
}

QList<MatchEvent> goalkeeperEvents(const TeamStats &stats, int goalkeeper)
{
    return stats.tally ? selectedEvents(*stats.tally, goalkeeperQuery(stats.team, goalkeeper)) : QList<MatchEvent>();
}

QList<MatchEvent> playerEvents(const TeamStats &stats, int number)
{
    return stats.tally ? selectedEvents(*stats.tally, playerQuery(stats.team, number)) : QList<MatchEvent>();
}

} // namespace velorix
