// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/custom_action.h"
#include "core/model/match_event.h"
#include "core/stats/action_tally.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace velorix {

// A team's counts under fixed keys in a fixed order: "buts", "tirs", "pertes", "arrets",
// "interceptions", "fautes", then one key per custom action id in list order. Every key is
// present, 0 included.
class TeamCounts {
public:
    void set(const QString &key, int count);
    int value(const QString &key) const; // 0 for an unknown key
    const QList<std::pair<QString, int>> &entries() const { return m_entries; }
    bool operator==(const TeamCounts &) const = default;

private:
    QList<std::pair<QString, int>> m_entries;
};

// The counts of the events of `team` (exact code), as ActionTally counts them. Markers and
// time-outs count under no key.
TeamCounts teamCounts(const QString &team, const QList<MatchEvent> &events,
                      const QList<CustomActionMeta> &customActions = {});
TeamCounts teamCounts(const ActionCounts &counts, const QList<CustomActionMeta> &customActions);

// Column labels of the periods found: "MT{k}", or "TT{k}" when more than two were found or
// when the match is played in thirds (periodsCount > 2), even before its second break.
QStringList statsPeriodLabels(int periodsFound, int periodsCount);

// One goalkeeper of a team: saves made, opponents' goals marked for them, and the goal zone
// that conceded most (first seen on a tie).
struct GoalkeeperFigures {
    int number = 0;
    int saves = 0;
    int conceded = 0;
    std::optional<int> percentage; // saves over saves + conceded; none when both are 0
    std::optional<QString> zone;
    int zoneCount = 0;

    QString savesLine() const;
    QString concededLine() const;
};
GoalkeeperFigures goalkeeperFigures(const QString &team, int goalkeeper, const QList<MatchEvent> &events);
GoalkeeperFigures goalkeeperFigures(const ActionTally &tally, const QString &team, int goalkeeper);

// One roster player over the whole match.
struct PlayerFigures {
    int number = 0;
    int goals = 0;
    int shots = 0;
    int efficiency = 0;
    int turnovers = 0;
    int saves = 0;

    QString goalsLine() const;
    QString detailLine() const;
};
PlayerFigures playerFigures(const QString &team, int number, const QList<MatchEvent> &events);
PlayerFigures playerFigures(const ActionTally &tally, const QString &team, int number);

// The short paragraph that sums up a team's match in plain French.
QString generateTeamReport(const QString &team, const QString &name, const QList<int> &roster,
                           const QList<MatchEvent> &events);
QString generateTeamReport(const ActionTally &tally, const QString &team, const QString &name,
                           const QList<int> &roster);

// Everything the team's "Bilan" shows, computed once from the match.
struct TeamStatsInputs {
    bool home = true;
    QString name; // display name
    QList<int> roster;
    QList<int> goalkeepers;
    int periodsCount = 2;
    QList<MatchEvent> events;
    QList<CustomActionMeta> customActions;
};

struct TeamStats {
    QString team;
    QString name;
    QStringList periodLabels;
    QList<TeamCounts> periodCounts;
    QList<int> periodEfficiency;
    TeamCounts total;
    int efficiency = 0;
    struct CustomRow {
        QString id;
        QString label;
        QList<int> perPeriod;
        int total = 0;
    };
    QList<CustomRow> customRows;          // custom actions this team used, in list order
    QString note;                         // italic note before the first break, else empty
    QList<GoalkeeperFigures> goalkeepers; // ascending numbers
    QList<PlayerFigures> players;         // roster order
    QString report;
    // What the figures were counted from: the events behind each of them.
    std::shared_ptr<const ActionTally> tally;
    QList<CustomActionMeta> customActions;
};
TeamStats computeTeamStats(const TeamStatsInputs &in);

// The events behind a figure of the Bilan: a count of the summary table (its key as in
// TeamCounts, or "efficacite"; a period index or the whole match), a goalkeeper's card, a
// player's card. In event order.
QList<MatchEvent> bilanEvents(const TeamStats &stats, const QString &key, std::optional<int> period);
QList<MatchEvent> goalkeeperEvents(const TeamStats &stats, int goalkeeper);
QList<MatchEvent> playerEvents(const TeamStats &stats, int number);

} // namespace velorix
