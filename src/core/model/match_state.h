// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/custom_action.h"
#include "core/model/match_event.h"
#include "core/model/video_records.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

namespace velorix {

// Desktop build: YouTube is not offered as a video source. The camera is, when one is found at
// start-up (MatchState::cameraRecordingSupported): clubs film through a USB camera or a capture card.
inline constexpr bool kYoutubeSupported = false;

// Everything the match in progress holds, as plain data: the setup form, the clock, the
// events, the video work and the library link. Owned by MainScreenState; its parts edit it.
struct MatchState {
    // clock and match
    qint64 matchClockMs = 0; // whole seconds while it runs
    bool clockRunning = false;
    bool matchStarted = false;
    std::optional<qint64> matchStartWallClockMs;
    int videoOffsetSeconds = 0;
    int periodsCount = 2;
    int homeScore = 0;
    int awayScore = 0;

    // setup form
    QList<int> homeRoster; // sorted ascending
    QList<int> awayRoster;
    QList<int> homeGoalies; // insertion order, no duplicates
    QList<int> awayGoalies;
    std::optional<int> homeGoalieOnNet;
    std::optional<int> awayGoalieOnNet;
    QString homeNumberInput;
    QString awayNumberInput;
    QString homeNameField;
    QString awayNameField;
    QString halfDurationField = QStringLiteral("30");

    QList<MatchEvent> events;
    QList<CustomActionMeta> customActions;

    // sequences and annotations
    QList<VideoSequence> sequences;
    std::optional<qint64> pendingSequenceStartMs;
    QList<VideoAnnotation> annotations;
    bool annotating = false;
    QString drawTool = QStringLiteral("arrow");
    quint32 drawColor = 0xFFFFFFFF;
    std::optional<qint64> strokeDisplayMs; // none: unlimited
    QList<DrawStroke> strokes;
    QList<QPointF> currentPoints;
    std::optional<QString> editedAnnotationId;

    // video source
    bool isLiveMode = false;
    QString streamUrlField;
    bool isYoutubeMode = false;
    QString youtubeUrlField;
    bool isCameraMode = false;
    // At least one camera was found at start-up: the setup form offers "Caméra".
    bool cameraRecordingSupported = false;
    bool cameraStarting = false;
    std::optional<QString> cameraErrorText;
    // camera recording: it pauses with the clock, and the pauses are left out of its length
    bool cameraRecording = false;
    bool cameraRecordingPaused = false;
    std::optional<qint64> cameraRecordingStartMs; // wall clock
    std::optional<qint64> cameraPauseStartMs;     // wall clock
    qint64 cameraAccumulatedPauseMs = 0;
    // The recording ended by a fault (camera gone or failing, disk full): "Reprendre
    // l'enregistrement" is offered until a recording starts again.
    bool cameraResumeOffered = false;
    std::optional<QString> lastLocalVideoPath;
    std::optional<QString> videoWarning;
    // Said on the live screen for as long as it holds: the match is not being saved as it
    // should (the last autosave failed, or the data folder could not be had).
    std::optional<QString> autosaveWarning;

    std::optional<QString> savedMatchId;
    QStringList sequenceLabels;
};

} // namespace velorix
