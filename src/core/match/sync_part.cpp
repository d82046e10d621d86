#include "core/match/sync_part.h"

namespace velorix {

SyncPart::SyncPart(MatchState &s, Ports p, const DisplayPart &display, VideoPart &video, ClockPart &clock,
                   LibraryPart &library, AutosavePart &autosave, std::function<void()> changed)
    : m_s(s), m_p(p), m_display(display), m_video(video), m_clock(clock), m_library(library), m_autosave(autosave),
      m_changed(std::move(changed))
{
}

VideoSyncInputs SyncPart::syncInputs() const
{
    return {m_s.videoOffsetSeconds, m_s.matchStartWallClockMs};
}

bool SyncPart::holds(qsizetype index, const MatchEvent &seen) const
{
    return index >= 0 && index < m_s.events.size() && m_s.events.at(index) == seen;
}

void SyncPart::commit(QList<MatchEvent> events)
{
    m_s.events = std::move(events);
    m_changed();
    m_autosave._persistState();
}

void SyncPart::_recalibrateVideoPositions()
{
    m_s.events = velorix::_recalibrateVideoPositions(m_s.events, syncInputs());
}

bool SyncPart::_setVideoSyncAnchor(qsizetype index, const MatchEvent &seen, qint64 videoPositionMs)
{
    if (!holds(index, seen))
        return false;
    commit(*velorix::_setVideoSyncAnchor(m_s.events, index, videoPositionMs, syncInputs()));
    return true;
}

bool SyncPart::_clearVideoSyncAnchor(qsizetype index, const MatchEvent &seen)
{
    if (!holds(index, seen))
        return false;
    commit(*velorix::_clearVideoSyncAnchor(m_s.events, index, syncInputs()));
    return true;
}

bool SyncPart::_adjustEventTime(qsizetype index, const MatchEvent &seen, qint64 timestampMs,
                                std::optional<qint64> videoPositionMs)
{
    if (!holds(index, seen))
        return false;
    commit(*velorix::_adjustEventTime(m_s.events, index, timestampMs, videoPositionMs));
    return true;
}

void SyncPart::confirmAnchorAtCurrentPosition(qsizetype index, const MatchEvent &seen)
{
    const std::optional<qint64> position = m_video._currentVideoPositionMs();
    if (position && _setVideoSyncAnchor(index, seen, *position))
        m_p.messages.showMessage(QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9 sur cette action."), 4000);
}

void SyncPart::_seekToEvent(const MatchEvent &event)
{
    if (!m_video._videoSeekAvailable()) {
        m_p.messages.showMessage(QStringLiteral("Aucune vid\u00e9o charg\u00e9e pour ce match."), 4000);
        return;
    }
    m_video.seekAndPlay(seekTargetMs(event));
    if (!m_s.isYoutubeMode && !m_s.clockRunning)
        m_clock._toggleTimer();
}

void SyncPart::_showAssociateVideoDialog()
{
    if (!m_p.dialogs)
        return;
    AssociateVideoForm form;
    form.mode = m_s.isYoutubeMode ? VideoSourceMode::Youtube
                : m_s.isLiveMode  ? VideoSourceMode::Live
                                  : VideoSourceMode::File;
    if (form.mode == VideoSourceMode::Youtube)
        form.link = m_s.youtubeUrlField;
    else if (form.mode == VideoSourceMode::Live)
        form.link = m_s.streamUrlField;
    form.offsetText = QString::number(m_s.videoOffsetSeconds);

    const auto check = [](const AssociateVideoForm &f) -> std::optional<QString> {
        const auto verdict = checkAssociateVideo(f.mode, f.chosenFile.has_value(), f.link, f.offsetText);
        if (const QString *message = std::get_if<QString>(&verdict))
            return *message;
        return std::nullopt;
    };
    const std::optional<AssociateVideoForm> chosen = m_p.dialogs->askAssociateVideo(form, check);
    if (!chosen)
        return;
    _applyAssociatedVideo(chosen->chosenFile, chosen->mode, parseVideoOffsetSeconds(chosen->offsetText),
                          chosen->link.trimmed());
}

void SyncPart::_applyAssociatedVideo(const std::optional<QString> &path, VideoSourceMode mode, int offsetSeconds,
                                     const QString &link)
{
    m_s.videoWarning.reset();
    m_s.isYoutubeMode = mode == VideoSourceMode::Youtube;
    m_s.isLiveMode = mode == VideoSourceMode::Live;
    if (mode == VideoSourceMode::Youtube)
        m_s.youtubeUrlField = link;
    else if (mode == VideoSourceMode::Live)
        m_s.streamUrlField = link;
    else
        m_s.lastLocalVideoPath = path;
    m_s.videoOffsetSeconds = offsetSeconds;
    _recalibrateVideoPositions();
    m_changed();

    // The opening reports its own failures; the new offset and positions stay either way.
    if (mode == VideoSourceMode::Youtube)
        m_video._initYoutube();
    else if (mode == VideoSourceMode::Live)
        m_video._initVideo();
    else if (path)
        m_video._initVideo(path);

    m_library._saveCurrentMatchToLibrary(true);
    m_autosave._persistState();
    m_p.messages.showMessage(QStringLiteral("Vid\u00e9o associ\u00e9e et actions recal\u00e9es."), 3000);
}

Timeline SyncPart::_buildTimeline() const
{
    Timeline t;
    t.durationMs = m_video.timelineDurationMs();
    for (qsizetype i = 0; i < m_s.events.size(); ++i) {
        const MatchEvent &e = m_s.events.at(i);
        if (!e.videoPositionMs())
            continue;
        ++t.positionedEvents;
        if (!t.durationMs)
            continue;
        t.markers.append({i, *e.videoPositionMs(), m_display._eventColor(e),
                          QStringLiteral("%1 \u00b7 %2 \u00b7 %3")
                              .arg(DisplayPart::_formatDuration(e.timestampMs()), m_display._displayTeam(e.team()),
                                   m_display._eventLabel(e))});
    }
    return t;
}

} // namespace velorix
