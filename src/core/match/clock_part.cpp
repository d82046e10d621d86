// The match clock, period breaks, time-outs, the end of the match and the reset.
#include "core/match/clock_part.h"

#include "core/model/action_catalogue.h"
#include "core/model/event_display.h"
#include "core/model/periods.h"

#include <QPointer>

namespace velorix {

ClockPart::ClockPart(MatchState &s, Ports ports, VideoPart &video, LibraryPart &library, ExportPart &exports,
                     AutosavePart &autosave, std::function<void()> changed)
    : m_s(s), m_p(ports), m_video(video), m_library(library), m_export(exports), m_autosave(autosave),
      m_changed(std::move(changed))
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { _onClockTick(); });
}

void ClockPart::stopClockTimer()
{
    m_timer.stop();
    m_s.clockRunning = false;
}

void ClockPart::_toggleTimer()
{
    const qint64 now = m_p.clock.nowMs();
    if (m_s.clockRunning) {
        stopClockTimer();
        if (m_s.cameraRecording && !m_s.cameraRecordingPaused) {
            m_s.cameraRecordingPaused = true;
            m_s.cameraPauseStartMs = now;
            if (m_p.camera)
                m_p.camera->pauseRecording(); // a refusal leaves the clock stopped all the same
        }
    } else {
        if (!m_s.matchStartWallClockMs)
            m_s.matchStartWallClockMs = now;
        m_timer.start();
        if (m_s.cameraRecordingPaused) {
            if (m_p.camera)
                m_p.camera->resumeRecording();
            m_s.cameraAccumulatedPauseMs += now - m_s.cameraPauseStartMs.value_or(now);
            m_s.cameraPauseStartMs.reset();
            m_s.cameraRecordingPaused = false;
        }
        m_s.clockRunning = true;
    }
    m_changed();
    m_autosave._persistState();
}

void ClockPart::_onClockTick()
{
    if (!m_s.clockRunning)
        return;
    m_s.matchClockMs += 1000;
    m_changed();
}

int ClockPart::_periodBreaksSoFar() const
{
    return periodBreaksSoFar(m_s.events);
}

QString ClockPart::_periodBreakButtonLabel() const
{
    return periodBreakButtonLabel(m_s.periodsCount, _periodBreaksSoFar());
}

bool ClockPart::periodBreakButtonVisible() const
{
    return _periodBreaksSoFar() < m_s.periodsCount - 1;
}

void ClockPart::appendMarker(const QString &team, const QString &title)
{
    m_s.events.append(MatchEvent({.timestampMs = m_s.matchClockMs,
                                  .team = team,
                                  .playerNumber = 0,
                                  .actionTitle = title,
                                  .videoPositionMs = m_video._currentVideoPositionMs(),
                                  .capturedAt = m_p.clock.nowMs()}));
}

void ClockPart::_triggerHalfTime()
{
    if (m_s.clockRunning)
        _toggleTimer();
    const int minutes = periodMinutes(m_s.halfDurationField);
    const int breaks = _periodBreaksSoFar();
    appendMarker(kTeamArbitrage, breaks == 0 ? titles::kHalfTime : titles::kSecondBreak);
    m_s.matchClockMs = qint64(breaks + 1) * minutes * 60 * 1000;
    m_changed();
    m_autosave._persistState();
}

void ClockPart::_triggerTimeOut(bool isHome)
{
    if (m_s.clockRunning)
        _toggleTimer();
    appendMarker(isHome ? kTeamHome : kTeamAway, titles::kTimeOut);
    m_changed();
    m_autosave._persistState();
}

