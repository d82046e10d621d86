#pragma once

#include "live/ports.h"
#include "model/action_catalogue.h"
#include "model/custom_action.h"
#include "model/match_event.h"
#include "model/video_records.h"
#include "video/camera_port.h"
#include "video/video_port.h"

#include <QDir>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QTimer>
#include <nlohmann/json.hpp>
#include <optional>

namespace velorix {

using Json = nlohmann::ordered_json;

// Desktop build: neither YouTube nor the device camera is offered as a video source.
inline constexpr bool kYoutubeSupported = false;
inline constexpr bool kCameraRecordingSupported = false;

// Everything the live screen shows, as plain data. Owned by MainScreenState.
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

    // video source
    bool isLiveMode = false;
    QString streamUrlField;
    bool isYoutubeMode = false;
    QString youtubeUrlField;
    bool isCameraMode = false;
    // camera recording: it pauses with the clock, and the pauses are left out of its length
    bool cameraRecording = false;
    bool cameraRecordingPaused = false;
    std::optional<qint64> cameraPauseStartMs; // wall clock
    qint64 cameraAccumulatedPauseMs = 0;
    std::optional<QString> lastLocalVideoPath;
    std::optional<QString> videoWarning;

    std::optional<QString> savedMatchId;
    QStringList sequenceLabels;
};

// Ports the match state talks through. Every pointer must outlive the state.
struct MainScreenPorts {
    MessagePort *messages = nullptr;
    LaunchDialogs *launch = nullptr;
    EndDialogs *end = nullptr;
    SetupDialogs *setup = nullptr;
    ScreenPort *screen = nullptr;
    VideoPort *video = nullptr;
    CameraPort *camera = nullptr; // none where the platform has no camera source
    const WallClock *clock = nullptr;
};

inline const QString kMissingVideoNotice = QStringLiteral(
    "La vid\u00e9o de ce match est introuvable (fichier d\u00e9plac\u00e9 ou supprim\u00e9). Vos statistiques "
    "restent accessibles, mais les images ne peuvent plus \u00eatre affich\u00e9es.");

// The match in progress and its operations. The live screen renders it and forwards intents;
// every change ends with changed().
class MainScreenState final : public QObject {
    Q_OBJECT
public:
    explicit MainScreenState(MainScreenPorts ports, QObject *parent = nullptr);
    ~MainScreenState() override;

    const MatchState &state() const { return m_s; }

    // --- display operations ---
    const ActionMeta &_meta(const QString &catalogueTitle) const;
    QString _homeTeamName() const;
    QString _awayTeamName() const;
    QString _displayTeam(const QString &code) const;
    QString _eventLabel(const MatchEvent &e) const;
    quint32 _eventColor(const MatchEvent &e) const;
    QString _eventIcon(const MatchEvent &e) const;
    static QString _formatDuration(qint64 ms);

    // --- setup form edits (no autosave: nothing is saved before the match starts) ---
    void setHomeNameField(const QString &t);
    void setAwayNameField(const QString &t);
    void setNumberInput(bool isHome, const QString &t);
    void setHalfDurationField(const QString &t);
    void setPeriodsCount(int n);
    void setStreamUrlField(const QString &t);
    void setYoutubeUrlField(const QString &t);
    void setVideoSource(int value); // 0 file, 1 live, 2 YouTube, 3 camera
    int videoSourceValue() const;
    void removeFromRoster(bool isHome, int number);
    void dismissVideoWarning();

    void _addPlayerToRoster(bool isHome, bool asGoalkeeper);
    void _showAddPlayerDialog(bool isHome);
    bool _commitNewPlayer(const QString &text, bool isHome, bool goalkeeper);
    void _confirmClearTeamsAndRoster();
    void _clearTeamsAndRoster();
    void _loadRememberedHomeName();
    void _maybeOfferRememberName();
    void _saveRememberedHomeName();

    // --- clock, periods, end of match ---
    void _toggleTimer();
    void _onClockTick();
    int _periodBreaksSoFar() const;
    QString _periodBreakButtonLabel() const;
    bool periodBreakButtonVisible() const;
    void _triggerHalfTime();
    void _triggerTimeOut(bool isHome);
    void _undoLastAction();
    void _endMatch();
    void _confirmReturnHome();
    void _returnToHome();
    void _resetMatch();

    // --- snapshot and app files ---
    Json _buildSnapshot() const;
    void _restoreSnapshot(const Json &map); // throws SnapshotError on a bad document
    bool _initAppDir();
    QDir _appDataDir() const;
    QString _autosaveFile() const;
    QDir _savedMatchesDir() const;

    // --- library, autosave, recovery ---
    void _startup();
    void _persistState();
    std::optional<QString> _saveMatchToLibrary(const std::optional<QString> &id);
    void _saveCurrentMatchToLibrary(bool silent = false);
    void _startLibraryAutosave();
    void _stopLibraryAutosave();
    bool libraryAutosaveRunning() const { return m_libraryTimer.isActive(); }
    QList<Json> _listSavedMatches();
    std::optional<Json> _findDuplicateMatch(const QString &home, const QString &away);
    void _launchMatch();
    void _checkForRecovery();
    void _reopenSavedMatch(const Json &entry, bool openAnalysis);
    bool _renameSavedMatch(const QString &id, const QString &label);
    bool _deleteSavedMatch(const QString &id);
    std::optional<QString> _saveImportedMatch(Json map);
    void _showVideoAttachHint();

    // Events are appended through here so that every recorder agrees on what is captured.
    void appendEvent(const MatchEvent &e);
    // Test and tour support: replace the whole match at once.
    MatchState &mutableStateForTests() { return m_s; }
    void notifyChanged() { emit changed(); }

signals:
    void changed();

private:
    std::optional<qint64> currentVideoPosition() const;
    bool screenShown() const;
    void stopClockTimer();

    MatchState m_s;
    MainScreenPorts m_p;
    QTimer m_clockTimer;
    QTimer m_libraryTimer;
    std::optional<QString> m_appDataDir; // set once _initAppDir succeeded
};

} // namespace velorix
