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

namespace {

// Running counts of one team's events under the team-count keys.
class CountTally {
public:
    CountTally(const QString &team, const QList<CustomActionMeta> &customActions)
        : m_team(team), m_customActions(customActions), m_custom(customActions.size(), 0)
    {
    }

    void add(const MatchEvent &e)
    {
        if (e.team() != m_team)
            return;
        const QString &title = e.actionTitle();
        m_goals += isGoal(title);
        m_missed += isMissedShot(title);
        m_turnovers += isTurnover(title);
        m_saves += isSave(title);
        m_interceptions += isInterception(title);
        m_fouls += isFoul(title);
        for (int i = 0; i < m_customActions.size(); ++i)
            m_custom[i] += isCustomAction(title, m_customActions[i]);
    }

    void reset()
    {
        m_goals = m_missed = m_turnovers = m_saves = m_interceptions = m_fouls = 0;
        m_custom.fill(0);
    }

    TeamCounts counts() const
    {
        TeamCounts c;
        c.set(QStringLiteral("buts"), m_goals);
        c.set(QStringLiteral("tirs"), m_goals + m_missed);
        c.set(QStringLiteral("pertes"), m_turnovers);
        c.set(QStringLiteral("arrets"), m_saves);
        c.set(QStringLiteral("interceptions"), m_interceptions);
        c.set(QStringLiteral("fautes"), m_fouls);
        for (int i = 0; i < m_customActions.size(); ++i)
            c.set(m_customActions[i].id, m_custom[i]);
        return c;
    }

private:
    const QString &m_team;
    const QList<CustomActionMeta> &m_customActions;
    int m_goals = 0, m_missed = 0, m_turnovers = 0, m_saves = 0, m_interceptions = 0, m_fouls = 0;
    QList<int> m_custom;
};

// The team counts of each period, periods split at the break markers as splitIntoPeriods
// splits them, without copying the events into period lists.
QList<TeamCounts> countsPerPeriod(const QString &team, const QList<MatchEvent> &events,
                                  const QList<CustomActionMeta> &customActions = {})
{
    QList<TeamCounts> periods;
    CountTally tally(team, customActions);
    for (const MatchEvent &e : events) {
        if (isPeriodBreakMarker(e.actionTitle())) {
            periods << tally.counts();
            tally.reset();
        } else {
            tally.add(e);
        }
    }
    periods << tally.counts();
    return periods;
}

} // namespace

TeamCounts teamCounts(const QString &team, const QList<MatchEvent> &events,
                      const QList<CustomActionMeta> &customActions)
{
    CountTally tally(team, customActions);
    for (const MatchEvent &e : events)
        tally.add(e);
    return tally.counts();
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
            if (const auto zone = extractCageZone(title))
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
QString bestPeriodSentence(const QString &team, const QList<MatchEvent> &events)
{
    const QList<TeamCounts> periods = countsPerPeriod(team, events);
    if (periods.size() < 2)
        return {};
    int best = -1, worst = -1, withValue = 0;
    QList<int> goals(periods.size(), 0), shots(periods.size(), 0);
    // goals[a] / shots[a] against goals[b] / shots[b], without rounding.
    const auto above = [&](int a, int b) { return qint64(goals[a]) * shots[b] > qint64(goals[b]) * shots[a]; };
    for (int k = 0; k < periods.size(); ++k) {
        const TeamCounts &c = periods[k];
        shots[k] = c.value(QStringLiteral("tirs"));
        if (shots[k] == 0)
            continue;
        goals[k] = c.value(QStringLiteral("buts"));
        ++withValue;
        if (best < 0 || above(k, best))
            best = k;
        if (worst < 0 || above(worst, k))
            worst = k;
    }
    if (withValue < 2 || best == worst)
        return {};
    const QStringList labels = periodLongLabels(int(periods.size()));
    return QStringLiteral("La p\u00e9riode la plus efficace a \u00e9t\u00e9 \u00ab %1 \u00bb (%2% contre %3% pour "
                          "\u00ab %4 \u00bb).")
        .arg(labels[best], QString::number(efficiencyPercent(goals[best], shots[best])),
             QString::number(efficiencyPercent(goals[worst], shots[worst])), labels[worst]);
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
        .arg(QString::number(candidate->number), QString::number(candidate->goals), plural(candidate->goals),
             QString::number(candidate->shots), QString::number(efficiencyPercent(candidate->goals, candidate->shots)));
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
        const QPointF m = metresFromStored(*e.shotX(), *e.shotY());
        zones.add(zoneFromMeters(m.x(), m.y()), isGoal(title) ? 1 : 0);
    }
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

QString disciplineSentence(const TeamCounts &counts)
{
    const int losses = counts.value(QStringLiteral("pertes"));
    const int fouls = counts.value(QStringLiteral("fautes"));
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
    const TeamCounts counts = teamCounts(team, events);
    const int goals = counts.value(QStringLiteral("buts"));
    const int shots = counts.value(QStringLiteral("tirs"));
    if (shots == 0)
        return QStringLiteral("%1 n'a pas encore tent\u00e9 de tir sur ce match.").arg(name);
    QStringList sentences;
    sentences << QStringLiteral("%1 a inscrit %2 but%3 sur %4 tir%5 (%6% d'efficacit\u00e9).")
                     .arg(name, QString::number(goals), plural(goals), QString::number(shots), plural(shots),
                          QString::number(efficiencyPercent(goals, shots)));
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
    s.periodCounts = countsPerPeriod(s.team, in.events, in.customActions);
    s.periodLabels = statsPeriodLabels(int(s.periodCounts.size()), in.periodsCount);
    for (const TeamCounts &c : s.periodCounts)
        s.periodEfficiency << efficiencyPercent(c.value(QStringLiteral("buts")), c.value(QStringLiteral("tirs")));
    s.total = teamCounts(s.team, in.events, in.customActions);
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
    if (s.periodCounts.size() < 2) {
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
    s.report = generateTeamReport(s.team, in.name, in.roster, in.events);
    return s;
}

} // namespace velorix
