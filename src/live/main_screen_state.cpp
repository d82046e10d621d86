/*
 * Holds the match data in m_s and the setters through which the form and screen change it. Some
 * setters emit changed, which makes the screen render again; others only store the text. Names,
 * labels and colours are worked out on request from the current fields, so they follow edits
 * without being stored. Video and visibility questions go to the ports.
 */
#include "live/main_screen_state.h"

#include "live/periods.h"
#include "model/event_display.h"

namespace velorix {

MainScreenState::MainScreenState(MainScreenPorts ports, QObject *parent) : QObject(parent), m_p(ports)
{
    // Only the intervals are set here; neither timer is started.
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, &MainScreenState::_onClockTick);
    m_libraryTimer.setInterval(120 * 1000);
    connect(&m_libraryTimer, &QTimer::timeout, this, [this] { _saveCurrentMatchToLibrary(true); });
}

MainScreenState::~MainScreenState()
{
    m_clockTimer.stop();
    m_libraryTimer.stop();
}

// Looks the title up exactly. An unknown one stops debug builds at the assertion, while release
// builds get the first catalogue entry.
const ActionMeta &MainScreenState::_meta(const QString &catalogueTitle) const
{
    for (const ActionMeta &m : actionCatalogue())
        if (m.title == catalogueTitle)
            return m;
    // Only the six stat buttons ask, each with its own catalogue title.
    Q_ASSERT_X(false, "_meta", qUtf8Printable(catalogueTitle));
    return actionCatalogue().front();
}

QString MainScreenState::_homeTeamName() const
{
    return homeTeamName(m_s.homeNameField);
}
QString MainScreenState::_awayTeamName() const
{
    return awayTeamName(m_s.awayNameField);
}

QString MainScreenState::_displayTeam(const QString &code) const
{
    return displayTeam(code, m_s.homeNameField, m_s.awayNameField);
}

QString MainScreenState::_eventLabel(const MatchEvent &e) const
{
    return eventLabel(e, m_s.periodsCount, m_s.customActions);
}

quint32 MainScreenState::_eventColor(const MatchEvent &e) const
{
    return eventColor(e, m_s.customActions);
}
QString MainScreenState::_eventIcon(const MatchEvent &e) const
{
    return eventIcon(e, m_s.customActions);
}
QString MainScreenState::_formatDuration(qint64 ms)
{
    return formatDuration(ms);
}

void MainScreenState::setHomeNameField(const QString &t)
{
    m_s.homeNameField = t;
    emit changed();
}

void MainScreenState::setAwayNameField(const QString &t)
{
    m_s.awayNameField = t;
    emit changed();
}

// Stores without emitting changed, as the duration and address setters do, so typing causes no
// render.
void MainScreenState::setNumberInput(bool isHome, const QString &t)
{
    (isHome ? m_s.homeNumberInput : m_s.awayNumberInput) = t;
}

void MainScreenState::setHalfDurationField(const QString &t)
{
    m_s.halfDurationField = t;
}

void MainScreenState::setPeriodsCount(int n)
{
    // Anything but 3 becomes 2, so 5 is stored as 2.
    m_s.periodsCount = n == 3 ? 3 : 2;
    emit changed();
}

void MainScreenState::setStreamUrlField(const QString &t)
{
    m_s.streamUrlField = t;
}
void MainScreenState::setYoutubeUrlField(const QString &t)
{
    m_s.youtubeUrlField = t;
}

// All three flags are recomputed, so at most one is set. If kYoutubeSupported is false, value 2
// clears them all and videoSourceValue() returns 0.
void MainScreenState::setVideoSource(int value)
{
    m_s.isLiveMode = value == 1;
    m_s.isYoutubeMode = kYoutubeSupported && value == 2;
    m_s.isCameraMode = kCameraRecordingSupported && value == 3;
    emit changed();
}

int MainScreenState::videoSourceValue() const
{
    if (m_s.isYoutubeMode)
        return 2;
    if (m_s.isLiveMode)
        return 1;
    if (m_s.isCameraMode)
        return 3;
    return 0;
}

void MainScreenState::dismissVideoWarning()
{
    m_s.videoWarning.reset();
    emit changed();
}

// Emits nothing; the list shows the event at the next render.
void MainScreenState::appendEvent(const MatchEvent &e)
{
    m_s.events.append(e);
}

std::optional<qint64> MainScreenState::currentVideoPosition() const
{
    return m_p.video ? m_p.video->currentPositionMs() : std::nullopt;
}

bool MainScreenState::screenShown() const
{
    // Without a screen port, the screen counts as shown.
    return !m_p.screen || m_p.screen->isShown();
}

} // namespace velorix
