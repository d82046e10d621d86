// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/voice_notes_part.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

namespace velorix {

// Records, plays back and deletes the voice notes of events and sequences. A press on the record
// button asks newPath for a file and starts the recorder on it; that file becomes the note only
// once the recorder has stopped with a result, and a failed attempt removes it. For an event,
// VoiceNotesPart runs the dialog on a temporary EventVoiceNote, takes the final path from finish()
// and compares it with the stored one to decide whether to update the match and delete the old
// file.
VoiceNoteRecording::VoiceNoteRecording(AudioDevices *devices, std::function<std::optional<QString>()> newPath,
                                       std::optional<QString> path,
                                       std::function<void(const std::optional<QString> &)> deleteNow)
    : m_devices(devices), m_newPath(std::move(newPath)), m_deleteNow(std::move(deleteNow)), m_path(std::move(path))
{
}

VoiceNoteRecording::~VoiceNoteRecording() = default;

namespace {
const QString kStartFailed = QStringLiteral("\u26A0\uFE0F L'enregistrement n'a pas pu d\u00e9marrer : le micro ne "
                                            "r\u00e9pond pas. Aucune note n'a \u00e9t\u00e9 gard\u00e9e.");
const QString kNoFolder = QStringLiteral("\u26A0\uFE0F Impossible de cr\u00e9er le dossier des notes vocales : aucune "
                                         "note n'a \u00e9t\u00e9 enregistr\u00e9e.");
const QString kWriteFailed =
    QStringLiteral("\u26A0\uFE0F La note vocale n'a pas pu \u00eatre \u00e9crite (disque plein "
                   "?) : elle n'a pas \u00e9t\u00e9 gard\u00e9e.");
} // namespace

void VoiceNoteRecording::toggleRecording()
{
    if (m_starting)
        return; // a recorder may wait for its first sound: a second press then does nothing
    if (m_recording) {
        if (const std::optional<QString> done = stopRecorder())
            m_path = done; // an earlier recording of the same dialog stays on disk, unreferenced
        emit changed();
        return;
    }
    if (!available())
        return;
    if (!m_recorder)
        m_recorder = m_devices->createRecorder();
    if (!m_recorder->requestPermission())
        return;
    m_failure.reset();
    m_recordingPath.clear();
    const std::optional<QString> path = m_newPath();
    if (!path) {
        fail(kNoFolder);
        return;
    }
    m_starting = true;
    // Set before start(), because a failed start may leave a partial file that fail() then finds
    // by this path.
    m_recordingPath = *path;
    const bool started = m_recorder->start(*path);
    m_starting = false;
    if (!started) {
        fail(m_recorder->writeFailed() ? kWriteFailed : kStartFailed);
        return;
    }
    m_recording = true;
    emit changed();
}

// Without a resulting file, fail() removes what was written and m_path keeps the earlier note,
// since both callers assign it only on a result. The flag drops first, so listeners of the
// changed() sent by fail() already see a stopped recording.
std::optional<QString> VoiceNoteRecording::stopRecorder()
{
    m_recording = false;
    const std::optional<QString> done = m_recorder->stop();
    if (done)
        m_recordingPath.clear();
    else
        fail(kWriteFailed);
    return done;
}

void VoiceNoteRecording::fail(const QString &text)
{
    // Only the file this recording was given: it is ours, in the notes folder, and holds nothing
    // that plays (empty, or cut before its end was written).
    if (!m_recordingPath.isEmpty())
        QFile::remove(std::exchange(m_recordingPath, QString()));
    m_failure = text;
    emit changed();
}

// m_path is emptied and announced before the file goes, so listeners no longer find the note when
// it is deleted. Without m_deleteNow, as for an event, the file stays on disk for now.
void VoiceNoteRecording::deleteNote()
{
    const std::optional<QString> gone = std::exchange(m_path, std::nullopt);
    emit changed();
    if (m_deleteNow)
        m_deleteNow(gone);
}

// If the running recording ends without a file, the path of the earlier note, if any, is returned.
// The recorder is released here, and a later press would create another.
std::optional<QString> VoiceNoteRecording::finish()
{
    if (m_recording) {
        if (const std::optional<QString> done = stopRecorder())
            m_path = done;
    }
    m_recorder.reset();
    return m_path;
}

EventVoiceNote::EventVoiceNote(AudioDevices *devices, std::function<std::optional<QString>()> newPath,
                               std::optional<QString> path)
    : VoiceNoteRecording(devices, std::move(newPath), std::move(path))
{
}

EventVoiceNote::~EventVoiceNote() = default;

// The player is created at the first playback and then reused. m_playing is set only after that,
// so the stop branch has a player to call.
void EventVoiceNote::togglePlayback()
{
    if (m_playing) {
        m_player->stop();
        m_playing = false;
    } else {
        if (!path() || !devices())
            return;
        if (!m_player)
            m_player = devices()->createPlayer();
        m_player->play(*path());
        m_playing = true;
    }
    emit changed();
}

VoiceNotesPart::VoiceNotesPart(MatchState &s, Ports ports, const DisplayPart &display, AutosavePart &autosave,
                               std::function<void()> changed)
    : m_match(s), m_ports(ports), m_display(display), m_autosave(autosave), m_changed(std::move(changed))
{
}

// The name takes the clock's milliseconds: 1500 gives note_1500.m4a, a form that the pattern in
// deleteNoteFile() must keep accepting.
std::optional<QString> VoiceNotesPart::newAudioNotePath() const
{
    const QString folder = m_autosave.appDataDir().audioNotesPath();
    if (!QDir().mkpath(folder))
        return std::nullopt;
    return QDir(folder).filePath(QStringLiteral("note_%1.m4a").arg(m_ports.clock.nowMs()));
}

void VoiceNotesPart::deleteNoteFile(const std::optional<QString> &path) const
{
    if (!path || path->isEmpty())
        return;
    static const QRegularExpression noteName(QStringLiteral("^note_[^/\\\\]*\\.m4a$"));
    // Resolved, links and ".." included, on both sides: only what really lies in our folder.
    const QString folder = QFileInfo(m_autosave.appDataDir().audioNotesPath()).canonicalFilePath();
    const QFileInfo file(*path);
    const QString resolved = file.canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, so a missing folder or note
    // ends here.
    if (folder.isEmpty() || resolved.isEmpty() || !file.isFile())
        return;
    const QFileInfo real(resolved);
    // The parent must be the folder itself, so a note in a subfolder is refused, as is a link
    // whose target lies elsewhere.
    if (real.absolutePath() != folder || !noteName.match(real.fileName()).hasMatch())
        return;
    QFile::remove(resolved); // a failure leaves an unreferenced file, nothing worse
}

// The callbacks capture this part, so the returned recording must not call them once the part is
// destroyed.
std::unique_ptr<VoiceNoteRecording> VoiceNotesPart::newSequenceRecording() const
{
    return std::make_unique<VoiceNoteRecording>(
        m_ports.audio, [this] { return newAudioNotePath(); }, std::nullopt,
        [this](const std::optional<QString> &path) { deleteNoteFile(path); });
}

void VoiceNotesPart::showEventVoiceNoteDialog(const MatchEvent &event)
{
    if (!m_ports.dialogs)
        return;
    // Copied now, because it is compared, and its file deleted, after the event may have been
    // replaced.
    const std::optional<QString> stored = event.audioNotePath();
    EventVoiceNote note(
        m_ports.audio, [this] { return newAudioNotePath(); }, stored);
    const QString player =
        event.playerNumber() == 0 ? QStringLiteral("Banc") : QStringLiteral("#%1").arg(event.playerNumber());
    // Turns null if this part is destroyed while the dialog is shown; the match is then left
    // alone.
    QPointer<VoiceNotesPart> self(this);
    m_ports.dialogs->showEventVoiceNote(m_display.eventLabel(event) + QStringLiteral(" \u00b7 ") + player, note);
    const std::optional<QString> working = note.finish();
    if (!self || working == stored)
        return;
    // The index is -1 when the event has left the list meanwhile: no state changes, yet its former
    // file is still deleted below.
    const qsizetype index = m_match.events.indexOf(event);
    if (index >= 0) {
        MatchEventChanges change;
        if (working)
            change.audioNotePath = working;
        else
            change.setAudioNotePathToNull = true;
        m_match.events[index] = event.copyWith(change);
        m_changed();
        m_autosave.persistState();
    }
    // Done last, once the event no longer names the file and persistState() has been called.
    if (stored)
        deleteNoteFile(stored);
}

} // namespace velorix
