// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/camera_part.h"
#include "core/match/export_part.h"
#include "core/match/library_part.h"
#include "core/match/video_part.h"
#include "core/model/match_state.h"
#include "core/ports/dialog_ports.h"
#include "core/ports/screen_ports.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace velorix {

// The match clock, period breaks and time-outs, the end of the match, the return home and
// the reset for a new match.
class ClockPart final : public QObject {
    Q_OBJECT
public:
    struct Ports {
        const WallClock &clock;
        EndDialogs &dialogs;
        ScreenPort &screen;
        AnalysisScreens *analysis; // none: the match resets once ended
    };
    ClockPart(MatchState &s, Ports ports, VideoPart &video, CameraPart &camera, LibraryPart &library,
              ExportPart &exports, AutosavePart &autosave, std::function<void()> changed);

    void toggleTimer();
    void onClockTick();
    bool clockTimerActive() const { return m_timer.isActive(); }
    int periodBreaksSoFar() const;
    QString periodBreakButtonLabel() const;
    bool periodBreakButtonVisible() const;
    void triggerHalfTime();
    void triggerTimeOut(bool isHome);
    void endMatch();
    void confirmReturnHome();
    void returnToHome();
    void resetMatch();
    // Whether the app may close now: asks first when the last autosave failed, since the
    // changes since the last good one would go with it.
    bool confirmQuit();

private:
    void stopClockTimer();
    // The end of the match once the camera's recording, if any, is the match's video.
    void finishEndMatch();
    // A team event or period marker at the current match time.
    void appendMarker(const QString &team, const QString &title);

    MatchState &m_match;
    Ports m_ports;
    VideoPart &m_video;
    CameraPart &m_camera;
    LibraryPart &m_library;
    ExportPart &m_export;
    AutosavePart &m_autosave;
    std::function<void()> m_changed;
    QTimer m_timer;
    // The end of the match could not save it to the library: its autosave is the only copy.
    bool m_unsavedAtEnd = false;
};

} // namespace velorix
