/*
 * Rates a team's goalkeeping from a match's events by sorting the team's goalkeeper saves and the
 * opponent's goals into the nine zones of the goal. The constructor and both setters run the same
 * pass, which stores the goalkeeper list and the selection; the text and cell methods then only
 * format that stored result. The shared zone list links them: position i in it is entry i of the
 * selection's array, so the two must keep the same order.
 */
#include "core/stats/goalkeeper_map.h"

#include "core/court/court.h"
#include "core/model/action_catalogue.h"
#include "core/model/palette.h"
#include "core/stats/percent.h"

#include <algorithm>

namespace velorix {

namespace {

constexpr QRgb kNoShotGrey = palette::kMuted;
constexpr QRgb kEmptyCell = palette::kSurface;

QString opponentOf(const QString &team)
{
    return team == kTeamHome ? kTeamAway : kTeamHome;
}

// The scale's colour at 28 % opacity.
QRgb cellFill(int percent)
{
    // 0.28 × 255 is 71.4, rounded to 71. The mask clears the colour's own alpha byte first,
    // because OR-ing onto bits already set would leave them set.
    return (percentScaleColor(percent) & 0x00FFFFFFu) | (quint32(qRound(0.28 * 255)) << 24);
}

} // namespace

const QStringList &cageZones()
{
    // Built once, at the first call. A zone's index is row × 3 + column, so row 2, column 0 is
    // entry 6.
    static const QStringList zones = [] {
        QStringList list;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                list.append(cageZoneName(row, column));
        }
        return list;
    }();
    return zones;
}

GoalkeeperMapModel::GoalkeeperMapModel(MatchStatsInputs inputs) : m_inputs(std::move(inputs))
{
    rebuild();
}

void GoalkeeperMapModel::setTeam(const QString &team)
{
    m_team = team;
    // The same shirt number in the new team would be another player, so the filter is cleared
    // before rebuild reads it.
    m_goalkeeper.reset();
    rebuild();
}

void GoalkeeperMapModel::setGoalkeeper(std::optional<int> goalkeeper)
{
    m_goalkeeper = goalkeeper;
    rebuild();
}

QList<int> GoalkeeperMapModel::goaliesFor(const QString &team) const
{
    const QString opponent = opponentOf(team);
    QList<int> numbers;
    for (const MatchEvent &e : m_inputs.events) {
        if (e.team() == team && isGoalkeeperSave(e.actionTitle())) {
            numbers.append(e.playerNumber());
        } else if (e.team() == opponent && isGoal(e.actionTitle())) {
            // A goal that names no goalkeeper adds no number here, yet rebuild still counts it
            // when no goalkeeper is chosen.
            if (const std::optional<int> marked = goalkeeperWhoConceded(e.actionTitle()))
                numbers.append(*marked);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void GoalkeeperMapModel::rebuild()
{
    // Depends on the team alone, so the list of choices stays whole while one goalkeeper is
    // selected.
    m_goalkeepers = goaliesFor(m_team);
    const QString opponent = opponentOf(m_team);
    GoalkeeperSelection s;
    for (const MatchEvent &e : m_inputs.events) {
        const QString &title = e.actionTitle();
        bool save = false;
        if (e.team() == m_team && isGoalkeeperSave(title)) {
            if (m_goalkeeper && e.playerNumber() != *m_goalkeeper)
                continue;
            save = true;
            ++s.saves;
        } else if (e.team() == opponent && isGoal(title)) {
            // A save carries the goalkeeper's number as its player, but a goal is the opponent's
            // event, so only its title can tell who was in goal.
            if (m_goalkeeper && !concededByGoalie(title, *m_goalkeeper))
                continue;
            ++s.goalsConceded;
        } else {
            continue;
        }
        // A zone name that is none of the nine (an edited file) counts as no zone, so that the
        // zones and the shots without zone always add up to the shots faced.
        const std::optional<QString> zone = extractCageZone(title);
        const qsizetype index = zone ? cageZones().indexOf(*zone) : -1;
        // The totals were raised above, before this exit, so a shot without a zone still counts in
        // the summary: 5 saves and 3 goals, one of them without a zone, give 8 shots faced and 7
        // spread over the zones.
        if (index < 0) {
            ++s.shotsWithoutZone;
            continue;
        }
        CageZoneCount &count = s.zones[std::size_t(index)];
        (save ? count.saves : count.goals) += 1;
    }
    m_selection = s;
}

QList<CageCell> GoalkeeperMapModel::cells() const
{
    QList<CageCell> cells;
    for (qsizetype i = 0; i < cageZones().size(); ++i) {
        const CageZoneCount &count = m_selection.zones[std::size_t(i)];
        if (count.shots() == 0) {
            cells.append({cageZones()[i], QStringLiteral("\u2014"), kEmptyCell});
            continue;
        }
        const int pct = efficiencyPercent(count.saves, count.shots());
        cells.append({cageZones()[i], QStringLiteral("%1%").arg(pct), cellFill(pct)});
    }
    return cells;
}

QString GoalkeeperMapModel::missingZoneNote() const
{
    if (m_selection.shotsWithoutZone <= 0)
        return {};
    return QStringLiteral("(%1 tir(s) sans zone ne sont pas affich\u00e9s)").arg(m_selection.shotsWithoutZone);
}

QString GoalkeeperMapModel::summaryLabel() const
{
    return m_goalkeeper ? QStringLiteral("Gardien #%1").arg(*m_goalkeeper) : QStringLiteral("Total \u00e9quipe");
}

QString GoalkeeperMapModel::summaryValue() const
{
    const int faced = m_selection.shotsFaced();
    if (faced == 0)
        return QStringLiteral("Aucun tir affront\u00e9");
    // 7 saves of 12 shots read "7 / 12 arrêts · 58%"; shots without a zone are part of both
    // figures.
    return QStringLiteral("%1 / %2 arr\u00eats \u00b7 %3%")
        .arg(QString::number(m_selection.saves), QString::number(faced),
             QString::number(efficiencyPercent(m_selection.saves, faced)));
}

QList<ZoneTableRow> GoalkeeperMapModel::zoneRows() const
{
    QList<ZoneTableRow> rows;
    for (qsizetype i = 0; i < cageZones().size(); ++i) {
        const CageZoneCount &count = m_selection.zones[std::size_t(i)];
        if (count.shots() == 0) {
            rows.append({cageZones()[i], QStringLiteral("\u2014"), kNoShotGrey});
            continue;
        }
        const int pct = efficiencyPercent(count.saves, count.shots());
        rows.append({cageZones()[i],
                     QStringLiteral("%1/%2 \u00b7 %3%")
                         .arg(QString::number(count.saves), QString::number(count.shots()), QString::number(pct)),
                     percentScaleColor(pct)});
    }
    return rows;
}

} // namespace velorix
