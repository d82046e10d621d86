// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/fake_video_player.h"

// Scripted fakes of the match state's ports, shared by the core test programs.

#include "core/match/capture_files.h"
#include "core/match/main_screen_state.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

namespace velorix::testing {

struct ShownMessage {
    QString text;
    int durationMs; // 0 for a message with an action, which stays
    std::optional<quint32> color;
    QString actionLabel;
    std::function<void()> action;
    bool centred = false;
};

class FakeMessages final : public MessagePort {
public:
    void showMessage(const QString &text, int durationMs, std::optional<quint32> color) override
    {
        shown.push_back({text, durationMs, color, {}, {}});
    }
    void showCentredMessage(const QString &text, int durationMs, std::optional<quint32> color) override
    {
        shown.push_back({text, durationMs, color, {}, {}, true});
    }
    QStringList texts() const
    {
        QStringList out;
        for (const ShownMessage &m : shown)
            out << m.text;
        return out;
    }
    void showActionMessage(const QString &text, quint32 color, const QString &actionLabel,
                           std::function<void()> action) override
    {
        shown.push_back({text, 0, color, actionLabel, std::move(action)});
    }
    std::vector<ShownMessage> shown;
};

class FakeClock final : public WallClock {
public:
    qint64 nowMs() const override { return ms; }
    QDateTime nowLocal() const override { return QDateTime::fromMSecsSinceEpoch(ms); }
    qint64 ms = 1767225600000; // 2026-01-01
};

class FakeScreen final : public ScreenPort {
public:
    bool isShown() const override { return shown; }
    void afterNextFrame(std::function<void()> fn) override { pending.push_back(std::move(fn)); }
    std::optional<QSize> screenSize() const override { return size; }
    // Runs what was deferred, as the next frame would.
    void runFrame()
    {
        auto fns = std::move(pending);
        pending.clear();
        for (auto &f : fns)
            f();
    }
    bool shown = true;
    std::optional<QSize> size;
    std::vector<std::function<void()>> pending;
};

// Every dialog records its call and answers from a script (or a default).
class FakeDialogs final : public LaunchDialogs, public EndDialogs, public SetupDialogs, public TaggingDialogs {
public:
    DuplicateAnswer askDuplicate(const QString &home, const QString &away) override
    {
        asked << QStringLiteral("duplicate:%1|%2").arg(home, away);
        return duplicateAnswer;
    }
    bool askRecover(const QString &text) override
    {
        asked << QStringLiteral("recover:") + text;
        return recoverAnswer;
    }
    SetAsideAnswer askSetAside(const QString &text) override
    {
        asked << QStringLiteral("setAside:") + text;
        return setAsideAnswer;
    }
    bool askReplaceImported() override
    {
        asked << QStringLiteral("replaceImported");
        return replaceImportedAnswer;
    }
    bool askRememberName(const QString &upperName) override
    {
        asked << QStringLiteral("remember:") + upperName;
        return rememberAnswer;
    }
    void showVideoAttachHint() override { asked << QStringLiteral("videoHint"); }
    bool confirmEndMatch(const QString &text) override
    {
        asked << QStringLiteral("end:") + text;
        return endAnswer;
    }
    std::optional<QString> askMatchName() override
    {
        asked << QStringLiteral("name");
        return nameAnswer;
    }
    ExportChoice askExport() override
    {
        asked << QStringLiteral("export");
        return exportAnswer;
    }
    NextStep askNextStep() override
    {
        asked << QStringLiteral("next");
        return nextAnswer;
    }
    bool confirmReturnHome() override
    {
        asked << QStringLiteral("home");
        return returnHomeAnswer;
    }
    bool confirmQuitUnsaved(const QString &text) override
    {
        asked << QStringLiteral("quit:") + text;
        return quitAnswer;
    }
    bool confirmClearTeams() override
    {
        asked << QStringLiteral("clear");
        return clearAnswer;
    }
    void showAddPlayerDialog(const QString &title, quint32,
                             const std::function<std::optional<QString>(const QString &, bool)> &commit) override
    {
        asked << QStringLiteral("addPlayer:") + title;
        for (const auto &[text, goalie] : addPlayerTries) {
            const std::optional<QString> refusal = commit(text, goalie);
            if (!refusal)
                break;
            addPlayerRefusals << *refusal;
        }
    }

