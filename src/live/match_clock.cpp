// The match clock, period breaks, time-outs, the end of the match and the reset.
#include "live/main_screen_state.h"
#include "live/periods.h"
#include "model/action_catalogue.h"

#include <QFile>

namespace velorix {

void MainScreenState::stopClockTimer()
{
    m_clockTimer.stop();
    m_s.clockRunning = false;
}

// Flips the clock between running and stopped, so a caller that needs it stopped has to test
// clockRunning first: a second call would start it again. Camera recording follows the clock in
// both directions.
void MainScreenState::_toggleTimer()
{
    const qint64 now = m_p.clock->nowMs();
    if (m_s.clockRunning) {
        stopClockTimer();
        // A recording that is already paused keeps its first pause start, so none of the pause is
        // lost from the total.
        if (m_s.cameraRecording && !m_s.cameraRecordingPaused) {
            m_s.cameraRecordingPaused = true;
            m_s.cameraPauseStartMs = now;
            if (m_p.camera)
                m_p.camera->pauseRecording(); // a refusal leaves the clock stopped all the same
        }
    } else {
        // Only the first start sets this. Restarts after a pause keep it, and _resetMatch clears
        // it for the next match.
        if (!m_s.matchStartWallClockMs)
            m_s.matchStartWallClockMs = now;
        m_clockTimer.start();
        if (m_s.cameraRecordingPaused) {
            if (m_p.camera)
                m_p.camera->resumeRecording();
            // Paused at 10000 and resumed at 25000 adds 15000 to the total. If no pause start was
            // recorded, value_or(now) makes the addition zero.
            m_s.cameraAccumulatedPauseMs += now - m_s.cameraPauseStartMs.value_or(now);
            m_s.cameraPauseStartMs.reset();
            m_s.cameraRecordingPaused = false;
        }
        m_s.clockRunning = true;
    }
    emit changed();
    _persistState();
}

void MainScreenState::_onClockTick()
{
    // Drops a tick that arrives once the clock has been stopped. Match time advances by counting
    // accepted ticks, not by reading the wall clock.
    if (!m_s.clockRunning)
        return;
    m_s.matchClockMs += 1000;
    emit changed();
}

int MainScreenState::_periodBreaksSoFar() const
{
    return periodBreaksSoFar(m_s.events);
}

QString MainScreenState::_periodBreakButtonLabel() const
{
    return periodBreakButtonLabel(m_s.periodsCount, _periodBreaksSoFar());
}

bool MainScreenState::periodBreakButtonVisible() const
{
    // With two periods the button shows until one break is recorded, with three until two are; a
    // single period gives 0 < 0 and never shows it.
    return _periodBreaksSoFar() < m_s.periodsCount - 1;
}

void MainScreenState::_triggerHalfTime()
{
    if (m_s.clockRunning)
        _toggleTimer();
    const int minutes = periodMinutes(m_s.halfDurationField);
    // Counted before the append below, because both the event title and the new clock value depend
    // on how many breaks came earlier.
    const int breaks = _periodBreaksSoFar();
    appendEvent(MatchEvent({.timestampMs = m_s.matchClockMs,
                            .team = kTeamArbitrage,
                            .playerNumber = 0,
                            .actionTitle = breaks == 0 ? titles::kHalfTime : titles::kSecondBreak,
                            .videoPositionMs = currentVideoPosition(),
                            .capturedAt = m_p.clock->nowMs()}));
    // The event keeps the time at which play stopped, then the clock jumps to the nominal end of
    // the period. With 30-minute periods the first break sets 1800000 ms and the second 3600000,
    // even if play ran to 31:10.
    m_s.matchClockMs = qint64(breaks + 1) * minutes * 60 * 1000;
    emit changed();
    _persistState();
}

void MainScreenState::_triggerTimeOut(bool isHome)
{
    if (m_s.clockRunning)
        _toggleTimer();
    // Unlike a period break, a time-out leaves the clock where it stopped, so play resumes from
    // the same time.
    appendEvent(MatchEvent({.timestampMs = m_s.matchClockMs,
                            .team = isHome ? kTeamHome : kTeamAway,
                            .playerNumber = 0,
                            .actionTitle = titles::kTimeOut,
                            .videoPositionMs = currentVideoPosition(),
                            .capturedAt = m_p.clock->nowMs()}));
    emit changed();
    _persistState();
}

void MainScreenState::_undoLastAction()
{
    if (m_s.events.isEmpty())
        return;
    const MatchEvent last = m_s.events.takeLast();
    if (isGoal(last.actionTitle())) {
        // A reference, so that the decrement reaches the stored score. Any team code other than
        // home counts as away, and the score never drops below zero here.
        int &score = last.team() == kTeamHome ? m_s.homeScore : m_s.awayScore;
        if (score > 0)
            --score;
    }
    emit changed();
    _persistState();
}

void MainScreenState::_endMatch()
{
    // One multi-argument arg(): a team name holding "%2" must not be substituted again.
    const QString text = QStringLiteral("%1 %2 - %3 %4\n%5 action(s) enregistr\u00e9e(s).\n\n"
                                        "Le chronom\u00e8tre sera arr\u00eat\u00e9 et tu pourras exporter le match. "
                                        "L'\u00e9cran de configuration s'ouvrira ensuite pour un nouveau match.")
                             .arg(_homeTeamName(), QString::number(m_s.homeScore), QString::number(m_s.awayScore),
                                  _awayTeamName(), QString::number(m_s.events.size()));
    // Declining leaves the clock, the video and the match untouched.
    if (!m_p.end->confirmEndMatch(text))
        return;

    if (m_s.clockRunning)
        _toggleTimer();
    if (m_p.video)
        m_p.video->pause();

    _stopLibraryAutosave();
    // Saving comes before the naming step, which rewrites the label of an entry already on disk,
    // and before the reset, which forgets the id.
    m_s.savedMatchId = _saveMatchToLibrary(m_s.savedMatchId);
    emit changed();

    if (m_s.savedMatchId && screenShown()) {
        const std::optional<QString> name = m_p.end->askMatchName();
        if (name && !name->isEmpty())
            _renameSavedMatch(*m_s.savedMatchId, *name);
    }
    // The export and analysis choices are offered once those features exist; until then the
    // closing dialogs would offer nothing but "go on", so they are not shown.
    if (!screenShown())
        return;
    _resetMatch();
}

void MainScreenState::_confirmReturnHome()
{
    // The question is asked only while the clock runs; with a stopped clock the return goes ahead
    // directly.
    if (m_s.clockRunning && !m_p.end->confirmReturnHome())
        return;
    _returnToHome();
}

void MainScreenState::_returnToHome()
{
    // Has to precede the reset, which wipes the events and scores. The save skips a match that
    // never started, or one without events at 0-0.
    _saveCurrentMatchToLibrary(true);
    _resetMatch();
}

// Blanks the match and its video work. Team names, rosters, goalies, period count and period
// length are not cleared, so the setup form still holds them for the next match.
void MainScreenState::_resetMatch()
{
    m_clockTimer.stop();
    _stopLibraryAutosave();
    // Without an id the next library save creates a new entry instead of overwriting the match
    // just finished.
    m_s.savedMatchId.reset();
    if (m_p.video)
        m_p.video->pause();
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
    emit changed();
    QFile::remove(_autosaveFile());
}

} // namespace velorix
