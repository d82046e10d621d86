// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/capture_files.h"

#include "core/match/autosave_part.h"
#include "core/match/library_part.h"
#include "core/match/video_part.h"
#include "core/model/periods.h"
#include "core/storage/atomic_file.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

namespace velorix {

// Recovers camera footage left behind when the program ended during a recording. A small JSON note
// names the capture being filmed; at the next start run() reads it and, if the match was taken
// back, has the finisher turn that capture into an MP4 which becomes the match's video. Captures
// that no match refers to are then offered to the coach one by one, and attaching one goes through
// the same repair. A repair runs in the background and calls offerOrphans() from its answer, so
// m_running bars a second pass meanwhile and m_answered holds the files not to ask about again.
bool isCaptureFileName(const QString &name)
{
    // At most 19 digits, the length of the largest qint64; no folder separator can match, so a
    // name joined to the capture folder stays inside it.
    static const QRegularExpression pattern(QStringLiteral("^camera_[0-9]{1,19}\\.mkv$"));
    return pattern.match(name).hasMatch();
}

QString recordingInProgressPath(const QString &appDataFolder)
{
    return QDir(appDataFolder).filePath(QStringLiteral("camera_recording.json"));
}

bool writeRecordingInProgress(const QString &path, const RecordingInProgress &recording, QString *error)
{
    // JSON numbers are doubles: exact up to 2^53, far above any present time in milliseconds.
    const QJsonObject o{{QStringLiteral("captureFile"), recording.captureFile},
                        {QStringLiteral("startedAtMs"), double(recording.startedAtMs)}};
    return writeFileAtomically(path, QJsonDocument(o).toJson(QJsonDocument::Compact), error);
}

std::optional<RecordingInProgress> readRecordingInProgress(const QString &path)
{
    const auto bytes = readWholeFile(path, nullptr, 64 * 1024);
    if (!bytes)
        return std::nullopt;
    // Malformed JSON gives an empty object, hence an empty name, which the check below turns down.
    const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
    RecordingInProgress recording{o.value(QStringLiteral("captureFile")).toString(),
                                  qint64(o.value(QStringLiteral("startedAtMs")).toDouble())};
    if (!isCaptureFileName(recording.captureFile))
        return std::nullopt;
    return recording;
}

// Gives the path without creating the file: nowMs 1700000000000 gives match_1700000000000.mp4. On
// failure the result is empty and `error`, which must not be null, says why.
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
    // While the camera records, the note belongs to that recording and must not be taken for an
    // interrupted one.
    if (!m_ports.finisher || m_running || m_match.cameraRecording)
        return;
    const QString note = recordingInProgressPath(m_autosave.appDataDir().path());
    if (const auto recording = readRecordingInProgress(note)) {
        const QString capture = QDir(m_ports.finisher->captureFolder()).filePath(recording->captureFile);
        if (!QFileInfo(capture).isFile()) {
            qWarning().noquote() << QStringLiteral("Enregistrement interrompu introuvable : %1").arg(capture);
            // Without its file the note is of no use, and would bring the same warning at every
            // start.
            QFile::remove(note);
        } else if (m_match.matchStarted) {
            // No orphans are offered here: the repair does that once the finisher has answered.
            return repair(capture, note);
        } else {
            // Its match was not taken back: the file is offered below like any other one.
            QFile::remove(note);
        }
    }
    // Asked over the screen the recovery offer led to, once it has painted.
    QPointer<CaptureRecovery> self(this);
    m_ports.screen.afterNextFrame([self] {
        if (self)
            self->offerOrphans();
    });
}

// `note` is empty when the coach attached the capture by hand; that also decides below which video
// the match keeps.
void CaptureRecovery::repair(const QString &capture, const QString &note)
{
    const auto failed = [this, capture](const QString &why) {
        // Kept where it is (and still noted, if it was): the next start tries again.
        m_ports.messages.showMessage(
            QStringLiteral("\u26A0\uFE0F Vid\u00e9o interrompue non r\u00e9cup\u00e9r\u00e9e : %1. Le fichier reste "
                           "dans %2.")
                .arg(why, capture),
            8000, kVideoErrorRed);
        // Otherwise the offerOrphans() that follows a failure would ask at once about this same
        // file.
        m_answered << QFileInfo(capture).absoluteFilePath();
    };
    QString error;
    const QString target = newRecordingTarget(m_autosave.appDataDir().recordingsPath(), m_ports.clock.nowMs(), &error);
    if (target.isEmpty())
        return failed(error);
    m_running = true;
    const QString repairing = QStringLiteral("R\u00e9paration de la vid\u00e9o interrompue\u2026 %1 %");
    m_ports.messages.showMessage(repairing.arg(0), 60000);
    QPointer<CaptureRecovery> self(this);
    m_ports.finisher->finish(
        capture, target,
        [self, repairing](int percent) {
            if (self)
                self->m_ports.messages.showMessage(repairing.arg(percent), 60000);
        },
        [self, capture, note, target, failed](CaptureFinisher::Finished result) {
            // Checked first, since `failed` holds a bare `this`.
            if (!self)
                return;
            // Cleared before either call to offerOrphans(), which returns at once while it is set.
            self->m_running = false;
            if (result.error) {
                failed(*result.error);
                return self->offerOrphans();
            }
            // The capture goes before its note: if the program stops between the two, run() finds
            // a note without a file and clears it.
            QFile::remove(capture);
            if (!note.isEmpty())
                QFile::remove(note);
            MatchState &match = self->m_match;
            match.isCameraMode = false;
            match.isLiveMode = false;
            match.isYoutubeMode = false;
            match.videoWarning.reset();
            // The match names the file from now on: the library and the autosave hold it. A match
            // that already held an earlier recording of its own (the camera failed, then filmed
            // again) keeps that one; a recording the coach chose to attach replaces it.
            const bool keepEarlier = !note.isEmpty() && match.lastLocalVideoPath &&
                                     QFileInfo(*match.lastLocalVideoPath) != QFileInfo(capture);
            // A match whose video is the capture itself, as after a failed hand-off, has no
            // earlier one to keep: that file has just been removed, so the target takes its place.
            self->m_video.initVideo(keepEarlier ? *match.lastLocalVideoPath : target);
            self->m_library.saveCurrentMatchToLibrary(true);
            self->m_autosave.persistState();
            const QString until = formatDuration(result.durationMs);
            self->m_ports.messages.showMessage(
                keepEarlier ? QStringLiteral("Vid\u00e9o r\u00e9cup\u00e9r\u00e9e jusqu'\u00e0 %1 dans %2 : la "
                                             "premi\u00e8re reste la vid\u00e9o du match.")
                                  .arg(until, target)
                            : QStringLiteral("Vid\u00e9o r\u00e9cup\u00e9r\u00e9e jusqu'\u00e0 %1.").arg(until),
                keepEarlier ? 12000 : 6000);
            // Takes up the questions that attaching a file broke off.
            self->offerOrphans();
        });
}

