// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/sequence_part.h"

#include "core/storage/sequence_labels_file.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>

namespace velorix {

// Turns two presses of a marker into a named stretch of video. The first press stores a position
// in the match state; the second takes it back out, hands over the drawn strokes and halts video
// and clock while a dialog asks for a name. A sequence is appended only when a non-blank label
// comes back. Renaming and deleting work on the same list, and labels also go to a file of their
// own so that they can be offered again. Edits to the list run the change callback first and
// persist the state afterwards.
SequencePart::SequencePart(MatchState &s, Ports ports, VideoPart &video, ClockPart &clock, AutosavePart &autosave,
                           VoiceNotesPart &voiceNotes, std::function<void()> changed)
    : m_match(s), m_ports(ports), m_video(video), m_clock(clock), m_autosave(autosave), m_voiceNotes(voiceNotes),
      m_changed(std::move(changed))
{
}

void SequencePart::toggleSequenceMarker()
{
    // Read before the pending start is touched, so a press without a known position leaves a start
    // already marked in place.
    const std::optional<qint64> position = m_video.currentVideoPositionMs();
    if (!position) {
        m_ports.messages.showMessage(QStringLiteral("Aucune vid\u00e9o en cours pour marquer une s\u00e9quence."),
                                     4000);
        return;
    }
    if (!m_match.pendingSequenceStartMs) {
        m_match.pendingSequenceStartMs = position;
        m_match.strokes.clear();
        m_changed();
        m_ports.messages.showMessage(QStringLiteral("D\u00e9but de s\u00e9quence marqu\u00e9. Dessine si besoin, "
                                                    "puis appuie \u00e0 nouveau pour marquer la fin."),
                                     4000);
        return;
    }
    // The exchange empties the pending start before the end is checked, so after a refused end the
    // next press marks a new start.
    const qint64 start = *std::exchange(m_match.pendingSequenceStartMs, std::nullopt);
    m_changed();
    // An end equal to the start is refused too: with a start at 5000 ms, 5000 is rejected and 5001
    // accepted.
    if (*position <= start) {
        // The strokes stay in the buffer: the coach may mark the start again and keep them.
        m_ports.messages.showMessage(QStringLiteral("La fin doit \u00eatre apr\u00e8s le d\u00e9but. S\u00e9quence "
                                                    "annul\u00e9e."),
                                     4000);
        return;
    }
    // Moved out of the match before the dialog opens: the new sequence gets its own list and the
    // live buffer is left empty.
    const QList<DrawStroke> strokes = std::exchange(m_match.strokes, {});
    m_match.currentPoints.clear();
    m_match.annotating = false;
    m_changed();

    VideoPlayer *player = m_video.playerReady() ? m_video.player() : nullptr;
    const bool videoWasPlaying = player && player->state().playing;
    if (videoWasPlaying)
        m_video.toggleVideoPlayback();
    if (YoutubePlayer *youtube = m_video.youtubePlayer())
        youtube->pause();
    // Remembered because the clock is toggled, not set: only a clock stopped here may be started
    // again afterwards.
    const bool clockWasRunning = m_match.clockRunning;
    if (clockWasRunning)
        m_clock.toggleTimer();

    // This object can be destroyed while the dialog is open. The guard then turns null, and no
    // member may be touched, which is why it is tested before m_ports.
    QPointer<SequencePart> self(this);
    showNameSequenceDialog(start, *position, strokes);
    if (!self || !m_ports.screen.isShown())
        return;
    // Whatever the dialog's outcome, the match goes on as it was.
    if (videoWasPlaying && m_video.playerReady() && !m_video.player()->state().playing)
        m_video.toggleVideoPlayback();
    // The state is read again because it may have changed during the dialog; toggling a clock that
    // already runs would stop it.
    if (clockWasRunning && !m_match.clockRunning)
        m_clock.toggleTimer();
}

bool SequencePart::handleMarkerKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked out, so it does not matter; any other modifier, such as Ctrl or
    // Shift, leaves the key to others.
    if (key != kSequenceMarkerKey || (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    toggleSequenceMarker();
    return true;
}

QStringList SequencePart::labelChoices() const
{
    // The order of joining decides the order offered, since a repeated text survives only where it
    // first appears.
    QStringList choices = kBuiltInSequenceLabels + m_match.sequenceLabels;
    for (const VideoSequence &sequence : m_match.sequences)
        choices << sequence.label;
    choices.removeDuplicates(); // keeps each text at its first place
    return choices;
}

void SequencePart::showNameSequenceDialog(qint64 startMs, qint64 endMs, const QList<DrawStroke> &strokes)
{
    VoiceNoteDialogs *dialogs = m_voiceNotes.dialogs();
    if (!dialogs)
        return;
    // An earlier write failed, so the labels are tried again here, even if this dialog ends up
    // cancelled.
    if (m_labelsUnsaved)
        saveSequenceLabels();
    const std::unique_ptr<VoiceNoteRecording> note = m_voiceNotes.newSequenceRecording();
    QPointer<SequencePart> self(this);
    const std::optional<VoiceNoteDialogs::SequenceName> answer = dialogs->askSequenceName(labelChoices(), *note);
    // Finished whatever the answer, and before the guard is tested: the recording is a local
    // object, so this is valid even when the part is gone.
    const std::optional<QString> notePath = note->finish();
    if (!self)
        return;
    // A cancelled dialog and a blank label both give an empty text and take the same way out. Past
    // that test, answer is known to hold a value.
    const QString label = answer ? answer->label.trimmed() : QString();
    if (label.isEmpty()) {
        m_voiceNotes.deleteNoteFile(notePath);
        return;
    }
    const QString text = answer->note.trimmed();
    // The id comes from the wall clock, so a reading of 1500 gives "seq_1500". A blank note is
    // stored as no note rather than as an empty text.
    m_match.sequences.append({QStringLiteral("seq_%1").arg(m_ports.clock.nowMs()), label,
                              text.isEmpty() ? std::nullopt : std::optional(text), startMs, endMs, strokes, notePath});
    // Must come before saveSequenceLabels(), which writes the list as it stands.
    rememberLabel(label);
    m_changed();
    saveSequenceLabels();
    m_autosave.persistState();
    m_ports.messages.showMessage(QStringLiteral("S\u00e9quence enregistr\u00e9e."), 4000);
}

// The comparison is exact and case-sensitive, so "Pressing" and "pressing" are kept as two labels.
void SequencePart::rememberLabel(const QString &label)
{
    if (!m_match.sequenceLabels.contains(label))
        m_match.sequenceLabels.append(label);
}

void SequencePart::loadSequenceLabels()
{
    const QString path = sequenceLabelsFile();
    // No file simply means that no labels were saved; it is not worth a warning.
    if (!QFileInfo::exists(path))
        return;
    try {
        // The list is assigned only once the read has returned, so an exception leaves the old
        // labels in place.
        m_match.sequenceLabels = readSequenceLabels(path);
        m_changed();
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("\u00c9tiquettes de s\u00e9quence illisibles (ignor\u00e9es) : ") +
                                    QString::fromStdString(e.what());
    }
}

void SequencePart::saveSequenceLabels()
{
    try {
        writeSequenceLabels(sequenceLabelsFile(), m_match.sequenceLabels);
        m_labelsUnsaved = false;
    } catch (const std::exception &e) {
        // Makes the next showNameSequenceDialog() try again; a later successful write clears the
        // flag.
        m_labelsUnsaved = true;
        qWarning().noquote() << QStringLiteral("\u00c9tiquettes de s\u00e9quence non enregistr\u00e9es : ") +
                                    QString::fromStdString(e.what());
    }
}

void SequencePart::renameSingleSequence(const QString &id, const QString &text)
{
    const QString label = text.trimmed();
    if (label.isEmpty())
        return;
    for (VideoSequence &sequence : m_match.sequences) {
        if (sequence.id == id) {
            sequence = sequence.copyWith(label);
            rememberLabel(label);
            // Only the first sequence with this id is renamed. Its former label stays among the
            // remembered ones, as other sequences may use it.
            break;
        }
    }
    m_changed();
    saveSequenceLabels();
    m_autosave.persistState();
}

void SequencePart::renameSequenceLabel(const QString &oldLabel, const QString &text)
{
    const QString label = text.trimmed();
    if (label.isEmpty() || label == oldLabel)
        return;
    for (VideoSequence &sequence : m_match.sequences) {
        if (sequence.label == oldLabel)
            sequence = sequence.copyWith(label);
    }
    // Removing first and then adding without duplicates merges labels: renaming A to B in [A, B]
    // leaves [B]. A built-in label is still offered afterwards, because labelChoices() adds those
    // itself.
    m_match.sequenceLabels.removeOne(oldLabel);
    rememberLabel(label);
    m_changed();
    saveSequenceLabels();
    m_autosave.persistState();
}

void SequencePart::deleteSequence(const QString &id)
{
    // Copied out before the removal, since the path disappears with the sequence.
    std::optional<QString> notePath;
    for (const VideoSequence &sequence : m_match.sequences) {
        if (sequence.id == id)
            notePath = sequence.audioNotePath;
    }
    m_match.sequences.removeIf([&id](const VideoSequence &s) { return s.id == id; });
    m_changed();
    m_autosave.persistState();
    // The file goes last, after the state without the sequence has been handed to autosave.
    m_voiceNotes.deleteNoteFile(notePath);
}

} // namespace velorix
