// SPDX-License-Identifier: GPL-3.0-or-later
// The camera as the match's video: start, recording with the clock, hand-off of the file.
#include "core/match/camera_part.h"

#include "core/match/capture_files.h"
#include "core/model/periods.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStorageInfo>
#include <algorithm>
#include <utility>

namespace velorix {

namespace {
// The recording moved into `target`: a rename when both are on one volume (instant, however long
// the match), else a copy then the original deleted (a failure to delete it is ignored).
bool moveRecording(const QString &recorded, const QString &target, QString *error)
{
    if (QFile::rename(recorded, target))
        return true;
    QFile source(recorded);
    if (!source.copy(target)) {
        *error = source.errorString();
        QFile::remove(target); // a copy cut short is no recording
        return false;
    }
    if (!QFile::remove(recorded))
        qWarning().noquote() << QStringLiteral("Enregistrement de la cam\u00e9ra non supprim\u00e9 : %1").arg(recorded);
    return true;
}

// Released now; the object itself goes at the next turn of the loop, since this may run inside
// one of its own answers.
void discard(std::unique_ptr<CameraController> controller)
{
    if (!controller)
        return;
    controller->release();
    QObject::disconnect(controller.get(), nullptr, nullptr, nullptr);
    // This release() is the unique_ptr's: it gives up ownership without deleting, so that
    // deleteLater decides when the object goes. The one above is the controller's own.
    controller.release()->deleteLater();
}
} // namespace

CameraPart::CameraPart(MatchState &s, Ports ports, AutosavePart &autosave, VideoPart &video, LibraryPart &library,
                       std::function<void()> changed)
    : m_match(s), m_ports(ports), m_autosave(autosave), m_video(video), m_library(library),
      m_changed(std::move(changed))
{
    // One timer serves each start: initCamera arms it, and the controller's answer or failStart
    // stops it.
    m_startLimit.setSingleShot(true);
    connect(&m_startLimit, &QTimer::timeout, this, [this] {
        if (!m_starting)
            return;
        // The controller goes before the failure is announced: m_starting is then empty and no
        // late answer can follow the error text.
        discard(std::move(m_starting));
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_ports.startTimeLimit).count();
        failStart(
            CameraError::other(QStringLiteral("la cam\u00e9ra n'a pas d\u00e9marr\u00e9 en %1 secondes").arg(seconds)));
    });
}

CameraPart::~CameraPart()
{
    // The controllers are released here and then deleted with their unique_ptr members, without
    // waiting for the event loop as discard does.
    m_startLimit.stop();
    if (m_starting)
        m_starting->release();
    if (m_camera)
        m_camera->release(); // ends a recording still running, without hand-off
}

void CameraPart::detectCameras()
{
    useCameras(m_ports.cameras ? m_ports.cameras->availableCameras() : QList<CameraDescription>());
}

void CameraPart::findCameras()
{
    if (!m_ports.cameras) {
        useCameras({});
        return;
    }
    m_ports.cameras->findCameras([this, alive = std::weak_ptr<bool>(m_alive)](QList<CameraDescription> cameras) {
        if (!alive.expired())
            useCameras(std::move(cameras));
    });
}

void CameraPart::findCamerasOnceShown()
{
    m_ports.screen.afterNextFrame([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired())
            findCameras();
    });
}

void CameraPart::useCameras(QList<CameraDescription> cameras)
{
    m_cameraList = std::move(cameras);
    m_match.cameraRecordingSupported = !m_cameraList.isEmpty();
    if (!m_match.cameraRecordingSupported)
        m_match.isCameraMode = false;
    m_changed();
}

void CameraPart::failStart(const CameraError &error)
{
    m_startLimit.stop();
    m_recordWhenStarted = false;
    m_match.cameraStarting = false;
    m_match.cameraErrorText = describeCameraError(error);
    m_changed();
}

