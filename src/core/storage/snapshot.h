#pragma once

#include "core/model/match_state.h"
#include "core/storage/json_codec.h"

#include <string>
#include <vector>

namespace velorix {

// The snapshot document of a match, keys in their written order; `savedAt` from `now`.
Json buildSnapshot(const MatchState &s, const QDateTime &now);

// Writes the text of encodeCompact(buildSnapshot(s, now)), byte for byte, keeping the text of
// every event it encoded: events are never edited in place, so after one more action only that
// event is encoded again. The autosave runs after every change of a match that may hold
// thousands of events; this keeps it close to the cost of writing the file.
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

// Returns `base` with every part the snapshot carries replaced by the document's values and
// the match marked as started; everything else of `base` is kept. Throws SnapshotError
// naming the key and changes nothing when the document cannot be read, so a caller can
// apply the result in one assignment or check a document without touching live state.
MatchState restoredState(MatchState base, const Json &map);

} // namespace velorix
