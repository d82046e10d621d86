// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/classified_action.h"
#include "core/model/custom_action.h"
#include "core/model/match_event.h"

#include <QList>
#include <QString>

namespace velorix {

// Counts of one team, one player or one period, under the catalogue's kinds.
struct ActionCounts {
    int goals = 0;
    int missed = 0;
    int turnovers = 0;
    int saves = 0; // every save, goalkeeper's or not
    int interceptions = 0;
    int fouls = 0;
    int counterAttackGoals = 0;
    // One count per custom action, in list order. An event counts under every custom action
    // whose id heads its title: "🏷️ Tir sur poteau" is a "🏷️ Tir" as well.
    QList<int> custom;

    int shots() const { return goals + missed; }
    bool operator==(const ActionCounts &) const = default;
};

// The one count of a match: each event classified once, then counted for its team (by exact
// code), for its player within that team, and within its period (periods split at the
// break markers). The Bilan, the written report, the printed report, the season and the
// charts all read it.
class ActionTally {
public:
    explicit ActionTally(const QList<MatchEvent> &events, const QList<CustomActionMeta> &customActions = {});

    const QList<MatchEvent> &events() const { return m_events; }
    // The classification of events()[i].
    const ClassifiedAction &action(qsizetype i) const { return m_actions[i]; }
    const QList<ClassifiedAction> &actions() const { return m_actions; }

    // The whole match; zero counts for a team with no event.
    const ActionCounts &team(const QString &team) const;
    // One shirt number of a team (0: the team's own events, without a player).
    const ActionCounts &player(const QString &team, int number) const;
    // One team's counts in each period; as many periods for every team, at least one.
    QList<ActionCounts> periods(const QString &team) const;
    int periodCount() const { return m_periodCount; }
    // The period events()[i] falls in (0 for the first); a break marker opens the next one.
    int periodOf(qsizetype i) const { return m_periodOf[i]; }
    // events()[i] counts under custom action k (its id heads the title).
    bool countsUnderCustom(qsizetype i, int k) const;

private:
    struct Side {
        ActionCounts total;
        QList<std::pair<int, ActionCounts>> players; // a squad's few numbers: searched in turn
        QList<ActionCounts> periods;
    };

    const Side *side(const QString &team) const;

    QList<MatchEvent> m_events;
    QList<ClassifiedAction> m_actions;
    QList<int> m_periodOf;
    QList<QList<int>> m_covers;              // see the constructor
    QList<std::pair<QString, Side>> m_sides; // a match has two or three team codes
    int m_periodCount = 1;
    ActionCounts m_zero;
};

} // namespace velorix
