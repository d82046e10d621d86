// SPDX-License-Identifier: GPL-3.0-or-later
// The match clock, period breaks, time-outs, the end of the match and the reset.
#include "core/match/clock_part.h"

#include "core/match/capture_files.h"
#include "core/model/action_catalogue.h"
#include "core/model/event_display.h"
#include "core/model/periods.h"

#include <QEventLoop>
#include <QPointer>

namespace velorix {

ClockPart::ClockPart(MatchState &s, Ports ports, VideoPart &video, CameraPart &camera, LibraryPart &library,
                     ExportPart &exports, AutosavePart &autosave, std::function<void()> changed)
    : m_match(s), m_ports(ports), m_video(video), m_camera(camera), m_library(library), m_export(exports),
      m_autosave(autosave), m_changed(std::move(changed))
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { onClockTick(); });
}

void ClockPart::stopClockTimer()
{
    m_timer.stop();
    m_match.clockRunning = false;
}

void ClockPart::toggleTimer()
{
    const qint64 now = m_ports.clock.nowMs();
    if (m_match.clockRunning) {
        stopClockTimer();
        m_camera.onClockStopped(now);
    } else {
        if (!m_match.matchStartWallClockMs)
            m_match.matchStartWallClockMs = now;
        m_timer.start();
        m_camera.onClockStarted(now);
        m_match.clockRunning = true;
    }
    m_changed();
    m_autosave.persistState();
}

void ClockPart::onClockTick()
{
    if (!m_match.clockRunning)
        return;
    m_match.matchClockMs += 1000;
    m_changed();
}

int ClockPart::periodBreaksSoFar() const
{
    return velorix::periodBreaksSoFar(m_match.events);
}

QString ClockPart::periodBreakButtonLabel() const
{
    return velorix::periodBreakButtonLabel(m_match.periodsCount, periodBreaksSoFar());
}

bool ClockPart::periodBreakButtonVisible() const
{
    return periodBreaksSoFar() < m_match.periodsCount - 1;
}

void ClockPart::appendMarker(const QString &team, const QString &title)
{
    const std::optional<qint64> position = m_video.currentVideoPositionMs();
    m_match.events.append(MatchEvent({.timestampMs = m_match.matchClockMs,
                                      .team = team,
                                      .playerNumber = 0,
                                      .actionTitle = title,
                                      .videoPositionMs = position,
                                      .capturedAt = m_ports.clock.nowMs(),
                                      .videoPositionLive = position && m_video.videoPlaying()}));
}

void ClockPart::triggerHalfTime()
{
    if (m_match.clockRunning)
        toggleTimer();
    const int minutes = periodMinutes(m_match.halfDurationField);
    const int breaks = periodBreaksSoFar();
    appendMarker(kTeamArbitrage, breaks == 0 ? titles::kHalfTime : titles::kSecondBreak);
    m_match.matchClockMs = qint64(breaks + 1) * minutes * 60 * 1000;
    m_changed();
    m_autosave.persistState();
}

void ClockPart::triggerTimeOut(bool isHome)
{
    if (m_match.clockRunning)
        toggleTimer();
    appendMarker(isHome ? kTeamHome : kTeamAway, titles::kTimeOut);
    m_changed();
    m_autosave.persistState();
}

void ClockPart::endMatch()
{
    // One multi-argument arg(): a team name holding "%2" must not be substituted again.
    const QString text = QStringLiteral("%1 %2 - %3 %4\n%5 action(s) enregistr\u00e9e(s).\n\n"
                                        "Le chronom\u00e8tre sera arr\u00eat\u00e9 et tu pourras exporter le match. "
                                        "L'\u00e9cran de configuration s'ouvrira ensuite pour un nouveau match.")
                             .arg(homeTeamName(m_match.homeNameField), QString::number(m_match.homeScore),
                                  QString::number(m_match.awayScore), awayTeamName(m_match.awayNameField),
                                  QString::number(m_match.events.size()));
    QPointer<ClockPart> self(this);
    if (!m_ports.dialogs.confirmEndMatch(text) || !self)
        return;

    if (m_match.clockRunning)
        toggleTimer();
    // The recording becomes the match's video before the match is saved, so the library keeps it.
    if (m_match.isCameraMode && m_match.cameraRecording) {
        m_camera.stopCameraRecordingAndHandoff([self] {
            if (self)
                self->finishEndMatch();
        });
        return;
    }
    finishEndMatch();
}

