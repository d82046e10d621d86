// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_state.h"

namespace velorix {

// A believable finished first half and the start of the second: both rosters, goalkeepers,
// about forty events of every kind, one half-time and a time-out each. Used by the screen
// tour and by tests that need a full match.
void fillDemoMatch(MatchState &s);

} // namespace velorix
