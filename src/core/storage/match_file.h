// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_state.h"
#include "core/storage/snapshot_error.h"
#include "core/storage/stored_time.h"

#include <QByteArray>
#include <QDateTime>
#include <string>
#include <vector>

namespace velorix {

// The match file (the autosave, a library entry, a received match) as the rest of the app
// sees it: bytes in, a match out, and the other way round. Its keys and their older spellings
// are known to core/storage alone.

// The text of the snapshot of `s`, as every match file is written; `savedAt` from `now`.
QByteArray snapshotBytes(const MatchState &s, const QDateTime &now);

// Writes the text of snapshotBytes(s, now), byte for byte, keeping the text of every event
// it encoded: events are never edited in place, so after one more action only that event is
// encoded again. The autosave runs after every change of a match that may hold thousands of
// events; this keeps it close to the cost of writing the file.
class SnapshotEncoder final {
public:
    // The text is kept until the next call; its buffer is reused, so large saves do not hand
    // memory back to the system and fault it in again at every change.
    const QByteArray &encode(const MatchState &s, const QDateTime &now);

private:
    struct EncodedEvent {
        MatchEvent event;
        std::string text;
    };
    std::vector<EncodedEvent> m_events;
    QByteArray m_text;
};

// A match file read in full: `match` is `base` with everything the file carries restored
// (see restoredState), `started` the file's own mark of a launched match.
struct SnapshotFile {
    MatchState match;
    bool started = false;
    // The library entry the file names (an autosave does once the match has one); the
    // restored `match` keeps `base`'s, which is the caller's business.
    std::optional<QString> savedMatchId;
};
// Throws SnapshotError naming the key when the bytes do not read as a match.
SnapshotFile readSnapshotFile(MatchState base, const QByteArray &bytes);

} // namespace velorix
