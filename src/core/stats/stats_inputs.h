// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"

#include <QList>
#include <QString>

namespace velorix {

// What the statistics screens read of a match: they never change it. The home team is
// HOME, the away team AWAY; their colours are teamColor() of core/model/event_display.h.
struct MatchStatsInputs {
    QList<MatchEvent> events; // in recording order, period-break markers included
    QString homeName;         // display names
    QString awayName;
    QList<int> homeRoster; // shirt numbers in roster order
    QList<int> awayRoster;
};

} // namespace velorix
