// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/clock_part.h"
#include "core/match/drawing_part.h"
#include "core/match/video_part.h"
#include "core/match/voice_notes_part.h"
#include "core/model/match_state.h"
#include "core/ports/screen_ports.h"

#include <QObject>
#include <functional>

namespace velorix {

// Offered first when a sequence is named, whatever the user's labels hold.
inline const QStringList kBuiltInSequenceLabels = {QStringLiteral("D\u00e9fense"), QStringLiteral("Attaque"),
                                                   QStringLiteral("Transition")};

// Sequences of the match video: the start and end marks, naming a sequence with its drawings
// and voice note, and the user's labels remembered across matches.
class SequencePart final : public QObject {
    Q_OBJECT
public:
    struct Ports {
        MessagePort &messages;
        ScreenPort &screen;
        const WallClock &clock;
    };
    SequencePart(MatchState &s, Ports ports, VideoPart &video, ClockPart &clock, AutosavePart &autosave,
                 VoiceNotesPart &voiceNotes, std::function<void()> changed);

    // The marker over the video: the first press marks the start, the second the end and names
    // the sequence (the video and the clock wait meanwhile).
    void toggleSequenceMarker();
    // M marks a start or an end; true when the key was used.
    bool handleMarkerKey(int key, Qt::KeyboardModifiers modifiers);
    // "Nommer la séquence" for the stretch `startMs`..`endMs` drawn with `strokes`.
    void showNameSequenceDialog(qint64 startMs, qint64 endMs, const QList<DrawStroke> &strokes);
    // The built-in labels, the user's, then those of this match's sequences, each text once.
    QStringList labelChoices() const;

    // Any failure keeps the labels as they were.
    void loadSequenceLabels();
    // Any failure is ignored: the labels are only a convenience.
    void saveSequenceLabels();
    QString sequenceLabelsFile() const { return m_autosave.appDataDir().sequenceLabelsFile(); }

    void renameSingleSequence(const QString &id, const QString &text);
    void renameSequenceLabel(const QString &oldLabel, const QString &text);
    // Removes the sequence and deletes its voice note.
    void deleteSequence(const QString &id);

private:
    void rememberLabel(const QString &label);

    MatchState &m_match;
    Ports m_ports;
    VideoPart &m_video;
    ClockPart &m_clock;
    AutosavePart &m_autosave;
    VoiceNotesPart &m_voiceNotes;
    std::function<void()> m_changed;
    // The labels file could not be written (a full disk): it is written again at the next chance.
    bool m_labelsUnsaved = false;
};

} // namespace velorix
