// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/action_tally.h"

namespace velorix {

namespace {

// Classifies each event of a match once and counts it in a single pass for its team, its player
// and its period, so that later queries only look up finished counts. The constructor first works
// out which custom actions include which others, then passes the same classification to add() for
// all three counts, which keeps them in agreement. Teams and players get an entry at their first
// event; m_zero, sized to the custom list, answers for those that have none. team() and player()
// return references into the tally, so they must not outlive it.
void add(ActionCounts &c, const ClassifiedAction &a, const QList<QList<int>> &covers, qsizetype customCount)
{
    // A new side's total starts with an empty custom list, unlike the copies of m_zero, and must
    // be sized before the indexing below.
    if (c.custom.size() != customCount)
        c.custom.resize(customCount, 0);
    switch (a.kind) {
    case ActionKind::Goal:
        ++c.goals;
        c.counterAttackGoals += a.phase == GamePhase::CounterAttack;
        break;
    case ActionKind::MissedShot:
        ++c.missed;
        break;
    case ActionKind::Turnover:
        ++c.turnovers;
        break;
    case ActionKind::Save:
        ++c.saves;
        break;
    case ActionKind::Interception:
        ++c.interceptions;
        break;
    case ActionKind::Foul:
        ++c.fouls;
        break;
    // No built-in count for these kinds; the custom counts below do not depend on the kind.
    case ActionKind::PeriodBreak:
    case ActionKind::TimeOut:
    case ActionKind::Other:
        break;
    }
    if (a.customAction >= 0) {
        for (const int j : covers[a.customAction])
            ++c.custom[j];
    }
}

} // namespace

ActionTally::ActionTally(const QList<MatchEvent> &events, const QList<CustomActionMeta> &customActions)
    : m_events(events)
{
    const qsizetype customCount = customActions.size();
    m_zero.custom.resize(customCount, 0);
    // covers[k]: the custom actions whose ids head custom action k's id, k included. The
    // classification keeps the longest id heading a title; every id heading the title heads
    // that one too.
    QList<QList<int>> &covers = m_covers;
    covers.resize(customCount);
    for (qsizetype k = 0; k < customCount; ++k) {
        for (qsizetype j = 0; j < customCount; ++j) {
            // With "Tir" at 0 and "Tir sur poteau" at 1, covers[0] is {0} and covers[1] is {0, 1}:
            // an event of the second raises both counts.
            if (customActions[k].id.startsWith(customActions[j].id))
                covers[k].append(int(j));
        }
    }

    m_actions.reserve(events.size());
    m_periodOf.reserve(events.size());
    int period = 0;
    for (const MatchEvent &e : events) {
        const ClassifiedAction &a = m_actions.emplace_back(classifyAction(e.actionTitle(), customActions));
        // The marker itself carries the number of the period it opens, and is counted for no team
        // or player.
        if (a.kind == ActionKind::PeriodBreak)
            ++period;
        m_periodOf.append(period);
        if (a.kind == ActionKind::PeriodBreak)
            continue;
        qsizetype s = 0;
        while (s < m_sides.size() && m_sides[s].first != e.team())
            ++s;
        if (s == m_sides.size())
            m_sides.append({e.team(), Side{}});
        Side &side = m_sides[s].second;
        // Grows only as far as this event's period; a team with no event in the last periods is
        // filled up after the loop.
        if (side.periods.size() <= period)
            side.periods.resize(period + 1, m_zero);
        add(side.total, a, covers, customCount);
        qsizetype n = 0;
        while (n < side.players.size() && side.players[n].first != e.playerNumber())
            ++n;
        if (n == side.players.size())
            side.players.append({e.playerNumber(), m_zero});
        add(side.players[n].second, a, covers, customCount);
        add(side.periods[period], a, covers, customCount);
    }
    // Periods are one more than the break markers: none gives 1, a single marker gives 2.
    m_periodCount = period + 1;
    for (auto &entry : m_sides) {
        Side &side = entry.second;
        side.periods.resize(m_periodCount, m_zero);
        if (side.total.custom.size() != customCount)
            side.total.custom.resize(customCount, 0);
    }
}

// Reads the same table add() counts with, so the events found for `k` agree with its count.
bool ActionTally::countsUnderCustom(qsizetype i, int k) const
{
    const int own = m_actions[i].customAction;
    return own >= 0 && m_covers[own].contains(k);
}

const ActionTally::Side *ActionTally::side(const QString &team) const
{
    for (const auto &[code, side] : m_sides) {
        if (code == team)
            return &side;
    }
    return nullptr;
}

const ActionCounts &ActionTally::team(const QString &team) const
{
    const Side *s = side(team);
    return s ? s->total : m_zero;
}

const ActionCounts &ActionTally::player(const QString &team, int number) const
{
    const Side *s = side(team);
    if (!s)
        return m_zero;
    for (const auto &[n, counts] : s->players) {
        if (n == number)
            return counts;
    }
    return m_zero;
}

QList<ActionCounts> ActionTally::periods(const QString &team) const
{
    const Side *s = side(team);
    return s ? s->periods : QList<ActionCounts>(m_periodCount, m_zero);
}

} // namespace velorix