    std::optional<int> askPlayer(const QString &title, const QList<int> &roster, const QList<int> &goalkeepers,
                                 bool passivePlay) override
    {
        asked << QStringLiteral("player:%1|%2").arg(title, QString::number(passivePlay));
        pickerRoster = roster;
        pickerGoalkeepers = goalkeepers;
        if (duringPicker)
            duringPicker();
        return playerAnswer;
    }
    std::optional<ShotLocation> askShotLocation(const QString &kind, int player) override
    {
        asked << QStringLiteral("shot:%1|%2").arg(kind, QString::number(player));
        return shotAnswer;
    }
    std::optional<QString> askGoalZone(const QString &kind, int player) override
    {
        asked << QStringLiteral("goalZone:%1|%2").arg(kind, QString::number(player));
        return goalZoneAnswer;
    }
    std::optional<QString> askTurnoverZone(int player) override
    {
        asked << QStringLiteral("turnoverZone:%1").arg(player);
        return turnoverZoneAnswer;
    }
    QString askChoice(const ChoiceSet &choices) override
    {
        asked << QStringLiteral("choice:") + choices.title;
        return choiceAnswer;
    }

    std::optional<NewCustomAction> askNewCustomAction(const QList<quint32> &palette) override
    {
        asked << QStringLiteral("newCustomAction:%1").arg(palette.size());
        return newCustomActionAnswer;
    }
    bool confirmDeleteCustomAction(const QString &text) override
    {
        asked << QStringLiteral("deleteCustomAction:") + text;
        return deleteCustomActionAnswer;
    }

    QStringList asked;
    std::optional<NewCustomAction> newCustomActionAnswer;
    bool deleteCustomActionAnswer = true;
    std::optional<int> playerAnswer;
    std::function<void()> duringPicker; // what happens while the picker is open
    QList<int> pickerRoster;
    QList<int> pickerGoalkeepers;
    std::optional<ShotLocation> shotAnswer;
    std::optional<QString> goalZoneAnswer;
    std::optional<QString> turnoverZoneAnswer;
    QString choiceAnswer;
    DuplicateAnswer duplicateAnswer = DuplicateAnswer::Cancel;
    bool recoverAnswer = false;
    SetAsideAnswer setAsideAnswer = SetAsideAnswer::Keep;
    bool replaceImportedAnswer = false;
    bool rememberAnswer = false;
    bool endAnswer = true;
    std::optional<QString> nameAnswer;
    ExportChoice exportAnswer = ExportChoice::Skip;
    NextStep nextAnswer = NextStep::NewMatch;
    bool returnHomeAnswer = true;
    bool quitAnswer = false;
    bool clearAnswer = true;
    std::vector<std::pair<QString, bool>> addPlayerTries; // typed until one commits
    QStringList addPlayerRefusals;                        // what the dialog showed meanwhile
};

class FakeFilePicker final : public FilePicker {
public:
    std::optional<QString> pickVideoFile() override
    {
        ++asked;
        return answer;
    }
    std::optional<QString> pickJsonFile() override
    {
        ++jsonAsked;
        return jsonAnswer;
    }
    std::optional<QString> answer; // none: the user cancels
    int asked = 0;
    std::optional<QString> jsonAnswer; // none: the user cancels
    int jsonAsked = 0;
};

// The share sheet: records what it was handed.
class FakeShare final : public SharePort {
public:
    struct Shared {
        QStringList paths;
        QString subject;
        std::optional<QString> text;
        QRectF anchor;
    };
    void shareFiles(const QStringList &paths, const QString &subject, const std::optional<QString> &text,
                    const QRectF &anchor) override
    {
        shared.push_back({paths, subject, text, anchor});
    }
    std::vector<Shared> shared;
};

// Cameras whose every asynchronous step waits until the test answers it. Calls of all its
// controllers are recorded in `calls`.
class FakeCameraService;
class FakeCameraController final : public CameraController, public CaptureFileSource {
public:
    explicit FakeCameraController(FakeCameraService &service) : m_service(service) {}
    void initialize(Done done) override;
    bool isInitialized() const override { return initialized; }
    QImage previewFrame() const override { return frame; }
    double aspectRatio() const override { return 16.0 / 9.0; }
    void startRecording(Done done) override;
    bool pauseRecording() override;
    bool resumeRecording() override;
    void stopRecording(Stopped done) override;
    void release() override;

