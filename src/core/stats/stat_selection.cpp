// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/stat_selection.h"

#include "core/court/court.h"
#include "core/stats/goalkeeper_map.h"

#include <algorithm>

namespace velorix {

// Turns a figure shown on screen into the events behind it. The query builders translate a summary
// key, a goalkeeper or a player into EventQuery values. matches() tests one event against one
// query, reading the raw event and its classification at the same index of the tally.
// selectEvents() keeps an index as soon as one query accepts it, and selectedEvents() turns those
// indices into a list of events. An index therefore has a meaning only with the tally it came
// from.
QString opponentOf(const QString &team)
{
    return team == kTeamHome ? kTeamAway : kTeamHome;
}

QString shotZone(const MatchEvent &event)
{
    if (!event.shotX() || !event.shotY())
        return {};
    const QPointF m = metresFromStored(*event.shotX(), *event.shotY());
    return zoneFromMeters(m.x(), m.y());
}

// `i` must be a valid index of tally.events(). An unset condition is skipped, except the team,
// which is compared every time: a query left without a team matches only events whose team code is
// empty.
bool matches(const ActionTally &tally, qsizetype i, const EventQuery &q)
{
    const MatchEvent &e = tally.events()[i];
    const ClassifiedAction &a = tally.action(i);
    if (e.team() != q.team)
        return false;
    if (q.player && e.playerNumber() != *q.player)
        return false;
    if (q.period && tally.periodOf(i) != *q.period)
        return false;
    if (!q.kinds.isEmpty() && !q.kinds.contains(a.kind))
        return false;
    if (q.customAction >= 0 && !tally.countsUnderCustom(i, q.customAction))
        return false;
    if (q.goalkeeperSave && !(a.kind == ActionKind::Save && a.goalkeeperSave))
        return false;
    if (q.phase && a.phase != *q.phase)
        return false;
    // shotZone() is empty for an event without a position, so a courtZone set to an empty text
    // picks exactly those events.
    if (q.courtZone && shotZone(e) != *q.courtZone)
        return false;
    if (q.cageZone) {
        // A zone that is none of the nine (an edited file) counts as no zone.
        const QString zone = a.cageZone && cageZones().contains(*a.cageZone) ? *a.cageZone : QString();
        if (zone != *q.cageZone)
            return false;
    }
    // Tests the goalkeeper mark alone; goalkeeperQuery() restricts the kind to goals itself.
    if (q.concededBy && a.goalkeeper != q.concededBy)
        return false;
    if (q.timelineOnly && !a.onTimeline)
        return false;
    return true;
}

QList<qsizetype> selectEvents(const ActionTally &tally, const QList<EventQuery> &queries)
{
    QList<qsizetype> picked;
    for (qsizetype i = 0; i < tally.events().size(); ++i) {
        // With no query at all any_of is false, which is how an unknown Bilan key ends as an empty
        // selection.
        if (std::any_of(queries.cbegin(), queries.cend(), [&](const EventQuery &q) { return matches(tally, i, q); }))
            picked.append(i);
    }
    return picked;
}

QList<MatchEvent> selectedEvents(const ActionTally &tally, const QList<EventQuery> &queries)
{
    QList<MatchEvent> events;
    for (const qsizetype i : selectEvents(tally, queries))
        events.append(tally.events()[i]);
    return events;
}

int playableCount(const QList<MatchEvent> &events)
{
    return int(std::count_if(events.cbegin(), events.cend(),
                             [](const MatchEvent &e) { return e.videoPositionMs().has_value(); }));
}

QString playTooltip(int count)
{
    return QStringLiteral("Voir les %1 action(s)").arg(count);
}

QList<EventQuery> bilanQuery(const QString &team, const QString &key, std::optional<int> period,
                             const QList<CustomActionMeta> &customActions)
{
    EventQuery q;
    q.team = team;
    q.period = period;
    if (key == QLatin1String("buts"))
        q.kinds = {ActionKind::Goal};
    else if (key == QLatin1String("tirs") || key == QLatin1String("efficacite"))
        q.kinds = {ActionKind::Goal, ActionKind::MissedShot};
    else if (key == QLatin1String("pertes"))
        q.kinds = {ActionKind::Turnover};
    else if (key == QLatin1String("arrets"))
        q.kinds = {ActionKind::Save};
    else if (key == QLatin1String("interceptions"))
        q.kinds = {ActionKind::Interception};
    else if (key == QLatin1String("fautes"))
        q.kinds = {ActionKind::Foul};
    else {
        const auto custom = std::find_if(customActions.cbegin(), customActions.cend(),
                                         [&](const CustomActionMeta &c) { return c.id == key; });
        if (custom == customActions.cend())
            return {};
        // The query carries a position, not the id (the third custom action gives 2), so the list
        // must be in the order the tally was built with.
        q.customAction = int(custom - customActions.cbegin());
    }
    return {q};
}

QList<EventQuery> goalkeeperQuery(const QString &team, int goalkeeper)
{
    EventQuery saves;
    saves.team = team;
    saves.player = goalkeeper;
    saves.goalkeeperSave = true;
    // Goals conceded are recorded as events of the other team, hence a second query: a single one
    // cannot hold two teams.
    EventQuery conceded;
    conceded.team = opponentOf(team);
    conceded.kinds = {ActionKind::Goal};
    conceded.concededBy = goalkeeper;
    return {saves, conceded};
}

QList<EventQuery> playerQuery(const QString &team, int number)
{
    EventQuery q;
    q.team = team;
    q.player = number;
    return {q};
}

} // namespace velorix
