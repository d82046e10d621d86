#include "core/model/match_event.h"

namespace velorix {

MatchEvent MatchEvent::copyWith(const MatchEventChanges &c) const
{
    Fields f = m_f;
    if (c.timestampMs)
        f.timestampMs = *c.timestampMs;
    if (c.videoPositionMs)
        f.videoPositionMs = c.videoPositionMs;
    if (c.videoSyncAnchor)
        f.videoSyncAnchor = *c.videoSyncAnchor;
    if (c.clearVideoSyncAnchor)
        f.videoSyncAnchor = false;
    if (c.audioNotePath)
        f.audioNotePath = c.audioNotePath;
    if (c.setAudioNotePathToNull)
        f.audioNotePath.reset();
    return MatchEvent(std::move(f));
}

bool MatchEvent::operator==(const MatchEvent &o) const
{
    const Fields &a = m_f;
    const Fields &b = o.m_f;
    return a.timestampMs == b.timestampMs && a.team == b.team && a.playerNumber == b.playerNumber &&
           a.actionTitle == b.actionTitle && a.videoPositionMs == b.videoPositionMs && a.shotX == b.shotX &&
           a.shotY == b.shotY && a.audioNotePath == b.audioNotePath && a.capturedAt == b.capturedAt &&
           a.videoSyncAnchor == b.videoSyncAnchor;
}

} // namespace velorix