    // Each answers the step waiting, as the camera would.
    void answerInit(std::optional<CameraError> error = {})
    {
        initialized = !error;
        answer(m_initDone, error);
    }
    void answerStart(std::optional<CameraError> error = {}) { answer(m_startDone, error); }
    void answerStop(const Recorded &recorded)
    {
        Stopped done = std::move(m_stopDone);
        m_stopDone = nullptr;
        if (done)
            done(recorded);
    }
    QString recordingFile() const override { return {}; }
    void setRecordingLostHandler(Lost lost) override { m_lost = std::move(lost); }
    // The recording ends by itself, as when the camera is unplugged or the disk fills.
    void loseRecording(const Recorded &kept, bool diskFull = false)
    {
        Lost lost = std::move(m_lost);
        m_lost = nullptr;
        if (lost)
            lost(kept, diskFull);
    }
    bool waitingForInit() const { return bool(m_initDone); }
    bool waitingForStop() const { return bool(m_stopDone); }

    bool initialized = false;
    bool released = false;
    QImage frame;

private:
    static void answer(Done &pending, std::optional<CameraError> error)
    {
        Done done = std::move(pending);
        pending = nullptr;
        if (done)
            done(error);
    }
    FakeCameraService &m_service;
    Done m_initDone;
    Done m_startDone;
    Stopped m_stopDone;
    Lost m_lost;
};

class FakeCameraService final : public CameraService {
public:
    QList<CameraDescription> availableCameras() override { return cameras; }
    // With `answerLater`, the search waits for answerFind, as a slow start of the media framework would.
    void findCameras(std::function<void(QList<CameraDescription>)> found) override
    {
        if (answerLater)
            pendingFind = std::move(found);
        else
            found(cameras);
    }
    void answerFind() { std::exchange(pendingFind, nullptr)(cameras); }
    bool answerLater = false;
    std::function<void(QList<CameraDescription>)> pendingFind;
    std::unique_ptr<CameraController> createController(const CameraDescription &camera, CameraResolution resolution,
                                                       bool withAudio) override
    {
        created << camera;
        calls << QStringLiteral("create:%1|%2|%3")
                     .arg(camera.id,
                          resolution == CameraResolution::High ? QStringLiteral("high") : QStringLiteral("medium"),
                          withAudio ? QStringLiteral("audio") : QStringLiteral("mute"));
        auto controller = std::make_unique<FakeCameraController>(*this);
        last = controller.get();
        return controller;
    }
    QList<CameraDescription> cameras{{QStringLiteral("usb0"), QStringLiteral("USB"), CameraFacing::External}};
    QList<CameraDescription> created;
    QPointer<FakeCameraController> last;
    QStringList calls;
    bool accept = true; // pause and resume
};

inline void FakeCameraController::initialize(Done done)
{
    m_service.calls << QStringLiteral("initialize");
    m_initDone = std::move(done);
}
inline void FakeCameraController::startRecording(Done done)
{
    m_service.calls << QStringLiteral("start");
    m_startDone = std::move(done);
}
inline bool FakeCameraController::pauseRecording()
{
    m_service.calls << QStringLiteral("pause");
    return m_service.accept;
}
inline bool FakeCameraController::resumeRecording()
{
    m_service.calls << QStringLiteral("resume");
    return m_service.accept;
}
inline void FakeCameraController::stopRecording(Stopped done)
{
    m_service.calls << QStringLiteral("stop");
    m_stopDone = std::move(done);
}
inline void FakeCameraController::release()
{
    m_service.calls << QStringLiteral("release");
    released = true;
    m_initDone = nullptr; // a released camera answers nothing
    m_startDone = nullptr;
    m_stopDone = nullptr;
    m_lost = nullptr;
}

class FakeStatsScreens final : public StatsScreens {
public:
    std::optional<QList<MatchEvent>> showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match,
                                                     const PlayEvents &play) override
    {
        shown.append({stats, match});
        playlistsOffered << bool(play);
        if (figure)
            return bilanEvents(stats, figure->first, figure->second);
        return playlistOf ? std::optional<QList<MatchEvent>>(playerEvents(stats, *playlistOf)) : std::nullopt;
    }
    QList<std::pair<TeamStats, MatchStatsInputs>> shown;
    QList<bool> playlistsOffered;
    std::optional<int> playlistOf; // the player card whose playlist button is pressed
    // The figure of the summary table pressed: its key and period (none: the total).
    std::optional<std::pair<QString, std::optional<int>>> figure;
};

