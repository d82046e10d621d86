// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/display_part.h"
#include "core/model/match_state.h"
#include "core/ports/audio_ports.h"
#include "core/ports/dialog_ports.h"
#include "core/ports/screen_ports.h"

#include <QObject>
#include <functional>
#include <memory>

namespace velorix {

// The record button of a voice-note dialog and the note it leaves: none, being recorded, or a
// file. Lives as long as its dialog.
class VoiceNoteRecording : public QObject {
    Q_OBJECT
public:
    // `newPath` gives the file of a new recording (none: no folder to record into); `deleteNow`,
    // when set, deletes a note's file as soon as the note is deleted, else the owner does it.
    VoiceNoteRecording(AudioDevices *devices, std::function<std::optional<QString>()> newPath,
                       std::optional<QString> path,
                       std::function<void(const std::optional<QString> &)> deleteNow = nullptr);
    ~VoiceNoteRecording() override;

    // A microphone exists: without one the record button is disabled and says so.
    bool available() const { return m_devices && m_devices->hasMicrophone(); }
    bool recording() const { return m_recording; }
    const std::optional<QString> &path() const { return m_path; }
    // What went wrong with the latest recording, for the dialog to say; none while all is well.
    const std::optional<QString> &failure() const { return m_failure; }

    // The record button: stops a recording, whose file becomes the note, or starts one.
    void toggleRecording();
    // The delete button: the note is forgotten, and its file deleted now or by the owner.
    void deleteNote();
    // The dialog closed: a recording still running is stopped and kept. The note's path.
    std::optional<QString> finish();

signals:
    void changed();

protected:
    AudioDevices *devices() const { return m_devices; }

private:
    // A recording that failed: its file holds no note that plays, so it goes, and the dialog says so.
    void fail(const QString &text);
    std::optional<QString> stopRecorder();

    AudioDevices *m_devices;
    std::function<std::optional<QString>()> m_newPath;
    std::function<void(const std::optional<QString> &)> m_deleteNow;
    std::unique_ptr<AudioRecorder> m_recorder;
    std::optional<QString> m_path;
    std::optional<QString> m_failure;
    QString m_recordingPath; // the file the running recording writes
    bool m_recording = false;
    bool m_starting = false;
};

// The "Note vocale" dialog of one event: the recording and the playback of its note.
class EventVoiceNote final : public VoiceNoteRecording {
    Q_OBJECT
public:
    EventVoiceNote(AudioDevices *devices, std::function<std::optional<QString>()> newPath, std::optional<QString> path);
    ~EventVoiceNote() override;

    bool playing() const { return m_playing; }
    // The event's note is deleted when the dialog closes, not before.
    // "Écouter" / "Arrêter la lecture". Only this button changes the flag: a note played to
    // its end still shows the stop icon until it is pressed.
    void togglePlayback();

private:
    std::unique_ptr<AudioPlayer> m_player;
    bool m_playing = false;
};

// Voice notes of the events and sequences: their files in the data folder's "audio_notes", the
// event's dialog, and the deletion of a note that is no longer used.
class VoiceNotesPart final : public QObject {
    Q_OBJECT
public:
    struct Ports {
        const WallClock &clock;
        AudioDevices *audio;       // none: nothing records nor plays
        VoiceNoteDialogs *dialogs; // none: no dialog can be shown
    };
    VoiceNotesPart(MatchState &s, Ports ports, const DisplayPart &display, AutosavePart &autosave,
                   std::function<void()> changed);

    // The file of a new note, its folder made first; none when the folder cannot be made.
    std::optional<QString> newAudioNotePath() const;
    // Deletes a note's file, only when it is one of ours: a "note_*.m4a" file inside the data
    // folder's "audio_notes". A path from elsewhere (a received match) is never deleted.
    void deleteNoteFile(const std::optional<QString> &path) const;
    // The voice-note row of the sequence naming dialog: a deleted note's file goes at once.
    std::unique_ptr<VoiceNoteRecording> newSequenceRecording() const;
    VoiceNoteDialogs *dialogs() const { return m_ports.dialogs; }

    // "Note vocale" of `event` (found again by its identity when it closes).
    void showEventVoiceNoteDialog(const MatchEvent &event);

private:
    MatchState &m_match;
    Ports m_ports;
    const DisplayPart &m_display;
    AutosavePart &m_autosave;
    std::function<void()> m_changed;
};

} // namespace velorix