void CameraPart::initCamera()
{
    if (m_match.cameraStarting || m_camera)
        return;
    m_match.cameraStarting = true;
    m_match.cameraErrorText.reset();
    m_changed();

    m_cameraList = m_ports.cameras ? m_ports.cameras->availableCameras() : QList<CameraDescription>();
    if (m_cameraList.isEmpty()) {
        failStart(CameraError::service(camera_codes::kNoCamera));
        return;
    }
    auto chosen = std::find_if(m_cameraList.cbegin(), m_cameraList.cend(),
                               [](const CameraDescription &c) { return c.facing == CameraFacing::Back; });
    if (chosen == m_cameraList.cend())
        chosen = m_cameraList.cbegin();
    m_starting = m_ports.cameras->createController(*chosen, CameraResolution::High, true);
    m_startLimit.start(m_ports.startTimeLimit);
    // Owned by m_starting: it never answers once released or gone, so `this` is still there.
    m_starting->initialize([this](std::optional<CameraError> error) {
        m_startLimit.stop();
        std::unique_ptr<CameraController> controller = std::move(m_starting);
        if (error) {
            discard(std::move(controller));
            failStart(*error);
            return;
        }
        m_match.cameraStarting = false;
        const bool record = std::exchange(m_recordWhenStarted, false);
        if (!m_ports.screen.isShown()) {
            discard(std::move(controller));
            return;
        }
        m_camera = std::move(controller);
        m_changed();
        if (record)
            startCameraRecording();
    });
}

// Only service errors are matched by code. An unknown code shows its description, or the code
// itself when the description is empty.
QString CameraPart::describeCameraError(const CameraError &error)
{
    using namespace camera_codes;
    if (!error.isServiceError())
        return QStringLiteral("Erreur cam\u00e9ra : %1").arg(error.description);
    if (error.code == kAccessDenied || error.code == kAccessDeniedWithoutPrompt || error.code == kAccessRestricted)
        return QStringLiteral("Acc\u00e8s \u00e0 la cam\u00e9ra refus\u00e9. Active-le dans les r\u00e9glages "
                              "syst\u00e8me de l'appareil.");
    if (error.code == kAudioAccessDenied)
        return QStringLiteral("Acc\u00e8s au microphone refus\u00e9. Active-le dans les r\u00e9glages "
                              "syst\u00e8me de l'appareil.");
    if (error.code == kNoCamera)
        return QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e sur cet appareil.");
    return QStringLiteral("Erreur cam\u00e9ra : %1").arg(error.description.isEmpty() ? error.code : error.description);
}

void CameraPart::resumeCameraRecording()
{
    if (m_camera)
        return startCameraRecording();
    m_recordWhenStarted = true; // also when it is starting already
    initCamera();
}

