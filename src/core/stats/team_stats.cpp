#include "core/stats/team_stats.h"

#include "core/court/court.h"
#include "core/model/action_catalogue.h"
#include "core/model/periods.h"
#include "core/stats/percent.h"

#include <algorithm>

namespace velorix {

namespace {

QString opponentOf(const QString &team)
{
    return team == kTeamHome ? kTeamAway : kTeamHome;
}

// "s" for two or more.
QString plural(int count)
{
    return count >= 2 ? QStringLiteral("s") : QString();
}

// Counts kept in the order their keys were first seen; the first highest count wins.
class FirstSeenTally {
public:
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

TeamCounts _teamCounts(const QString &team, const QList<MatchEvent> &events,
                       const QList<CustomActionMeta> &customActions)
{
    int goals = 0, missed = 0, turnovers = 0, saves = 0, interceptions = 0, fouls = 0;
    QList<int> custom(customActions.size(), 0);
    for (const MatchEvent &e : events) {
        if (e.team() != team)
            continue;
        const QString &title = e.actionTitle();
        goals += isGoal(title);
        missed += isMissedShot(title);
        turnovers += isTurnover(title);
        saves += isSave(title);
        interceptions += isInterception(title);
        fouls += isFoul(title);
        for (int i = 0; i < customActions.size(); ++i)
            custom[i] += isCustomAction(title, customActions[i]);
    }
    TeamCounts counts;
    counts.set(QStringLiteral("buts"), goals);
    counts.set(QStringLiteral("tirs"), goals + missed);
    counts.set(QStringLiteral("pertes"), turnovers);
    counts.set(QStringLiteral("arrets"), saves);
    counts.set(QStringLiteral("interceptions"), interceptions);
    counts.set(QStringLiteral("fautes"), fouls);
    for (int i = 0; i < customActions.size(); ++i)
        counts.set(customActions[i].id, custom[i]);
    return counts;
}

QStringList statsPeriodLabels(int periodsFound, int periodsCount)
{
    return periodShortLabels(periodsFound, periodsCount > 2);
}

GoalkeeperFigures goalkeeperFigures(const QString &team, int goalkeeper, const QList<MatchEvent> &events)
{
    GoalkeeperFigures f;
    f.number = goalkeeper;
    const QString opponent = opponentOf(team);
    FirstSeenTally zones;
    for (const MatchEvent &e : events) {
        const QString &title = e.actionTitle();
        if (e.team() == team && e.playerNumber() == goalkeeper && isGoalkeeperSave(title)) {
            ++f.saves;
        } else if (e.team() == opponent && isGoal(title) && concededByGoalie(title, goalkeeper)) {
            ++f.conceded;
            if (const auto zone = _extractCageZone(title))
                zones.add(*zone);
        }
    }
    if (f.saves + f.conceded > 0)
        f.percentage = efficiencyPercent(f.saves, f.saves + f.conceded);
    for (const auto &z : zones.entries()) {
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
    return QStringLiteral("Arr\u00eats : %1 / %2 (%3%)").arg(saves).arg(saves + conceded).arg(*percentage);
}

QString GoalkeeperFigures::concededLine() const
{
    if (!zone)
        return QStringLiteral("Buts encaiss\u00e9s : %1").arg(conceded);
    return QStringLiteral("Buts encaiss\u00e9s : %1 \u00b7 Zone \u00e0 travailler : %2 (%3)")
        .arg(conceded)
        .arg(*zone)
        .arg(zoneCount);
}

PlayerFigures playerFigures(const QString &team, int number, const QList<MatchEvent> &events)
{
    PlayerFigures f;
    f.number = number;
    for (const MatchEvent &e : events) {
        if (e.team() != team || e.playerNumber() != number)
            continue;
        const QString &title = e.actionTitle();
        f.goals += isGoal(title);
        f.shots += isGoal(title) || isMissedShot(title);
        f.turnovers += isTurnover(title);
        f.saves += isSave(title);
    }
    f.efficiency = efficiencyPercent(f.goals, f.shots);
    return f;
}

QString PlayerFigures::goalsLine() const
{
    return QStringLiteral("Buts : %1 / %2 (%3%)").arg(goals).arg(shots).arg(efficiency);
}

QString PlayerFigures::detailLine() const
{
    return QStringLiteral("Pertes de balle: %1 | Arr\u00eats: %2").arg(turnovers).arg(saves);
}

namespace {

// "La période la plus efficace…", or nothing with fewer than two periods that have shots or
// when they all score alike. Ties go to the earlier period, for the best as for the worst.
QString bestPeriodSentence(const QString &team, const QList<MatchEvent> &events)
{
    const QList<QList<MatchEvent>> periods = splitIntoPeriods(events);
    if (periods.size() < 2)
        return {};
    int best = -1, worst = -1, withValue = 0;
    QList<double> value(periods.size(), 0.0);
    for (int k = 0; k < periods.size(); ++k) {
        const TeamCounts c = _teamCounts(team, periods[k]);
        const int shots = c.value(QStringLiteral("tirs"));
        if (shots == 0)
            continue;
        value[k] = double(c.value(QStringLiteral("buts"))) / double(shots) * 100.0;
        ++withValue;
        if (best < 0 || value[k] > value[best])
            best = k;
        if (worst < 0 || value[k] < value[worst])
            worst = k;
    }
    if (withValue < 2 || best == worst)
        return {};
    const QStringList labels = periodLongLabels(int(periods.size()));
    return QStringLiteral("La p\u00e9riode la plus efficace a \u00e9t\u00e9 \u00ab %1 \u00bb (%2% contre %3% pour "
                          "\u00ab %4 \u00bb).")
        .arg(labels[best])
        .arg(roundHalfAwayFromZero(value[best]))
        .arg(roundHalfAwayFromZero(value[worst]))
        .arg(labels[worst]);
}

// The roster player with the best goals-per-shot ratio among those with two shots or more;
// the earlier in the roster on a tie.
QString highlightedPlayerSentence(const QString &team, const QList<int> &roster, const QList<MatchEvent> &events)
{
    std::optional<PlayerFigures> candidate;
    for (const int number : roster) {
        const PlayerFigures f = playerFigures(team, number, events);
        if (f.shots < 2)
            continue;
        // goals / shots > best goals / best shots, without rounding.
        if (!candidate || qint64(f.goals) * candidate->shots > qint64(candidate->goals) * f.shots)
            candidate = f;
    }
    if (!candidate)
        return {};
    return QStringLiteral("Le joueur #%1 s'est illustr\u00e9 avec %2 but%3 sur %4 tirs (%5%).")
        .arg(candidate->number)
        .arg(candidate->goals)
        .arg(plural(candidate->goals))
        .arg(candidate->shots)
        .arg(efficiencyPercent(candidate->goals, candidate->shots));
}

// The zone with the lowest ratio among those with two positioned shots or more, zones taken
// in the order of their first shot; the earlier wins a tie.
QString zoneToWorkOnSentence(const QString &team, const QList<MatchEvent> &events)
{
    FirstSeenTally zones;
    for (const MatchEvent &e : events) {
        const QString &title = e.actionTitle();
        if (e.team() != team || !(isGoal(title) || isMissedShot(title)) || !e.shotX() || !e.shotY())
            continue;
        const double x = (*e.shotX() - 0.5) * 20.0;
        const double y = *e.shotY() * 20.0 / 1.55;
        zones.add(zoneFromMeters(x, y), isGoal(title) ? 1 : 0);
    }
    const FirstSeenTally::Entry *kept = nullptr;
    double bound = 1.1;
    for (const auto &z : zones.entries()) {
        if (z.count < 2)
            continue;
        const double ratio = double(z.goals) / double(z.count);
        if (ratio < bound) {
            bound = ratio;
            kept = &z;
        }
    }
    if (!kept)
        return {};
    return QStringLiteral("Point \u00e0 travailler : %1, seulement %2% d'efficacit\u00e9 sur %3 tirs.")
        .arg(kept->key)
        .arg(roundHalfAwayFromZero(bound * 100.0))
        .arg(kept->count);
}

QString disciplineSentence(const TeamCounts &counts)
{
    const int losses = counts.value(QStringLiteral("pertes"));
    const int fouls = counts.value(QStringLiteral("fautes"));
    QStringList parts;
    if (losses > 0)
        parts << QStringLiteral("%1 perte%2 de balle").arg(losses).arg(plural(losses));
    if (fouls > 0)
        parts << QStringLiteral("%1 faute%2").arg(fouls).arg(plural(fouls));
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral(" et ")) + QStringLiteral(" \u00e0 noter c\u00f4t\u00e9 discipline.");
}

} // namespace

QString _generateTeamReport(const QString &team, const QString &name, const QList<int> &roster,
                            const QList<MatchEvent> &events)
{
    const TeamCounts counts = _teamCounts(team, events);
    const int goals = counts.value(QStringLiteral("buts"));
    const int shots = counts.value(QStringLiteral("tirs"));
    if (shots == 0)
        return QStringLiteral("%1 n'a pas encore tent\u00e9 de tir sur ce match.").arg(name);
    QStringList sentences;
    sentences << QStringLiteral("%1 a inscrit %2 but%3 sur %4 tir%5 (%6% d'efficacit\u00e9).")
                     .arg(name)
                     .arg(goals)
                     .arg(plural(goals))
                     .arg(shots)
                     .arg(plural(shots))
                     .arg(efficiencyPercent(goals, shots));
    for (const QString &s : {bestPeriodSentence(team, events), highlightedPlayerSentence(team, roster, events),
                             zoneToWorkOnSentence(team, events), disciplineSentence(counts)}) {
        if (!s.isEmpty())
            sentences << s;
    }
    return sentences.join(QLatin1Char(' '));
}

TeamStats computeTeamStats(const TeamStatsInputs &in)
{
    TeamStats s;
    s.team = in.home ? kTeamHome : kTeamAway;
    s.name = in.name;
    const QList<QList<MatchEvent>> periods = splitIntoPeriods(in.events);
    s.periodLabels = statsPeriodLabels(int(periods.size()), in.periodsCount);
    for (const QList<MatchEvent> &period : periods) {
        s.periodCounts << _teamCounts(s.team, period, in.customActions);
        s.periodEfficiency << efficiencyPercent(s.periodCounts.last().value(QStringLiteral("buts")),
                                                s.periodCounts.last().value(QStringLiteral("tirs")));
    }
    s.total = _teamCounts(s.team, in.events, in.customActions);
    s.efficiency = efficiencyPercent(s.total.value(QStringLiteral("buts")), s.total.value(QStringLiteral("tirs")));
    for (const CustomActionMeta &action : in.customActions) {
        const int total = s.total.value(action.id);
        if (total <= 0)
            continue;
        TeamStats::CustomRow row{action.label, {}, total};
        for (const TeamCounts &c : s.periodCounts)
            row.perPeriod << c.value(action.id);
        s.customRows << row;
    }
    if (periods.size() < 2) {
        s.note =
            in.periodsCount > 2
                ? QStringLiteral("(Aucun tiers-temps d\u00e9clar\u00e9 pour l'instant : tout est compt\u00e9 en TT1)")
                : QStringLiteral("(Mi-temps pas encore d\u00e9clar\u00e9e : tout est compt\u00e9 en MT1)");
    }
    QList<int> goalkeepers = in.goalkeepers;
    std::sort(goalkeepers.begin(), goalkeepers.end());
    goalkeepers.erase(std::unique(goalkeepers.begin(), goalkeepers.end()), goalkeepers.end());
    for (const int g : goalkeepers)
        s.goalkeepers << goalkeeperFigures(s.team, g, in.events);
    for (const int n : in.roster)
        s.players << playerFigures(s.team, n, in.events);
    s.report = _generateTeamReport(s.team, in.name, in.roster, in.events);
    return s;
}

} // namespace velorix
