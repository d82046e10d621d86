// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Events as the tests need them: a team, a player and a title, with a match time and a stored
// shot position where a test cares; every other field keeps its default.
#include "core/model/match_event.h"

#include <QPointF>
#include <optional>

namespace velorix {

inline MatchEvent testEvent(const QString &team, int player, const QString &title, qint64 timestampMs = 0,
                            std::optional<QPointF> shotAt = std::nullopt)
{
    MatchEvent::Fields f;
    f.team = team;
    f.playerNumber = player;
    f.actionTitle = title;
    f.timestampMs = timestampMs;
    if (shotAt) {
        f.shotX = shotAt->x();
        f.shotY = shotAt->y();
    }
    return MatchEvent(std::move(f));
}

} // namespace velorix