// An embedded YouTube player whose questions wait until the test answers them.
class FakeAnalysisScreens final : public AnalysisScreens {
public:
    void openAnalysis(std::function<void()> whenClosed) override
    {
        ++opened;
        closed = std::move(whenClosed);
    }
    int opened = 0;
    std::function<void()> closed; // what leaving the last screen opened runs
};

class FakeYoutubePlayer final : public YoutubePlayer {
public:
    void loadVideo(const QString &videoId) override { calls << QStringLiteral("load:") + videoId; }
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void seekTo(double seconds) override { calls << QStringLiteral("seek:%1").arg(seconds); }
    void currentTime(Answer answer) override { timeQuestions.push_back(std::move(answer)); }
    void duration(Answer answer) override { durationQuestions.push_back(std::move(answer)); }
    void exitFullScreen() override { calls << QStringLiteral("exitFullScreen"); }

    // Answers the oldest waiting question of each kind (nothing: the question fails).
    void answerTime(std::optional<double> seconds) { answer(timeQuestions, seconds); }
    void answerDuration(std::optional<double> seconds) { answer(durationQuestions, seconds); }
    void enterFullScreen() { emit fullScreenChanged(); }

    QStringList calls;
    std::deque<Answer> timeQuestions;
    std::deque<Answer> durationQuestions;

private:
    static void answer(std::deque<Answer> &questions, std::optional<double> seconds)
    {
        if (questions.empty())
            return;
        Answer a = std::move(questions.front());
        questions.pop_front();
        a(seconds);
    }
};

class FakeYoutubeFactory final : public YoutubePlayerFactory {
public:
    std::unique_ptr<YoutubePlayer> create() override
    {
        auto player = std::make_unique<FakeYoutubePlayer>();
        last = player.get();
        ++created;
        return player;
    }
    QPointer<FakeYoutubePlayer> last;
    int created = 0;
};

class FakeFullscreen final : public FullscreenVideoPort {
public:
    void showFullscreenVideo(VideoPlayer &player) override { shownWith.push_back(&player); }
    std::vector<VideoPlayer *> shownWith;
};

// "Associer une vidéo": records the form it opened on, then presses "Associer" on each form of
// `tries` in turn (recording what the check answered) until one may close the dialog.
class FakeAssociateDialogs final : public AssociateVideoDialogs {
public:
    std::optional<AssociateVideoForm>
    askAssociateVideo(const AssociateVideoForm &initial,
                      const std::function<std::optional<QString>(const AssociateVideoForm &)> &check) override
    {
        opened.push_back(initial);
        for (const AssociateVideoForm &form : tries) {
            const std::optional<QString> refusal = check(form);
            if (!refusal)
                return form;
            refusals << *refusal;
        }
        return std::nullopt; // "Annuler"
    }
    std::vector<AssociateVideoForm> opened;
    std::vector<AssociateVideoForm> tries;
    QStringList refusals;
};

