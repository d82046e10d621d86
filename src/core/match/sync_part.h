// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/clock_part.h"
#include "core/match/display_part.h"
#include "core/match/library_part.h"
#include "core/match/video_part.h"
#include "core/ports/dialog_ports.h"
#include "core/ports/screen_ports.h"
#include "core/sync/associate_video.h"
#include "core/sync/recalibration.h"
#include "core/sync/timeline.h"

#include <functional>

namespace velorix {

// Events tied to the video: anchors confirmed on the picture, the recalibration of the other
// positions, the jump to an event, and tying a video to the match after the fact.
//
// An event is named by its index in the list and the event as the caller saw it: when the
// list no longer holds that event there, the operation does nothing.
class SyncPart final {
public:
    struct Ports {
        MessagePort &messages;
        AssociateVideoDialogs *dialogs; // none: the video cannot be changed from the match
    };
    SyncPart(MatchState &s, Ports p, const DisplayPart &display, VideoPart &video, ClockPart &clock,
             LibraryPart &library, AutosavePart &autosave, std::function<void()> changed);

    VideoSyncInputs syncInputs() const;
    void recalibrateVideoPositions();
    bool setVideoSyncAnchor(qsizetype index, const MatchEvent &seen, qint64 videoPositionMs);
    bool clearVideoSyncAnchor(qsizetype index, const MatchEvent &seen);
    bool adjustEventTime(qsizetype index, const MatchEvent &seen, qint64 timestampMs,
                         std::optional<qint64> videoPositionMs);
    // The anchor button of a history row: the event becomes an anchor at the video's current
    // position, when one is known.
    void confirmAnchorAtCurrentPosition(qsizetype index, const MatchEvent &seen);
    void seekToEvent(const MatchEvent &event);

    void showAssociateVideoDialog();
    void applyAssociatedVideo(const std::optional<QString> &path, VideoSourceMode mode, int offsetSeconds,
                              const QString &link);

    Timeline buildTimeline() const;

private:
    bool holds(qsizetype index, const MatchEvent &seen) const;
    void commit(QList<MatchEvent> events);

    MatchState &m_match;
    Ports m_ports;
    const DisplayPart &m_display;
    VideoPart &m_video;
    ClockPart &m_clock;
    LibraryPart &m_library;
    AutosavePart &m_autosave;
    std::function<void()> m_changed;
};

} // namespace velorix
