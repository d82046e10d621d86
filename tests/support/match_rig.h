// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A match state wired to the scripted fakes of all its ports, shared by the test programs.

#include "core/match/main_screen_state.h"
#include "support/fakes/audio_fakes.h"
#include "support/fakes/dialog_fakes.h"
#include "support/fakes/file_fakes.h"
#include "support/fakes/playlist_fakes.h"
#include "support/fakes/screen_fakes.h"
#include "support/fakes/video_fakes.h"
#include "support/qt_printers.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace velorix::testing {

// A match state wired to fresh fakes.
struct Rig {
    FakeMessages messages;
    FakeClock clock;
    FakeScreen screen;
    FakeDialogs dialogs;
    FakeVideoPlayerFactory videoPlayers;
    FakeFilePicker files;
    FakeCameraService camera;
    FakeStatsScreens stats;
    FakeAnalysisScreens analysis;
    FakeYoutubeFactory youtube;
    FakeFullscreen fullscreen;
    FakeAssociateDialogs associate;
    FakeShare share;
    FakeAudio audio;
    FakeVoiceNoteDialogs voiceNotes;
    FakePlaylistScreens playlists;
    // What the exports read of the environment: nothing set unless a test sets it.
    QProcessEnvironment environment;
    // The system temporary folder of the exchanges, not created yet.
    QTemporaryDir scratch;
    QString temporaryDir = scratch.filePath(QStringLiteral("tmp"));
    std::unique_ptr<MainScreenState> state;

    Rig()
    {
        MainScreenPorts p;
        p.messages = &messages;
        p.launch = &dialogs;
        p.end = &dialogs;
        p.setup = &dialogs;
        p.tagging = &dialogs;
        p.screen = &screen;
        p.videoPlayers = &videoPlayers;
        p.files = &files;
        p.camera = &camera;
        p.clock = &clock;
        p.stats = &stats;
        p.analysis = &analysis;
        p.youtube = &youtube;
        p.fullscreen = &fullscreen;
        p.associate = &associate;
        p.share = &share;
        p.audio = &audio;
        p.voiceNotes = &voiceNotes;
        p.playlists = &playlists;
        p.environment = &environment;
        p.temporaryDir = temporaryDir;
        state = std::make_unique<MainScreenState>(p);
    }
    MatchState &s() { return state->mutableStateForTests(); }

    // A local video opened and standing at `positionMs` (an hour long).
    FakeVideoPlayer &openVideoAt(qint64 positionMs)
    {
        state->video().initVideo(QStringLiteral("/videos/match.mp4"));
        videoPlayers.last->finishOpening(3600000);
        videoPlayers.last->setPosition(positionMs);
        return *videoPlayers.last;
    }

    // Camera mode with its camera started and, with `recording`, recording since now.
    FakeCameraController &cameraReady(bool recording = false)
    {
        state->camera().detectCameras();
        state->setup().setVideoSource(3);
        state->camera().initCamera();
        FakeCameraController &controller = *camera.last;
        controller.answerInit();
        if (recording) {
            state->camera().startCameraRecording();
            controller.answerStart();
        }
        return controller;
    }
};

} // namespace velorix::testing
