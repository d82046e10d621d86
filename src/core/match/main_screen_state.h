// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/camera_part.h"
#include "core/match/clock_part.h"
#include "core/match/custom_actions_part.h"
#include "core/match/display_part.h"
#include "core/match/drawing_part.h"
#include "core/match/export_part.h"
#include "core/match/library_part.h"
#include "core/match/playlist_part.h"
#include "core/match/sequence_part.h"
#include "core/match/setup_part.h"
#include "core/match/stats_part.h"
#include "core/match/sync_part.h"
#include "core/match/tagging_part.h"
#include "core/match/video_part.h"
#include "core/match/voice_notes_part.h"
#include "core/model/match_state.h"
#include "core/ports/audio_ports.h"
#include "core/ports/dialog_ports.h"
#include "core/ports/file_ports.h"
#include "core/ports/playlist_ports.h"
#include "core/ports/screen_ports.h"
#include "core/ports/video_ports.h"

#include <QObject>

namespace velorix {

// Ports the match talks through. `messages`, `launch`, `end`, `setup`, `screen` and `clock` must
// be set; the others may be missing where the platform or the caller has no such thing. All must
// outlive the state.
struct MainScreenPorts {
    MessagePort *messages = nullptr;
    LaunchDialogs *launch = nullptr;
    EndDialogs *end = nullptr;
    SetupDialogs *setup = nullptr;
    TaggingDialogs *tagging = nullptr;   // none: no action can be recorded
    StatsScreens *stats = nullptr;       // none: no statistics screen opens
    AnalysisScreens *analysis = nullptr; // none: the analysis screen never opens
    ScreenPort *screen = nullptr;
    VideoPlayerFactory *videoPlayers = nullptr; // none: no video is played
    FilePicker *files = nullptr;                // none: no video or exchange file can be picked
    SharePort *share = nullptr;                 // none: no exchange file can be sent
    YoutubePlayerFactory *youtube = nullptr;    // none where YouTube is not offered
    FullscreenVideoPort *fullscreen = nullptr;  // none: no full-screen video
    AssociateVideoDialogs *associate = nullptr; // none: the video cannot be changed during a match
    CameraService *camera = nullptr;            // none where the platform has no camera
    AudioDevices *audio = nullptr;              // none: no voice note is recorded nor played
    VoiceNoteDialogs *voiceNotes = nullptr;     // none: no sequence is named, no note recorded
    PlaylistScreens *playlists = nullptr;       // none: no playlist opens
    const WallClock *clock = nullptr;
    // Where exports look for HOME and USERPROFILE; none: the process's own environment.
    const QProcessEnvironment *environment = nullptr;
    QString temporaryDir; // where exchange files are written; empty: the system's
};

// The match in progress: owns the one MatchState and wires the parts that act on it, one
// per subsystem. The live screen renders the state and sends each intent to the part that
// owns it; every change ends with changed().
class MainScreenState final : public QObject {
    Q_OBJECT
public:
    explicit MainScreenState(MainScreenPorts ports, QObject *parent = nullptr);
    ~MainScreenState() override;

    const MatchState &state() const { return m_match; }

    const DisplayPart &display() const { return m_display; }
    VideoPart &video() { return m_video; }
    CameraPart &camera() { return m_camera; }
    AutosavePart &autosave() { return m_autosave; }
    SetupPart &setup() { return m_setup; }
    CustomActionsPart &customActions() { return m_customActions; }
    LibraryPart &library() { return m_library; }
    ExportPart &exports() { return m_export; }
    ClockPart &clock() { return m_clock; }
    TaggingPart &tagging() { return m_tagging; }
    StatsPart &stats() { return m_stats; }
    SyncPart &sync() { return m_sync; }
    DrawingPart &drawing() { return m_drawing; }
    VoiceNotesPart &voiceNotes() { return m_voiceNotes; }
    SequencePart &sequences() { return m_sequences; }
    PlaylistPart &playlists() { return m_playlists; }

    // Once the live screen is up: the data folder, the remembered lists, then the recovery
    // of an interrupted match after the first frame, and the cameras looked for after it too.
    void startup();

    // Test and tour support: replace the whole match at once.
    MatchState &mutableStateForTests() { return m_match; }
    void notifyChanged() { emit changed(); }

signals:
    void changed();

private:
    // Declared in the order they are built: each part only uses the ones above it.
    MatchState m_match;
    DisplayPart m_display;
    AutosavePart m_autosave;
    VideoPart m_video;
    SetupPart m_setup;
    CustomActionsPart m_customActions;
    LibraryPart m_library;
    StatsPart m_stats;
    ExportPart m_export;
    CameraPart m_camera;
    ClockPart m_clock;
    TaggingPart m_tagging;
    SyncPart m_sync;
    DrawingPart m_drawing;
    VoiceNotesPart m_voiceNotes;
    SequencePart m_sequences;
    PlaylistPart m_playlists;
};

} // namespace velorix
