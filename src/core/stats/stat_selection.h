// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/classified_action.h"
#include "core/model/match_event.h"
#include "core/stats/action_tally.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace velorix {

// Which events a figure counts, told by the classification the figure itself counts with:
// a figure and the playlist of its actions are the same selection. Every condition that is set
// must hold.
struct EventQuery {
    QString team; // exact code
    std::optional<int> player;
    std::optional<int> period;   // ActionTally::periodOf
    QList<ActionKind> kinds;     // any of them; empty with customAction set: any kind
    int customAction = -1;       // counted under that custom action (ActionTally::countsUnderCustom)
    bool goalkeeperSave = false; // saves under the catalogue's whole head only
    std::optional<GamePhase> phase;
    std::optional<QString> courtZone; // a shot positioned in that court zone
    // A goal or save naming that goal zone; an empty text: naming none of the nine.
    std::optional<QString> cageZone;
    std::optional<int> concededBy; // a goal marked "· GB n" for that goalkeeper
    // Events on the timeline only (no markers nor time-outs).
    bool timelineOnly = false;
};

bool matches(const ActionTally &tally, qsizetype i, const EventQuery &query);

// The indices of the events any of `queries` selects, in event order, each once.
QList<qsizetype> selectEvents(const ActionTally &tally, const QList<EventQuery> &queries);
QList<MatchEvent> selectedEvents(const ActionTally &tally, const QList<EventQuery> &queries);

// The court zone of a shot's stored position; empty without one.
QString shotZone(const MatchEvent &event);

// Plays a figure's actions as a highlights playlist; empty where no video can play them.
using PlayEvents = std::function<void(const QList<MatchEvent> &)>;

// How many of `events` a highlights playlist can play: those with a video position.
int playableCount(const QList<MatchEvent> &events);
// "Voir les {n} action(s)".
QString playTooltip(int count);

// --- the figures of the team's "Bilan" ---

// The Bilan's count `key` ("buts", "tirs", "pertes", "arrets", "interceptions", "fautes", a
// custom action's id; "efficacite" plays the shots it is made of) of `team`, in one period or in
// the whole match. An unknown key selects nothing.
QList<EventQuery> bilanQuery(const QString &team, const QString &key, std::optional<int> period,
                             const QList<CustomActionMeta> &customActions);
// A goalkeeper's card: the saves of `goalkeeper` and the opponent's goals marked for them.
QList<EventQuery> goalkeeperQuery(const QString &team, int goalkeeper);
// A player's card: every event of that number of the team.
QList<EventQuery> playerQuery(const QString &team, int number);

// The other team of a match.
QString opponentOf(const QString &team);

} // namespace velorix