void ClockPart::_endMatch()
{
    // One multi-argument arg(): a team name holding "%2" must not be substituted again.
    const QString text =
        QStringLiteral("%1 %2 - %3 %4\n%5 action(s) enregistr\u00e9e(s).\n\n"
                       "Le chronom\u00e8tre sera arr\u00eat\u00e9 et tu pourras exporter le match. "
                       "L'\u00e9cran de configuration s'ouvrira ensuite pour un nouveau match.")
            .arg(homeTeamName(m_s.homeNameField), QString::number(m_s.homeScore), QString::number(m_s.awayScore),
                 awayTeamName(m_s.awayNameField), QString::number(m_s.events.size()));
    QPointer<ClockPart> self(this);
    if (!m_p.dialogs.confirmEndMatch(text) || !self)
        return;

    if (m_s.clockRunning)
        _toggleTimer();
    m_video.pauseVideo();

    m_library._stopLibraryAutosave();
    m_s.savedMatchId = m_library._saveMatchToLibrary(m_s.savedMatchId);
    m_unsavedAtEnd = !m_s.savedMatchId;
    m_changed();

    if (m_s.savedMatchId && m_p.screen.isShown()) {
        const std::optional<QString> name = m_p.dialogs.askMatchName();
        if (!self)
            return;
        if (name && !name->isEmpty())
            m_library._renameSavedMatch(*m_s.savedMatchId, *name);
    }
    if (!m_p.screen.isShown())
        return;
    // The export runs to its end before the screen resets: the CSV and the report read the
    // match that was just played.
    const ExportChoice exportChoice = m_p.dialogs.askExport();
    if (!self)
        return;
    // Once the match is over its events are safe in the CSV: the autosave goes, unless the
    // library could not take the match, when the autosave is all there is of it.
    if (exportChoice == ExportChoice::Csv) {
        if (m_export._exportToCSV() && !m_unsavedAtEnd)
            m_autosave.deleteAutosave();
    } else if (exportChoice == ExportChoice::Pdf)
        m_export._exportToPdf();
    // "Et maintenant ?" is offered once the analysis screen exists; until then its only
    // choice would be the new match, which follows at once.
    if (!m_p.screen.isShown())
        return;
    _resetMatch();
}

void ClockPart::_confirmReturnHome()
{
    QPointer<ClockPart> self(this);
    if (m_s.clockRunning && (!m_p.dialogs.confirmReturnHome() || !self))
        return;
    _returnToHome();
}

void ClockPart::_returnToHome()
{
    // A match the library could not take keeps its autosave, like a failed end of match.
    m_unsavedAtEnd = !m_library._saveCurrentMatchToLibrary(true);
    _resetMatch();
}

bool ClockPart::confirmQuit()
{
    if (!m_s.matchStarted || !m_autosave.lastAutosaveFailed())
        return true;
    m_autosave._persistState(); // the disk may have room again
    if (!m_autosave.lastAutosaveFailed())
        return true;
    const QString text =
        QStringLiteral("%1\n\nLes actions enregistr\u00e9es depuis la derni\u00e8re sauvegarde r\u00e9ussie seront "
                       "perdues si tu quittes maintenant.")
            .arg(m_s.autosaveWarning.value_or(kAutosaveFailedWarning));
    return m_p.dialogs.confirmQuitUnsaved(text);
}

void ClockPart::_resetMatch()
{
    m_timer.stop();
    m_library._stopLibraryAutosave();
    m_s.savedMatchId.reset();
    m_video.pauseVideo();
    m_s.matchStarted = false;
    m_s.clockRunning = false;
    m_s.matchClockMs = 0;
    m_s.matchStartWallClockMs.reset();
    m_s.videoOffsetSeconds = 0;
    m_s.homeScore = 0;
    m_s.awayScore = 0;
    m_s.events.clear();
    // A new match starts clean: nothing of the finished match's video work is carried over.
    m_s.sequences.clear();
    m_s.annotations.clear();
    m_s.pendingSequenceStartMs.reset();
    m_s.annotating = false;
    m_s.strokes.clear();
    m_s.currentPoints.clear();
    m_s.lastLocalVideoPath.reset();
    m_s.videoWarning.reset();
    m_changed();
    // The autosave is the only copy of a match the library could not take: it stays, and is
    // offered back at the next start.
    if (!m_unsavedAtEnd)
        m_autosave.deleteAutosave();
    m_unsavedAtEnd = false;
}

} // namespace velorix