void CameraPart::startCameraRecording()
{
    if (!m_camera || !m_camera->isInitialized() || m_match.cameraRecording || m_recordingStarting)
        return;
    m_recordingStarting = true;
    m_camera->startRecording([this](std::optional<CameraError> error) {
        m_recordingStarting = false;
        if (error) {
            m_match.cameraErrorText = describeCameraError(*error);
            m_changed();
            return;
        }
        m_match.cameraErrorText.reset();
        m_match.cameraResumeOffered = false;
        // Noted beside the autosave: a crash from now on leaves a file the next start finds.
        if (auto *source = dynamic_cast<CaptureFileSource *>(m_camera.get())) {
            const QString file = QFileInfo(source->recordingFile()).fileName();
            QString noteError;
            if (isCaptureFileName(file) &&
                !writeRecordingInProgress(recordingInProgressPath(m_autosave.appDataDir().path()),
                                          {file, m_ports.clock.nowMs()}, &noteError))
                qWarning().noquote() << QStringLiteral("Enregistrement en cours non not\u00e9 : %1").arg(noteError);
        }
        if (auto *source = dynamic_cast<CaptureFileSource *>(m_camera.get()))
            source->setRecordingLostHandler([this](CameraController::Recorded kept, bool diskFull) {
                // The camera is let go (it can be started again); the match stays in camera mode
                // with no recording, so an action tagged from now on gets no video position, and
                // the footage kept becomes the match's video.
                const QString told =
                    diskFull ? QStringLiteral("Disque presque plein : enregistrement arr\u00eat\u00e9, la vid\u00e9o "
                                              "jusqu'ici est conserv\u00e9e.")
                             : QStringLiteral("Cam\u00e9ra d\u00e9connect\u00e9e : la vid\u00e9o jusqu'ici est "
                                              "conserv\u00e9e.");
                m_match.cameraRecording = false;
                m_match.cameraRecordingPaused = false;
                m_match.cameraRecordingStartMs.reset();
                m_match.cameraPauseStartMs.reset();
                m_match.cameraAccumulatedPauseMs = 0;
                m_match.cameraErrorText = told;
                m_match.cameraResumeOffered = true;
                disposeCamera();
                m_ports.messages.showMessage(QStringLiteral("\u26A0\uFE0F ") + told, 8000, kVideoErrorRed);
                m_changed();
                if (kept.error)
                    return;
                QString error;
                const QString target =
                    newRecordingTarget(m_autosave.appDataDir().recordingsPath(), m_ports.clock.nowMs(), &error);
                const auto take = [this](const QString &file) {
                    QFile::remove(recordingInProgressPath(m_autosave.appDataDir().path()));
                    if (m_match.lastLocalVideoPath && *m_match.lastLocalVideoPath != file)
                        tellSecondRecording(file); // the match keeps the first
                    else
                        m_match.lastLocalVideoPath = file;
                    m_library.saveCurrentMatchToLibrary(true);
                    m_autosave.persistState();
                    m_changed();
                };
                // Taken as it is (Matroska plays as well) where the disk has no room for a copy.
                const auto takeAsItIs = [this, take, target, capture = kept.filePath] {
                    QString why;
                    const QString mkv = target.isEmpty() ? QString() : QString(target).replace(".mp4", ".mkv");
                    if (!mkv.isEmpty() && QFile::rename(capture, mkv))
                        return take(mkv);
                    take(capture); // the match refers to it where it is
                    m_ports.messages.showMessage(
                        QStringLiteral("\u26A0\uFE0F Vid\u00e9o non d\u00e9plac\u00e9e : elle reste dans %1.")
                            .arg(capture),
                        8000, kVideoErrorRed);
                };
                auto *finisher = dynamic_cast<CaptureFinisher *>(m_ports.cameras);
                const qint64 size = QFileInfo(kept.filePath).size();
                if (target.isEmpty() || !finisher ||
                    QStorageInfo(QFileInfo(target).absolutePath()).bytesAvailable() < size + size / 10 + (1 << 20))
                    return takeAsItIs();
                QPointer<CameraPart> self(this);
                finisher->finish(
                    kept.filePath, target, {},
                    [self, take, takeAsItIs, target, capture = kept.filePath](CaptureFinisher::Finished r) {
                        if (!self)
                            return;
                        if (r.error)
                            return takeAsItIs();
                        QFile::remove(capture);
                        take(target);
                    });
            });
        m_match.cameraRecording = true;
        m_match.cameraRecordingPaused = false;
        m_match.cameraRecordingStartMs = m_ports.clock.nowMs();
        m_match.cameraPauseStartMs.reset();
        m_match.cameraAccumulatedPauseMs = 0;
        m_changed();
        m_autosave.persistState();
    });
}

// Pauses the recording along with the match clock and notes when, for onClockStarted to measure
// the pause. A second stop in a row does nothing, which keeps the first pause time.
void CameraPart::onClockStopped(qint64 nowMs)
{
    if (!m_match.isCameraMode || !m_match.cameraRecording || m_match.cameraRecordingPaused)
        return;
    m_match.cameraRecordingPaused = true;
    m_match.cameraPauseStartMs = nowMs;
    if (m_camera)
        m_camera->pauseRecording(); // a refusal leaves the clock stopped all the same
}

void CameraPart::onClockStarted(qint64 nowMs)
{
    if (!m_match.isCameraMode || !m_match.cameraRecording || !m_match.cameraRecordingPaused)
        return;
    if (m_camera)
        m_camera->resumeRecording();
    // A pause begun at 4000 and ended at 4300 adds 300. With no pause start noted, value_or makes
    // the difference 0.
    m_match.cameraAccumulatedPauseMs += nowMs - m_match.cameraPauseStartMs.value_or(nowMs);
    m_match.cameraPauseStartMs.reset();
    m_match.cameraRecordingPaused = false;
}

void CameraPart::stopCameraRecordingAndHandoff(std::function<void()> finished)
{
    if (m_stopping) {
        // The stop under way ends it; the caller waits for that one.
        if (finished)
            connect(
                this, &CameraPart::stopFinished, this, [finished] { finished(); }, Qt::SingleShotConnection);
        return;
    }
    if (!m_camera || !m_match.cameraRecording) {
        if (finished)
            finished();
        return;
    }
    m_stopping = true;
    m_changed();
    if (finished)
        connect(
            this, &CameraPart::stopFinished, this, [finished] { finished(); }, Qt::SingleShotConnection);
    m_camera->stopRecording([this](CameraController::Recorded recorded) {
        m_match.cameraRecording = false;
        m_match.cameraRecordingPaused = false;
        if (recorded.error) {
            m_match.cameraErrorText = describeCameraError(*recorded.error);
            m_stopping = false;
            m_changed();
            emit stopFinished();
            return;
        }
        m_changed();
        handOff(recorded.filePath); // ends the stop
    });
}