void ClockPart::finishEndMatch()
{
    QPointer<ClockPart> self(this);
    m_video.pauseVideo();

    m_library.stopLibraryAutosave();
    m_match.savedMatchId = m_library.saveMatchToLibrary(m_match.savedMatchId);
    m_unsavedAtEnd = !m_match.savedMatchId;
    m_changed();

    if (m_match.savedMatchId && m_ports.screen.isShown()) {
        const std::optional<QString> name = m_ports.dialogs.askMatchName();
        if (!self)
            return;
        if (name && !name->isEmpty())
            m_library.renameSavedMatch(*m_match.savedMatchId, *name);
    }
    if (!m_ports.screen.isShown())
        return;
    // The export runs to its end before the screen resets: the CSV and the report read the
    // match that was just played.
    const ExportChoice exportChoice = m_ports.dialogs.askExport();
    if (!self)
        return;
    // Once the match is over its events are safe in the CSV: the autosave goes, unless the
    // library could not take the match, when the autosave is all there is of it.
    if (exportChoice == ExportChoice::Csv) {
        if (m_export.exportToCSV() && !m_unsavedAtEnd)
            m_autosave.deleteAutosave();
    } else if (exportChoice == ExportChoice::Pdf)
        m_export.exportToPdf();
    if (!m_ports.screen.isShown())
        return;
    // "Analyser le match" opens the analysis on the ended match; leaving it starts afresh, as
    // any other answer does at once. What the analysis changed is saved on the way out.
    if (m_ports.analysis && m_ports.dialogs.askNextStep() == NextStep::Analyse) {
        if (self)
            m_ports.analysis->openAnalysis([self] {
                if (self)
                    self->returnToHome();
            });
        return;
    }
    if (self)
        resetMatch();
}

namespace {
// Before leaving a match that is being filmed: true to stop the recording and keep its video.
bool stopRecordingToLeave(EndDialogs &dialogs)
{
    auto *leave = dynamic_cast<RecordingLeaveDialogs *>(&dialogs);
    return !leave || leave->askStopRecordingToLeave();
}
} // namespace

void ClockPart::confirmReturnHome()
{
    QPointer<ClockPart> self(this);
    if (m_match.cameraRecording) {
        // Nothing records in the background: the video is handed to this match, saved with it,
        // before home is shown.
        if (!stopRecordingToLeave(m_ports.dialogs) || !self)
            return;
        m_camera.stopCameraRecordingAndHandoff([self] {
            if (self)
                self->returnToHome();
        });
        return;
    }
    if (m_match.clockRunning && (!m_ports.dialogs.confirmReturnHome() || !self))
        return;
    returnToHome();
}

void ClockPart::returnToHome()
{
    // A match the library could not take keeps its autosave, like a failed end of match.
    m_unsavedAtEnd = !m_library.saveCurrentMatchToLibrary(true);
    resetMatch();
}

bool ClockPart::confirmQuit()
{
    if (m_match.cameraRecording) {
        QPointer<ClockPart> self(this);
        if (!stopRecordingToLeave(m_ports.dialogs) || !self)
            return false;
        // The window waits for the video to be the match's and the match saved with it.
        bool over = false;
        QEventLoop loop;
        m_camera.stopCameraRecordingAndHandoff([&] {
            over = true;
            loop.quit();
        });
        if (!over)
            loop.exec();
        if (!self)
            return true;
    }
    if (!m_match.matchStarted || !m_autosave.lastAutosaveFailed())
        return true;
    m_autosave.persistState(); // the disk may have room again
    if (!m_autosave.lastAutosaveFailed())
        return true;
    const QString text =
        QStringLiteral("%1\n\nLes actions enregistr\u00e9es depuis la derni\u00e8re sauvegarde r\u00e9ussie seront "
                       "perdues si tu quittes maintenant.")
            .arg(m_match.autosaveWarning.value_or(kAutosaveFailedWarning));
    return m_ports.dialogs.confirmQuitUnsaved(text);
}

void ClockPart::resetMatch()
{
    m_timer.stop();
    m_library.stopLibraryAutosave();
    m_match.savedMatchId.reset();
    m_video.unloadVideo();
    m_match.matchStarted = false;
    m_match.clockRunning = false;
    m_match.matchClockMs = 0;
    m_match.matchStartWallClockMs.reset();
    m_match.videoOffsetSeconds = 0;
    m_match.homeScore = 0;
    m_match.awayScore = 0;
    m_match.events.clear();
    // A new match starts clean: nothing of the finished match's video work is carried over.
    m_match.sequences.clear();
    m_match.annotations.clear();
    m_match.pendingSequenceStartMs.reset();
    m_match.annotating = false;
    m_match.strokes.clear();
    m_match.currentPoints.clear();
    m_match.lastLocalVideoPath.reset();
    m_match.videoWarning.reset();
    m_match.cameraResumeOffered = false;
    m_changed();
    // The autosave is the only copy of a match the library could not take: it stays, and is
    // offered back at the next start.
    if (!m_unsavedAtEnd)
        m_autosave.deleteAutosave();
    m_unsavedAtEnd = false;
}

} // namespace velorix
