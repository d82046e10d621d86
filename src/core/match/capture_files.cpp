// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/capture_files.h"

#include "core/match/autosave_part.h"
#include "core/match/library_part.h"
#include "core/match/video_part.h"
#include "core/model/periods.h"
#include "core/storage/atomic_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

namespace velorix {

bool isCaptureFileName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^camera_[0-9]{1,19}\\.mkv$"));
    return pattern.match(name).hasMatch();
}

QString recordingInProgressPath(const QString &appDataFolder)
{
    return QDir(appDataFolder).filePath(QStringLiteral("camera_recording.json"));
}

bool writeRecordingInProgress(const QString &path, const RecordingInProgress &recording, QString *error)
{
    const QJsonObject o{{QStringLiteral("captureFile"), recording.captureFile},
                        {QStringLiteral("startedAtMs"), double(recording.startedAtMs)}};
    return writeFileAtomically(path, QJsonDocument(o).toJson(QJsonDocument::Compact), error);
}

std::optional<RecordingInProgress> readRecordingInProgress(const QString &path)
{
    const auto bytes = readWholeFile(path, nullptr, 64 * 1024);
    if (!bytes)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
    RecordingInProgress recording{o.value(QStringLiteral("captureFile")).toString(),
                                  qint64(o.value(QStringLiteral("startedAtMs")).toDouble())};
    if (!isCaptureFileName(recording.captureFile))
        return std::nullopt;
    return recording;
}

QString newRecordingTarget(const QString &recordingsFolder, qint64 nowMs, QString *error)
{
    if (!QDir().mkpath(recordingsFolder)) {
        *error = QStringLiteral("dossier %1 impossible \u00e0 cr\u00e9er").arg(recordingsFolder);
        return {};
    }
    return QDir(recordingsFolder).filePath(QStringLiteral("match_%1.mp4").arg(nowMs));
}

CaptureRecovery::CaptureRecovery(MatchState &s, Ports ports, AutosavePart &autosave, VideoPart &video,
                                 LibraryPart &library, QObject *parent)
    : QObject(parent), m_match(s), m_ports(ports), m_autosave(autosave), m_video(video), m_library(library)
{
}

void CaptureRecovery::runAfterRecoveryOffer()
{
    QPointer<CaptureRecovery> self(this);
    m_ports.screen.afterNextFrame([self] {
        if (self)
            self->run();
    });
}

void CaptureRecovery::run()
{
    if (!m_ports.finisher || m_running)
        return;
    const QString note = recordingInProgressPath(m_autosave.appDataDir().path());
    const auto recording = readRecordingInProgress(note);
    if (!recording)
        return;
    const QString capture = QDir(m_ports.finisher->captureFolder()).filePath(recording->captureFile);
    if (!QFileInfo(capture).isFile()) {
        qWarning().noquote() << QStringLiteral("Enregistrement interrompu introuvable : %1").arg(capture);
        QFile::remove(note);
        return;
    }
    if (!m_match.matchStarted)
        return; // its match was not taken back: the file stays where it is
    const auto failed = [this, capture](const QString &why) {
        // Kept where it is and still noted: the next start tries again.
        m_ports.messages.showMessage(
            QStringLiteral("\u26A0\uFE0F Vid\u00e9o interrompue non r\u00e9cup\u00e9r\u00e9e : %1. Le fichier reste "
                           "dans %2.")
                .arg(why, capture),
            8000, kVideoErrorRed);
    };
    QString error;
    const QString target = newRecordingTarget(m_autosave.appDataDir().recordingsPath(), m_ports.clock.nowMs(), &error);
    if (target.isEmpty())
        return failed(error);
    m_running = true;
    const QString repairing = QStringLiteral("R\u00e9paration de la vid\u00e9o interrompue\u2026 %1 %");
    m_ports.messages.showMessage(repairing.arg(0), 60000);
    m_ports.finisher->finish(
        capture, target,
        [this, repairing](int percent) { m_ports.messages.showMessage(repairing.arg(percent), 60000); },
        [this, capture, note, target, failed](CaptureFinisher::Finished result) {
            m_running = false;
            if (result.error)
                return failed(*result.error);
            QFile::remove(capture);
            QFile::remove(note);
            m_match.isCameraMode = false;
            m_match.isLiveMode = false;
            m_match.isYoutubeMode = false;
            m_match.videoWarning.reset();
            // The match names the file from now on: the library and the autosave hold it.
            m_video.initVideo(target);
            m_library.saveCurrentMatchToLibrary(true);
            m_autosave.persistState();
            m_ports.messages.showMessage(QStringLiteral("Vid\u00e9o r\u00e9cup\u00e9r\u00e9e jusqu'\u00e0 %1.")
                                             .arg(formatDuration(result.durationMs)),
                                         6000);
        });
}

} // namespace velorix