void CameraPart::handOff(const QString &recordedFile)
{
    const auto over = [this] {
        m_stopping = false;
        m_changed();
        emit stopFinished();
    };
    const auto failed = [this, over, recordedFile](const QString &error) {
        // The file stays where the camera left it, still noted beside the autosave, and the match
        // refers to it there: saved now, it keeps its video; the coach is told where.
        m_match.lastLocalVideoPath = recordedFile;
        m_autosave.persistState();
        m_ports.messages.showMessage(
            QStringLiteral("\u26A0\uFE0F Vid\u00e9o non sauvegard\u00e9e : %1. Elle reste dans %2.")
                .arg(error, recordedFile),
            8000, kVideoErrorRed);
        m_match.cameraErrorText = QStringLiteral("Vid\u00e9o non sauvegard\u00e9e : %1").arg(error);
        over();
    };
    const auto taken = [this, over](const QString &target) {
        QFile::remove(recordingInProgressPath(m_autosave.appDataDir().path()));
        disposeCamera();
        m_match.isCameraMode = false;
        m_match.isLiveMode = false;
        m_match.isYoutubeMode = false;
        m_match.cameraRecordingStartMs.reset();
        m_match.cameraPauseStartMs.reset();
        m_match.cameraAccumulatedPauseMs = 0;
        m_match.cameraErrorText.reset();
        m_changed();
        // The player opens in the background; the match names the file from now on, so the library
        // and the autosave below already hold it. A match that holds an earlier recording (the
        // camera failed, then filmed again) keeps that one, and the coach is told of this one.
        if (m_match.lastLocalVideoPath && *m_match.lastLocalVideoPath != target)
            tellSecondRecording(target);
        m_video.initVideo(m_match.lastLocalVideoPath.value_or(target));
        m_library.saveCurrentMatchToLibrary(true);
        m_autosave.persistState();
        over();
    };

    QString error;
    const QString target = newRecordingTarget(m_autosave.appDataDir().recordingsPath(), m_ports.clock.nowMs(), &error);
    if (target.isEmpty())
        return failed(error);
    auto *finisher = dynamic_cast<CaptureFinisher *>(m_ports.cameras);
    if (!finisher) {
        if (!moveRecording(recordedFile, target, &error))
            return failed(error);
        return taken(target);
    }
    // Remuxed into the recordings folder by a thread of the finisher: the window stays free
    // however long the match, and no copy crosses volumes.
    const QString finishing = QStringLiteral("Finalisation de la vid\u00e9o\u2026 %1 %");
    QPointer<CameraPart> self(this);
    finisher->finish(
        recordedFile, target,
        [self, finishing](int percent) {
            if (self)
                self->m_ports.messages.showMessage(finishing.arg(percent), 60000);
        },
        [self, recordedFile, target, failed, taken](CaptureFinisher::Finished result) {
            if (!self)
                return;
            if (result.error)
                return failed(*result.error);
            if (!QFile::remove(recordedFile))
                qWarning().noquote()
                    << QStringLiteral("Enregistrement de la cam\u00e9ra non supprim\u00e9 : %1").arg(recordedFile);
            self->m_ports.messages.showMessage(
                QStringLiteral("Vid\u00e9o enregistr\u00e9e (%1).").arg(formatDuration(result.durationMs)), 3000);
            taken(target);
        });
}

void CameraPart::tellSecondRecording(const QString &file)
{
    m_ports.messages.showMessage(
        QStringLiteral("Vid\u00e9o suivante enregistr\u00e9e dans %1 : la premi\u00e8re reste la vid\u00e9o du match "
                       "(\u00ab Associer / changer la vid\u00e9o \u00bb pour prendre celle-ci).")
            .arg(file),
        12000);
}

std::optional<qint64> CameraPart::recordingElapsedNowMs() const
{
    return recordingElapsedMs(m_match, m_ports.clock.nowMs());
}

// m_camera is emptied before the release, so initCamera can open a camera again. Without a camera
// this does nothing, as discard accepts null.
void CameraPart::disposeCamera()
{
    std::unique_ptr<CameraController> old = std::move(m_camera);
    discard(std::move(old));
}

} // namespace velorix
