// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_state.h"
#include "core/ports/dialog_ports.h"
#include "core/ports/screen_ports.h"
#include "core/ports/video_ports.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace velorix {

class AutosavePart;
class LibraryPart;
class VideoPart;

// Whether a stored name may be that of a capture file: "camera_{ms}.mkv", a plain name that
// cannot lead out of the capture folder.
bool isCaptureFileName(const QString &name);

// The recording in progress, kept beside the autosave from its start until the match has taken
// its file: what finds it again after a crash, and what a failed hand-off leaves to say where
// the footage is.
struct RecordingInProgress {
    QString captureFile; // a plain name in the capture folder
    qint64 startedAtMs = 0;
};
QString recordingInProgressPath(const QString &appDataFolder);
bool writeRecordingInProgress(const QString &path, const RecordingInProgress &recording, QString *error = nullptr);
// None when missing, unreadable, or naming anything but a capture file.
std::optional<RecordingInProgress> readRecordingInProgress(const QString &path);

// Where a finished recording goes: "match_{ms}.mp4" in the recordings folder, created if missing;
// empty with `error` set when it cannot be.
QString newRecordingTarget(const QString &recordingsFolder, qint64 nowMs, QString *error);

// At start-up, once the recovery offer is over: a recording the last run left cut short is
// remuxed up to its last whole second and becomes the video of the match it belonged to. Then
// every other recording of the capture folder that no match refers to is offered to the coach,
// never deleted unasked.
class CaptureRecovery final : public QObject {
    Q_OBJECT
public:
    struct Ports {
        MessagePort &messages;
        ScreenPort &screen;
        const WallClock &clock;
        CaptureFinisher *finisher;       // none: nothing to repair
        OrphanRecordingDialogs *orphans; // none: such recordings stay where they are
    };
    CaptureRecovery(MatchState &s, Ports ports, AutosavePart &autosave, VideoPart &video, LibraryPart &library,
                    QObject *parent);
    // After the next frame, behind the recovery offer that start-up shows then.
    void runAfterRecoveryOffer();
    void run();
    bool running() const { return m_running; }

private:
    // Remuxed into the recordings folder and made the open match's video; `note`, when given,
    // goes once that is done. The offer of the other recordings follows.
    void repair(const QString &capture, const QString &note);
    void offerOrphans();

    MatchState &m_match;
    Ports m_ports;
    AutosavePart &m_autosave;
    VideoPart &m_video;
    LibraryPart &m_library;
    bool m_running = false;
    QStringList m_answered; // the recordings the coach chose to keep, not asked about again this run
};

} // namespace velorix
