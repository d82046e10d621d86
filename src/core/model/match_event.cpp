// SPDX-License-Identifier: GPL-3.0-or-later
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
    if (c.videoPositionLive)
        f.videoPositionLive = *c.videoPositionLive;
    if (c.clearVideoSyncAnchor)
        f.videoSyncAnchor = false;
    if (c.audioNotePath)
        f.audioNotePath = c.audioNotePath;
    if (c.setAudioNotePathToNull)
        f.audioNotePath.reset();
    return MatchEvent(std::move(f));
}

} // namespace velorix
