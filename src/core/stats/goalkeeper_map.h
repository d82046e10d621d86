// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/stats/action_tally.h"
#include "core/stats/stat_selection.h"
#include "core/stats/stats_inputs.h"
#include "core/stats/zone_table_row.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace velorix {

struct CageZoneCount {
    int saves = 0;
    int goals = 0;
    int shots() const { return saves + goals; }
};

// The shots a team's goalkeepers faced, as the filters select them.
struct GoalkeeperSelection {
    std::array<CageZoneCount, 9> zones{}; // row by row: "Haut G" … "Bas D"
    int saves = 0;
    int goalsConceded = 0;
    int shotsWithoutZone = 0; // saves and goals conceded whose title names none of the nine zones
    int shotsFaced() const { return saves + goalsConceded; }
};

// One cell of the goal picture: "—" on the plain background when the zone saw no shot, else
// "{pct}%" on the percentage scale's colour at 28 %.
struct CageCell {
    QString zone;
    QString text;
    QRgb fill = 0;
};

// The goalkeeper map screen's state and everything it shows, recomputed after every change.
class GoalkeeperMapModel final {
public:
    explicit GoalkeeperMapModel(MatchStatsInputs inputs);

    const MatchStatsInputs &inputs() const { return m_inputs; }
    const QString &team() const { return m_team; }
    const std::optional<int> &goalkeeper() const { return m_goalkeeper; }

    // Choosing a team clears the goalkeeper filter.
    void setTeam(const QString &team);
    void setGoalkeeper(std::optional<int> goalkeeper);

    // The team's goalkeepers, ascending: those who saved a shot and those the opponent's
    // goals name ("· GB n"). The rosters' goalkeeper marks play no part.
    QList<int> goaliesFor(const QString &team) const;
    const QList<int> &goalkeepers() const { return m_goalkeepers; }
    bool showsGoalkeeperRow() const { return m_goalkeepers.size() > 1; }
    bool hasGoalkeeper() const { return !m_goalkeepers.isEmpty(); }

    const GoalkeeperSelection &selection() const { return m_selection; }
    // The shots faced behind a zone's figures, and behind the summary.
    QList<MatchEvent> zoneEvents(const QString &zone) const;
    QList<MatchEvent> selectionEvents() const;

    QList<CageCell> cells() const; // the nine zones, row by row
    // Empty when every shot faced has its zone.
    QString missingZoneNote() const;
    QString summaryLabel() const;
    QString summaryValue() const;
    QList<ZoneTableRow> zoneRows() const;

private:
    void rebuild();
    // The saves and goals conceded the filters select, in one goal zone or in any.
    QList<EventQuery> shotsFaced(const std::optional<QString> &zone) const;

    MatchStatsInputs m_inputs;
    ActionTally m_tally;
    QString m_team = kTeamHome;
    std::optional<int> m_goalkeeper;
    QList<int> m_goalkeepers;
    GoalkeeperSelection m_selection;
};

// "Haut G" … "Bas D", row by row.
const QStringList &cageZones();

} // namespace velorix
