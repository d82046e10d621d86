// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/sync_part.h"

namespace velorix {

// Ties the events of a match to positions in its video. Edits to a single event first check that
// the list still holds the event the caller saw, then compute a new list with the free functions
// of the same names and store it through one commit step that notifies and saves. Associating
// another video replaces source and offset, recalculates the positions and only then opens the
// video. The timeline is built from the resulting positions and changes nothing.
SyncPart::SyncPart(MatchState &s, Ports p, const DisplayPart &display, VideoPart &video, ClockPart &clock,
                   LibraryPart &library, AutosavePart &autosave, std::function<void()> changed)
    : m_match(s), m_ports(p), m_display(display), m_video(video), m_clock(clock), m_library(library),
      m_autosave(autosave), m_changed(std::move(changed))
{
}

VideoSyncInputs SyncPart::syncInputs() const
{
    return {m_match.videoOffsetSeconds, m_match.matchStartWallClockMs};
}

// The index alone is not enough: after an insertion or removal it may point to another event. The
// range is tested first, as at() requires a valid index.
bool SyncPart::holds(qsizetype index, const MatchEvent &seen) const
{
    return index >= 0 && index < m_match.events.size() && m_match.events.at(index) == seen;
}

void SyncPart::commit(QList<MatchEvent> events)
{
    m_match.events = std::move(events);
    m_changed();
    m_autosave.persistState();
}

// Neither notifies nor saves, unlike commit(); the caller must do both, as applyAssociatedVideo()
// does. The velorix:: prefix is needed because the member's name hides the free function.
void SyncPart::recalibrateVideoPositions()
{
    m_match.events = velorix::recalibrateVideoPositions(m_match.events, syncInputs());
}

bool SyncPart::setVideoSyncAnchor(qsizetype index, const MatchEvent &seen, qint64 videoPositionMs)
{
    if (!holds(index, seen))
        return false;
    // The result is dereferenced without a test, so the check by holds() must stay in front of it.
    commit(*velorix::setVideoSyncAnchor(m_match.events, index, videoPositionMs, syncInputs()));
    return true;
}

bool SyncPart::clearVideoSyncAnchor(qsizetype index, const MatchEvent &seen)
{
    if (!holds(index, seen))
        return false;
    commit(*velorix::clearVideoSyncAnchor(m_match.events, index, syncInputs()));
    return true;
}

bool SyncPart::adjustEventTime(qsizetype index, const MatchEvent &seen, qint64 timestampMs,
                               std::optional<qint64> videoPositionMs)
{
    if (!holds(index, seen))
        return false;
    // Takes no sync inputs: the time and the optional position are passed on just as the caller
    // gave them.
    commit(*velorix::adjustEventTime(m_match.events, index, timestampMs, videoPositionMs));
    return true;
}

void SyncPart::confirmAnchorAtCurrentPosition(qsizetype index, const MatchEvent &seen)
{
    const std::optional<qint64> position = m_video.currentVideoPositionMs();
    // The message appears only if the anchor was really set; an unknown position or a stale event
    // passes silently.
    if (position && setVideoSyncAnchor(index, seen, *position))
        m_ports.messages.showMessage(QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9 sur cette action."), 4000);
}

void SyncPart::seekToEvent(const MatchEvent &event)
{
    if (!m_video.videoSeekAvailable()) {
        m_ports.messages.showMessage(QStringLiteral("Aucune vid\u00e9o charg\u00e9e pour ce match."), 4000);
        return;
    }
    m_video.seekAndPlay(seekTargetMs(event));
    // Starts a stopped clock along with the picture, except in YouTube mode. The test matters
    // because toggling a running clock would stop it.
    if (!m_match.isYoutubeMode && !m_match.clockRunning)
        m_clock.toggleTimer();
}

void SyncPart::showAssociateVideoDialog()
{
    if (!m_ports.dialogs || m_match.cameraRecording)
        return; // the camera's file is the video while it records
    AssociateVideoForm form;
    // YouTube is tested before live, and whatever is neither opens the form in file mode.
    form.mode = m_match.isYoutubeMode ? VideoSourceMode::Youtube
                : m_match.isLiveMode  ? VideoSourceMode::Live
                                      : VideoSourceMode::File;
    // Only the link of the current mode is filled in; in file mode it keeps its default.
    if (form.mode == VideoSourceMode::Youtube)
        form.link = m_match.youtubeUrlField;
    else if (form.mode == VideoSourceMode::Live)
        form.link = m_match.streamUrlField;
    form.offsetText = QString::number(m_match.videoOffsetSeconds);

    // Handed to the dialog to judge the form: a text is the reason for refusal, nothing means
    // accepted. It captures nothing, so it does not depend on this object.
    const auto check = [](const AssociateVideoForm &f) -> std::optional<QString> {
        const auto verdict = checkAssociateVideo(f.mode, f.chosenFile.has_value(), f.link, f.offsetText);
        if (const QString *message = std::get_if<QString>(&verdict))
            return *message;
        return std::nullopt;
    };
    const std::optional<AssociateVideoForm> chosen = m_ports.dialogs->askAssociateVideo(form, check);
    if (!chosen)
        return;
    applyAssociatedVideo(chosen->chosenFile, chosen->mode, parseVideoOffsetSeconds(chosen->offsetText),
                         chosen->link.trimmed());
}

void SyncPart::applyAssociatedVideo(const std::optional<QString> &path, VideoSourceMode mode, int offsetSeconds,
                                    const QString &link)
{
    // Positions read off another video say nothing of this one: they become estimates, placed
    // again with the others. The same source again (a new offset only) keeps them.
    const bool sameSource = mode == VideoSourceMode::File && !m_match.isYoutubeMode && !m_match.isLiveMode &&
                            !m_match.isCameraMode && path && m_match.lastLocalVideoPath == path;
    if (!sameSource)
        for (MatchEvent &e : m_match.events)
            if (e.videoPositionLive())
                e = e.copyWith({.videoPositionLive = false});
    m_match.videoWarning.reset();
    // Must stay below the computation of sameSource, which compares the request with the old flags
    // and path. File mode leaves both of these flags false.
    m_match.isYoutubeMode = mode == VideoSourceMode::Youtube;
    m_match.isLiveMode = mode == VideoSourceMode::Live;
    if (mode == VideoSourceMode::Youtube)
        m_match.youtubeUrlField = link;
    else if (mode == VideoSourceMode::Live)
        m_match.streamUrlField = link;
    else
        m_match.lastLocalVideoPath = path;
    // Set before the recalibration, which reads the offset through syncInputs(); the other way
    // round, positions would follow the old offset.
    m_match.videoOffsetSeconds = offsetSeconds;
    recalibrateVideoPositions();
    m_changed();

    // The opening reports its own failures; the new offset and positions stay either way.
    if (mode == VideoSourceMode::Youtube)
        m_video.initYoutube();
    else if (mode == VideoSourceMode::Live)
        m_video.initVideo();
    else if (path)
        m_video.initVideo(path);

    m_library.saveCurrentMatchToLibrary(true);
    m_autosave.persistState();
    m_ports.messages.showMessage(QStringLiteral("Vid\u00e9o associ\u00e9e et actions recal\u00e9es."), 3000);
}

Timeline SyncPart::buildTimeline() const
{
    Timeline t;
    t.durationMs = m_video.timelineDurationMs();
    for (qsizetype i = 0; i < m_match.events.size(); ++i) {
        const MatchEvent &e = m_match.events.at(i);
        if (!e.videoPositionMs())
            continue;
        // Counted before the duration is tested: five positioned events in a video of unknown
        // length give a count of 5 and no markers.
        ++t.positionedEvents;
        if (!t.durationMs)
            continue;
        // The marker carries the index in the match's event list, not its own rank: if event 0 has
        // no position, the first marker may carry 1.
        t.markers.append({i, *e.videoPositionMs(), m_display.eventColor(e),
                          QStringLiteral("%1 \u00b7 %2 \u00b7 %3")
                              .arg(DisplayPart::formatDuration(e.timestampMs()), m_display.displayTeam(e.team()),
                                   m_display.eventLabel(e))});
    }
    return t;
}

} // namespace velorix