// Keeps the playlists opened, as the screens would show them.
class FakePlaylistScreens final : public PlaylistScreens {
public:
    void showHighlights(std::unique_ptr<HighlightsPlaylist> playlist, std::function<void()> whenClosed) override
    {
        highlights.push_back(std::move(playlist));
        closed = std::move(whenClosed);
    }
    void showSequences(std::unique_ptr<SequencesPlaylist> playlist) override
    {
        sequences.push_back(std::move(playlist));
    }
    std::vector<std::unique_ptr<HighlightsPlaylist>> highlights;
    std::vector<std::unique_ptr<SequencesPlaylist>> sequences;
    std::function<void()> closed; // what closing the last highlights runs
};

// A match state wired to fresh fakes.
// A microphone and speakers that write small files and record what was asked of them.
class FakeAudio final : public AudioDevices {
public:
    class Recorder final : public AudioRecorder {
    public:
        explicit Recorder(FakeAudio &audio) : m_audio(audio) {}
        bool requestPermission() override { return m_audio.permission; }
        bool start(const QString &path) override
        {
            m_audio.calls << QStringLiteral("record:") + path;
            // As a real one does, the file is begun before the first sound is heard (or not).
            QFile file(path);
            m_writeFailed = !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
                            file.write(m_audio.startWorks ? "m4a" : "hdr") != 3;
            if (!m_audio.startWorks || m_writeFailed)
                return false;
            m_path = path;
            return true;
        }
        bool writeFailed() const override { return m_writeFailed; }
        // As a real one does, the end of the file is written at the stop; none when it could not
        // be (a full disk).
        std::optional<QString> stop() override
        {
            m_audio.calls << QStringLiteral("stop");
            QFile file(m_path);
            const QByteArray end(8192, 'e'); // the index after the sound, as long as a real one's
            m_writeFailed = !file.open(QIODevice::Append | QIODevice::Unbuffered) || file.write(end) != end.size();
            if (m_writeFailed)
                return std::nullopt;
            return m_path;
        }

    private:
        FakeAudio &m_audio;
        QString m_path;
        bool m_writeFailed = false;
    };
    class Player final : public AudioPlayer {
    public:
        explicit Player(FakeAudio &audio) : m_audio(audio) {}
        void play(const QString &path) override { m_audio.calls << QStringLiteral("play:") + path; }
        void stop() override { m_audio.calls << QStringLiteral("stopPlaying"); }

    private:
        FakeAudio &m_audio;
    };

    bool hasMicrophone() const override { return microphone; }
    std::unique_ptr<AudioRecorder> createRecorder() override { return std::make_unique<Recorder>(*this); }
    std::unique_ptr<AudioPlayer> createPlayer() override { return std::make_unique<Player>(*this); }

    bool microphone = true;
    bool permission = true;
    bool startWorks = true;
    QStringList calls;
};

// The voice-note dialogs: each runs the test's script on what the dialog acts on.
class FakeVoiceNoteDialogs final : public VoiceNoteDialogs {
public:
    std::optional<SequenceName> askSequenceName(const QStringList &labelChoices, VoiceNoteRecording &note) override
    {
        choicesShown << labelChoices;
        return onNameSequence ? onNameSequence(note) : std::nullopt;
    }
    void showEventVoiceNote(const QString &line, EventVoiceNote &note) override
    {
        linesShown << line;
        if (onEventNote)
            onEventNote(note);
    }
    std::function<std::optional<SequenceName>(VoiceNoteRecording &)> onNameSequence;
    std::function<void(EventVoiceNote &)> onEventNote;
    QList<QStringList> choicesShown;
    QStringList linesShown;
};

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
