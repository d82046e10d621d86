// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/goalkeeper_map.h"

#include "core/court/court.h"
#include "core/model/action_catalogue.h"
#include "core/model/palette.h"
#include "core/stats/percent.h"
#include "core/stats/stat_selection.h"

#include <algorithm>

namespace velorix {

namespace {

// Works out the shots a team's goalkeepers faced, split over the nine goal zones, and turns them
// into the texts and colours of a goal picture, a table and a summary. The constructor and both
// setters end in rebuild(), which stores the counts; the display methods only format what it
// stored. zoneEvents() and selectionEvents() go back to the tally with the queries rebuild() uses,
// so the shots listed follow the same filters as the figures.
constexpr QRgb kNoShotGrey = palette::kMuted;
constexpr QRgb kEmptyCell = palette::kSurface;

// The scale's colour at 28 % opacity.
QRgb cellFill(int percent)
{
    // 0.28 * 255 is 71.4, so the alpha byte is 71. The mask clears the colour's own alpha first;
    // otherwise the OR would mix the two.
    return (percentScaleColor(percent) & 0x00FFFFFFu) | (quint32(qRound(0.28 * 255)) << 24);
}

} // namespace

const QStringList &cageZones()
{
    // Built once, at the first call. A zone's place, row * 3 + column, is also its index in
    // GoalkeeperSelection::zones, so the order here must match that array's.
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

// m_tally reads m_inputs and not the parameter, which has been moved from by then; this relies on
// m_inputs being declared before m_tally.
GoalkeeperMapModel::GoalkeeperMapModel(MatchStatsInputs inputs) : m_inputs(std::move(inputs)), m_tally(m_inputs.events)
{
    rebuild();
}

void GoalkeeperMapModel::setTeam(const QString &team)
{
    m_team = team;
    // A shirt number kept from the previous team would filter the new team's shots by another
    // player.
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
    for (qsizetype i = 0; i < m_tally.events().size(); ++i) {
        const MatchEvent &e = m_tally.events()[i];
        const ClassifiedAction &a = m_tally.action(i);
        // A save is the goalkeeper's own event, so the number is its player; a goal conceded is
        // the opponent's event, where the player is the scorer and the title names the goalkeeper.
        if (e.team() == team && a.kind == ActionKind::Save && a.goalkeeperSave)
            numbers.append(e.playerNumber());
        else if (e.team() == opponent && a.kind == ActionKind::Goal && a.goalkeeper)
            numbers.append(*a.goalkeeper);
    }
    // std::unique drops only neighbouring duplicates, hence the sort first: 16, 1, 16 becomes 1,
    // 16.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Two queries because the shots lie on both teams' events. The goalkeeper filter goes into
// `player` for saves but into `concededBy` for goals.
QList<EventQuery> GoalkeeperMapModel::shotsFaced(const std::optional<QString> &zone) const
{
    EventQuery saves;
    saves.team = m_team;
    saves.player = m_goalkeeper;
    saves.goalkeeperSave = true;
    saves.cageZone = zone;
    EventQuery conceded;
    conceded.team = opponentOf(m_team);
    conceded.kinds = {ActionKind::Goal};
    conceded.concededBy = m_goalkeeper;
    conceded.cageZone = zone;
    return {saves, conceded};
}

QList<MatchEvent> GoalkeeperMapModel::zoneEvents(const QString &zone) const
{
    return selectedEvents(m_tally, shotsFaced(zone));
}

QList<MatchEvent> GoalkeeperMapModel::selectionEvents() const
{
    return selectedEvents(m_tally, shotsFaced(std::nullopt));
}

void GoalkeeperMapModel::rebuild()
{
    m_goalkeepers = goaliesFor(m_team);
    GoalkeeperSelection s;
    for (const qsizetype i : selectEvents(m_tally, shotsFaced(std::nullopt))) {
        const ClassifiedAction &a = m_tally.action(i);
        // Whatever is not a save counts as a goal conceded, which holds as long as shotsFaced()
        // asks for nothing but saves and goals.
        const bool save = a.kind == ActionKind::Save;
        (save ? s.saves : s.goalsConceded) += 1;
        // A zone name that is none of the nine (an edited file) counts as no zone, so that the
        // zones and the shots without zone always add up to the shots faced.
        const qsizetype index = a.cageZone ? cageZones().indexOf(*a.cageZone) : -1;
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
        // A dash and not 0%, which would read as a zone where every shot went in.
        if (count.shots() == 0) {
            cells.append({cageZones()[i], QStringLiteral("\u2014"), kEmptyCell});
            continue;
        }
        // 2 saves and 1 goal give 67%, on the green of the scale.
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
    // 5 saves of 8 shots faced read "5 / 8 arrêts · 63%", 62.5 being rounded up. Shots without a
    // zone are included in both figures.
    return QStringLiteral("%1 / %2 arr\u00eats \u00b7 %3%")
        .arg(QString::number(m_selection.saves), QString::number(faced),
             QString::number(efficiencyPercent(m_selection.saves, faced)));
}

// Uses the counts behind cells(), with the figures written out: 2 saves and 1 goal read "2/3 ·
// 67%".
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
