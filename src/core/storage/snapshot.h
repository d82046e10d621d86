// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_state.h"
#include "core/storage/json_codec.h"
#include "core/storage/match_file.h"

namespace velorix {

// The snapshot document of a match, keys in their written order; `savedAt` from `now`.
Json buildSnapshot(const MatchState &s, const QDateTime &now);

// Returns `base` with every part the snapshot carries replaced by the document's values and
// the match marked as started; everything else of `base` is kept. Throws SnapshotError
// naming the key and changes nothing when the document cannot be read, so a caller can
// apply the result in one assignment or check a document without touching live state.
MatchState restoredState(MatchState base, const Json &map);

} // namespace velorix