namespace {
// How many such recordings are asked about at one start; the others wait for the next.
constexpr int kOrphansAskedAtOnce = 5;

QString describeCapture(const QFileInfo &file)
{
    bool ok = false;
    // Skips the 7 characters of "camera_": camera_1700000000000.mkv gives 1700000000000. Nineteen
    // digits can still exceed a qint64; the file's modification time then stands in.
    const qint64 ms = file.completeBaseName().mid(7).toLongLong(&ok);
    const QDateTime when = ok ? QDateTime::fromMSecsSinceEpoch(ms).toLocalTime() : file.lastModified();
    // The size is in units of 2^20 bytes with a French decimal comma: 157286400 bytes read "150,0
    // Mo".
    return QStringLiteral("%1 (enregistr\u00e9e le %2 \u00e0 %3, %4 Mo)")
        .arg(file.fileName(), when.toString(QStringLiteral("dd/MM/yyyy")), when.toString(QStringLiteral("HH:mm")),
             QLocale(QLocale::French).toString(double(file.size()) / (1 << 20), 'f', 1));
}
} // namespace

void CaptureRecovery::offerOrphans()
{
    if (!m_ports.orphans || m_running || m_match.cameraRecording)
        return;
    // Needs a finisher: run() has already returned when there is none.
    const QDir folder(m_ports.finisher->captureFolder());
    QStringList taken = m_answered;
    // Paths are compared as text, so each is made absolute first.
    const auto refer = [&taken](const QString &path) {
        if (!path.isEmpty())
            taken << QFileInfo(path).absoluteFilePath();
    };
    refer(m_match.lastLocalVideoPath.value_or(QString()));
    // Another match may have a capture as its video, left where it was filmed; offering it here
    // could get it deleted.
    for (const LibraryEntry &entry : m_library.listSavedMatches())
        refer(entry.lastLocalVideoPath);
    // A note still present after a failed repair keeps its capture for the next try.
    if (const auto recording = readRecordingInProgress(recordingInProgressPath(m_autosave.appDataDir().path())))
        refer(folder.filePath(recording->captureFile));

    int asked = 0;
    QPointer<CaptureRecovery> self(this);
    // Newest first. The wildcard is looser than the name check: camera_old.mkv passes it and is
    // skipped below.
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("camera_*.mkv")}, QDir::Files, QDir::Time)) {
        if (!isCaptureFileName(file.fileName()) || taken.contains(file.absoluteFilePath()))
            continue;
        // Only files really asked about count; the sixth ends the pass.
        if (++asked > kOrphansAskedAtOnce)
            return;
        const OrphanRecordingAnswer answer =
            m_ports.orphans->askOrphanRecording(describeCapture(file), m_match.matchStarted);
        // This object may have gone while the question was open, so no member is touched before
        // this check.
        if (!self)
            return;
        switch (answer) {
        case OrphanRecordingAnswer::Attach:
            // With no match to attach to, the answer counts as Keep.
            if (m_match.matchStarted)
                return repair(file.absoluteFilePath(), QString()); // the others are asked about after
            m_answered << file.absoluteFilePath();
            break;
        case OrphanRecordingAnswer::Delete:
            if (!QFile::remove(file.absoluteFilePath()))
                m_ports.messages.showMessage(
                    QStringLiteral("\u26A0\uFE0F Vid\u00e9o non supprim\u00e9e : %1").arg(file.absoluteFilePath()),
                    8000, kVideoErrorRed);
            break;
        case OrphanRecordingAnswer::Keep:
            m_answered << file.absoluteFilePath();
            break;
        }
    }
}

} // namespace velorix
