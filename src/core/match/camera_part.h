// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/library_part.h"
#include "core/match/video_part.h"
#include "core/model/match_state.h"
#include "core/ports/screen_ports.h"
#include "core/ports/video_ports.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace velorix {

// How long the camera may take to start before the match screen gives up on it.
inline constexpr std::chrono::milliseconds kCameraStartTimeLimit{12000};

// The camera as the match's video: starting it, recording with the match clock, and at the end
// handing the recording over as the match's local video file.
class CameraPart final : public QObject {
    Q_OBJECT
public:
    struct Ports {
        MessagePort &messages;
        ScreenPort &screen;
        const WallClock &clock;
        CameraService *cameras; // none where the platform has no camera
        std::chrono::milliseconds startTimeLimit = kCameraStartTimeLimit;
    };
    CameraPart(MatchState &s, Ports ports, AutosavePart &autosave, VideoPart &video, LibraryPart &library,
               std::function<void()> changed);
    // A recording still running is ended without hand-off, and the camera released.
    ~CameraPart() override;

    // Camera mode is offered when at least one camera is found: now, or, with findCameras, once
    // the service answers. At start-up they are looked for once the screen has painted
    // (findCamerasOnceShown): the media framework's start never holds up the first picture.
    void detectCameras();
    void findCameras();
    void findCamerasOnceShown();

    void initCamera();
    static QString describeCameraError(const CameraError &error);
    void startCameraRecording();
    // "Reprendre l'enregistrement" after a fault: the camera started again where it was let go,
    // then the recording, in one press.
    void resumeCameraRecording();
    // Stops the recording, copies it into the recordings folder and goes on in file mode on the
    // copy. `finished` runs once that is over, whatever the outcome; it runs at once when there is
    // no recording to stop.
    void stopCameraRecordingAndHandoff(std::function<void()> finished = {});
    void disposeCamera();

    // The match clock stopped or started at `nowMs` (ms since the epoch): the recording follows.
    void onClockStopped(qint64 nowMs);
    void onClockStarted(qint64 nowMs);

    // The elapsed time of the recording running, as its badge shows it.
    std::optional<qint64> recordingElapsedNowMs() const;
    CameraController *camera() const { return m_camera.get(); }
    const QList<CameraDescription> &cameraList() const { return m_cameraList; }
    bool stopping() const { return m_stopping; }

signals:
    void stopFinished();

private:
    void useCameras(QList<CameraDescription> cameras);
    void failStart(const CameraError &error);
    void handOff(const QString &recordedFile);
    // A recording made once the match already held one as its video: kept in `file`, not the
    // match's video.
    void tellSecondRecording(const QString &file);

    MatchState &m_match;
    Ports m_ports;
    AutosavePart &m_autosave;
    VideoPart &m_video;
    LibraryPart &m_library;
    std::function<void()> m_changed;
    QList<CameraDescription> m_cameraList;
    std::unique_ptr<CameraController> m_camera;
    std::unique_ptr<CameraController> m_starting; // the controller being initialised
    QTimer m_startLimit;
    bool m_recordingStarting = false;
    bool m_recordWhenStarted = false; // the camera being started is to record at once
    bool m_stopping = false;
    // Held by a search for cameras still under way: its answer is dropped once this part is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velorix
