// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/main_screen_state.h"
#include "ui/playlist/qt_playlist_screens.h"
#include "ui/video/gst_video_player.h"
#include "ui/video/qt_audio.h"

#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QStackedWidget;

namespace velorix {

class HistoryPanel;
class SavedMatchesActions;
class MessageBar;
class PageAwareMessages;
class QtDialogs;
class ReelExporter;
class QtVoiceNoteDialogs;
class QtShareSheet;
class QtStatsScreens;
class SetupBar;
class SetupForm;
class TeamPanel;
class TitleBar;
class VideoArea;

// The live match screen: setup mode before a match, live mode during it. A passive view of
// MainScreenState that lays out its parts and re-renders them on every change; what is
// above it (About, the tutorial) it asks for through its signals.
class MainScreen final : public QWidget, public ScreenPort, public FullscreenVideoPort, public AnalysisScreens {
    Q_OBJECT
public:
    // `cameras` must outlive the screen; none: the machine's cameras, and the test camera when
    // VELORIX_TEST_CAMERA=1.
    explicit MainScreen(QWidget *parent = nullptr, CameraService *cameras = nullptr);
    ~MainScreen() override;

    MainScreenState &state() { return *m_state; }

    // ScreenPort
    bool isShown() const override;
    void afterNextFrame(std::function<void()> fn) override;
    std::optional<QSize> screenSize() const override;
    void showFullscreenVideo(VideoPlayer &player) override;
    // AnalysisScreens: "Analyse vidéo" over this screen.
    void openAnalysis(std::function<void()> closed = {}) override;
    // "Exporter en vidéo" of any list of clips of the match video.
    void exportReel(const QString &label, const QList<ReelClip> &clips);
    // The same for actions, each clip a highlight's window and header.
    void exportHighlights(const QString &label, const QList<MatchEvent> &events);
    ReelExporter &reels() { return *m_reels; }
    VideoArea *videoArea() const { return m_videoArea; }

    // Width from which the live layout is shown instead of the rotate prompt.
    static constexpr int kMinLiveWidth = 700;

    // The exchange of matches behind "Exporter le match" and "Importer un match reçu": the
    // match's export part unless another is set (tests). Must outlive the screen.
    void setMatchExchange(SavedMatchesActions &exchange) { m_exchange = &exchange; }
    bool isWide() const { return width() >= kMinLiveWidth; }

    // A file handed to the app from outside (`velorix FILE`, the file manager): asks, then
    // imports it, a match into "Mes matchs" (opened from the setup screen) or custom actions.
    void offerReceivedFile(const QString &path);

signals:
    void aboutRequested();
    void tutorialRequested();

protected:
    // Asks before closing while the last autosave failed.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildLivePage();
    void render();
    void handleBodyKey(QKeyEvent *event);
    void openSavedMatches();
    void importMatch();

    std::vector<std::function<void()>> m_afterFrame;
    std::unique_ptr<MessageBar> m_messages;
    std::unique_ptr<PageAwareMessages> m_pageAwareMessages;
    std::unique_ptr<QtDialogs> m_dialogs;
    std::unique_ptr<QtShareSheet> m_share;
    std::unique_ptr<QtStatsScreens> m_statsScreens;
    std::unique_ptr<QtPlaylistScreens> m_playlistScreens;
    std::unique_ptr<SavedMatchesActions> m_partExchange;
    SavedMatchesActions *m_exchange = nullptr;
    GstVideoPlayerFactory m_videoPlayers;
    QtAudioDevices m_audio;
    std::unique_ptr<QtVoiceNoteDialogs> m_voiceNoteDialogs;
    SystemWallClock m_wallClock;
    std::unique_ptr<CameraService> m_ownCameras;
    std::unique_ptr<MainScreenState> m_state;
    std::unique_ptr<ReelExporter> m_reels;

    TitleBar *m_titleBar = nullptr;
    QWidget *m_autosaveWarning = nullptr;
    QLabel *m_autosaveWarningText = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_setupPage = nullptr;
    SetupForm *m_setupForm = nullptr;
    QWidget *m_livePage = nullptr;
    TeamPanel *m_homePanel = nullptr;
    TeamPanel *m_awayPanel = nullptr;
    VideoArea *m_videoArea = nullptr;
    HistoryPanel *m_history = nullptr;
    QWidget *m_rotatePrompt = nullptr;
    SetupBar *m_setupBar = nullptr;
    bool m_beforeOffersAnswered = true; // until the first frame after the start-up offers
};

} // namespace velorix
