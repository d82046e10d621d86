// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/camera_port.h"
#include "core/match/ports.h"
#include "core/model/match_state.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace velorix {

class AutosavePart;
class LibraryPart;
class VideoPart;

// Turns a capture file, whole or cut short by a crash, into the match's MP4 without encoding
// it again. A capture cut short keeps everything up to its last complete second or so. A
// camera service that records through capture files implements it too.
class CaptureFinisher {
public:
    struct Finished {
        qint64 durationMs = 0;        // of the finished file
        std::optional<QString> error; // set: nothing was written at the target
    };
    using Progress = std::function<void(int percent)>;
    using Done = std::function<void(Finished)>;

    virtual ~CaptureFinisher() = default;
    // Where the cameras write their recordings until a match takes them.
    virtual QString captureFolder() const = 0;
    // Works in the background; `progress` and `done` answer on the thread that asked, never before
    // returning and never once the finisher is gone. A failure leaves no file at `target`.
    virtual void finish(const QString &capture, const QString &target, Progress progress, Done done) = 0;
};

// A camera controller that records into a capture file readable whatever becomes of the process.
class CaptureFileSource {
public:
    virtual ~CaptureFileSource() = default;
    // The file the running recording is written to; empty when nothing records.
    virtual QString recordingFile() const = 0;
    // The recording ended by itself (the camera gone or failing, the disk full): what was kept
    // (its file, whole up to the fault, or an error when there is none) and whether the disk was
    // full. Called once, on the controller's thread, for the running recording only.
    using Lost = std::function<void(CameraController::Recorded kept, bool diskFull)>;
    virtual void setRecordingLostHandler(Lost lost) = 0;
};

// The question asked before leaving a match while the camera records ("Retour à l'accueil",
// closing the window). A dialogs port that can ask it implements this too; without it, the
// recording is stopped and kept without asking.
class RecordingLeaveDialogs {
public:
    virtual ~RecordingLeaveDialogs() = default;
    // True: "Arrêter et garder la vidéo"; false: "Rester".
    virtual bool askStopRecordingToLeave() = 0;
};

// What the coach does with a recording found in the capture folder that no match refers to.
enum class OrphanRecordingAnswer { Attach, Keep, Delete };
class OrphanRecordingDialogs {
public:
    virtual ~OrphanRecordingDialogs() = default;
    // `description` says which file (its name, when it was recorded, its size), as plain text;
    // "Rattacher au match" is offered only when `canAttach` (a match is open to take it).
    virtual OrphanRecordingAnswer askOrphanRecording(const QString &description, bool canAttach) = 0;
};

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
