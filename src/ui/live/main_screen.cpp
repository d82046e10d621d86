// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/main_screen.h"

#include "core/export/exchange.h"
#include "core/ports/file_ports.h"
#include "core/ports/video_ports.h"
#include "ui/analysis/analysis_screen.h"
#include "ui/library/saved_matches_screen.h"
#include "ui/live/history_panel.h"
#include "ui/live/live_style.h"
#include "ui/live/message_bar.h"
#include "ui/live/qt_dialogs.h"
#include "ui/live/rotate_prompt.h"
#include "ui/live/setup_bar.h"
#include "ui/live/setup_form.h"
#include "ui/live/share_dialog.h"
#include "ui/live/team_panel.h"
#include "ui/live/title_bar.h"
#include "ui/live/video_area.h"
#include "ui/live/voice_note_dialogs.h"
#include "ui/render/reel_exporter.h"
#include "ui/stats/qt_stats_screens.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"
#include "ui/video/fullscreen_video_screen.h"
#include "ui/video/gst_camera.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velorix {

namespace {
// The match exchange unless another is set: "Mes matchs" and the setup bar send and receive
// matches through the match's export part.
class PartExchange final : public SavedMatchesActions {
public:
    // Keeps a plain reference, so nothing may be called through it once the state is gone.
    explicit PartExchange(MainScreenState &state) : m_state(state) {}
    void exportMatch(const LibraryEntry &entry) override { m_state.exports().exportMatch(entry); }
    bool importMatch() override { return m_state.exports().importMatch(); }

private:
    MainScreenState &m_state;
};
} // namespace

MainScreen::MainScreen(QWidget *parent, CameraService *cameras) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(live_style::liveScreenStyleSheet());
    m_messages = std::make_unique<MessageBar>(this);
    m_pageAwareMessages = std::make_unique<PageAwareMessages>(*m_messages);
    m_dialogs = std::make_unique<QtDialogs>(this);
    m_statsScreens = std::make_unique<QtStatsScreens>(this);
    m_playlistScreens = std::make_unique<QtPlaylistScreens>(this);
    m_share = std::make_unique<QtShareSheet>(this);
    m_voiceNoteDialogs = std::make_unique<QtVoiceNoteDialogs>(this);
    MainScreenPorts ports;
    ports.messages = m_pageAwareMessages.get();
    ports.launch = m_dialogs.get();
    ports.end = m_dialogs.get();
    ports.setup = m_dialogs.get();
    ports.tagging = m_dialogs.get();
    ports.stats = m_statsScreens.get();
    ports.analysis = this;
    ports.playlists = m_playlistScreens.get();
    ports.screen = this;
    ports.videoPlayers = &m_videoPlayers;
    ports.files = m_dialogs.get();
    ports.share = m_share.get();
    ports.fullscreen = this;
    ports.associate = m_dialogs.get();
    ports.clock = &m_wallClock;
    ports.audio = &m_audio;
    ports.voiceNotes = m_voiceNoteDialogs.get();
    if (!cameras) {
        m_ownCameras = std::make_unique<GstCameraService>(
            GstCameraOptions{.testCamera = qEnvironmentVariable("VELORIX_TEST_CAMERA") == QLatin1String("1")});
        cameras = m_ownCameras.get();
    }
    ports.camera = cameras;
    m_state = std::make_unique<MainScreenState>(ports);
    m_partExchange = std::make_unique<PartExchange>(*m_state);
    m_reels = std::make_unique<ReelExporter>(this, *m_pageAwareMessages, m_wallClock);
    m_playlistScreens->setReelExport(
        [this](const QString &label, const QList<ReelClip> &clips) { exportReel(label, clips); });
    m_statsScreens->setReelExport(
        [this](const QString &label, const QList<MatchEvent> &events) { exportHighlights(label, events); });
    m_exchange = m_partExchange.get();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_titleBar = new TitleBar(m_state.get());
    connect(m_titleBar, &TitleBar::aboutRequested, this, &MainScreen::aboutRequested);
    connect(m_titleBar, &TitleBar::analysisRequested, this, [this] { openAnalysis(); });
    root->addWidget(m_titleBar);

    // Not dismissible: it stays for as long as the match is not being saved.
    m_autosaveWarning = new QWidget;
    m_autosaveWarning->setObjectName(QStringLiteral("autosaveWarning"));
    m_autosaveWarning->setAttribute(Qt::WA_StyledBackground);
    auto *warningRow = new QHBoxLayout(m_autosaveWarning);
    warningRow->setContentsMargins(12, 6, 12, 6);
    auto *warningIcon = new PlainLabel;
    warningIcon->setPixmap(
        MaterialIcons::icon(QStringLiteral("save"), live_style::argb(live_style::kAwayRed), 20).pixmap(20, 20));
    m_autosaveWarningText = live_style::label(QString(), QStringLiteral("autosaveWarningText"));
    m_autosaveWarningText->setWordWrap(true);
    warningRow->addWidget(warningIcon);
    warningRow->addWidget(m_autosaveWarningText, 1);
    m_autosaveWarning->hide();
    root->addWidget(m_autosaveWarning);

    // The body and its pages get their parents before their contents: a subtree given a parent
    // under this screen's style sheet is polished again, widget by widget.
    m_body = new QStackedWidget;
    root->addWidget(m_body, 1);
    auto *setupScroll = new QScrollArea;
    setupScroll->setObjectName(QStringLiteral("setupScroll"));
    setupScroll->setWidgetResizable(true);
    setupScroll->setFrameShape(QFrame::NoFrame);
    m_setupPage = setupScroll;
    m_body->addWidget(m_setupPage);
    m_setupForm = new SetupForm(m_state.get());
    connect(m_setupForm, &SetupForm::tutorialRequested, this, &MainScreen::tutorialRequested);
    setupScroll->setWidget(m_setupForm);
    m_rotatePrompt = new RotatePrompt;
    m_body->addWidget(m_rotatePrompt);
    m_setupBar = new SetupBar(m_state.get());
    root->addWidget(m_setupBar);
    connect(m_setupBar, &SetupBar::savedMatchesRequested, this, &MainScreen::openSavedMatches);
    connect(m_setupBar, &SetupBar::importRequested, this, &MainScreen::importMatch);

    // Space starts and stops the match clock wherever the focus is on this screen, except in a
    // text field, which takes its spaces first (a shortcut gives way to a text field's keys).
    auto *clockKey = new QShortcut(QKeySequence(Qt::Key_Space), this);
    clockKey->setContext(Qt::WidgetWithChildrenShortcut);
    clockKey->setAutoRepeat(false);
    connect(clockKey, &QShortcut::activated, this, [this] {
        if (m_state->state().matchStarted && isWide())
            m_state->clock().toggleTimer();
    });

    connect(m_state.get(), &MainScreenState::changed, this, &MainScreen::render);
    m_messages->raise();
    render();
}

MainScreen::~MainScreen()
{
    // The state stops its timers before the widgets it talks to go away.
    m_state.reset();
}

QWidget *MainScreen::buildLivePage()
{
    // Columns 2 : 5 : 2, the video above the history in the middle.
    auto *page = new QWidget;
    // The page can take the focus so that key presses reach the event filter, including those that
    // a focused child leaves unhandled.
    page->setFocusPolicy(Qt::StrongFocus);
    page->installEventFilter(this);
    auto *h = new QHBoxLayout(page);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    m_homePanel = new TeamPanel(m_state.get(), true);
    h->addWidget(m_homePanel, 2);

    auto *centre = new QWidget;
    auto *v = new QVBoxLayout(centre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_videoArea = new VideoArea(m_state.get());
    // The stream's interruption stays until answered: over the video, never over the history.
    m_messages->setActionArea(m_videoArea);
    // With the history's 1 this shares the height 3 to 1: of 800 pixels the video gets about 600,
    // as far as the minimum sizes allow.
    v->addWidget(m_videoArea, 3);
    m_history = new HistoryPanel(m_state.get());
    v->addWidget(m_history, 1);
    h->addWidget(centre, 5);

    m_awayPanel = new TeamPanel(m_state.get(), false);
    h->addWidget(m_awayPanel, 2);
    return page;
}

bool MainScreen::isShown() const
{
    return isVisible();
}

void MainScreen::afterNextFrame(std::function<void()> fn)
{
    // The function waits for the next paint. update() asks for one, as an idle screen would not
    // paint by itself; while the screen is hidden, the function stays queued.
    m_afterFrame.push_back(std::move(fn));
    update();
}

std::optional<QSize> MainScreen::screenSize() const
{
    // A hidden or empty window gives no size, so the caller has to handle that case.
    if (!isVisible() || size().isEmpty())
        return std::nullopt;
    return size();
}

void MainScreen::showFullscreenVideo(VideoPlayer &player)
{
    FullscreenVideoScreen::open(this, &player, &DisplayPart::formatDuration);
}

void MainScreen::openAnalysis(std::function<void()> closed)
{
    AnalysisScreen *analysis = AnalysisScreen::open(this, *m_state);
    if (closed)
        connect(analysis, &ScreenPage::closed, this, std::move(closed));
    // The playlists open over the analysis, which stays under them for when they close.
    PlaylistPart &playlists = m_state->playlists();
    connect(analysis, &AnalysisScreen::highlightsRequested, this,
            [&playlists](const QList<MatchEvent> &events) { playlists.playHighlights(events); });
    connect(analysis, &AnalysisScreen::sequencesRequested, this,
            [&playlists](const QList<VideoSequence> &sequences) { playlists.playSequences(sequences); });
    connect(analysis, &AnalysisScreen::highlightsExportRequested, this,
            [this](const QList<MatchEvent> &events) { exportHighlights(QStringLiteral("Temps forts"), events); });
    connect(analysis, &AnalysisScreen::sequencesExportRequested, this, [this](const QList<VideoSequence> &sequences) {
        exportReel(sequencesReelLabel(sequences), sequenceReelClips(sequences));
    });
}

void MainScreen::exportReel(const QString &label, const QList<ReelClip> &clips)
{
    m_reels->exportReel(label, clips, reelVideoOf(m_state->state()));
}

void MainScreen::exportHighlights(const QString &label, const QList<MatchEvent> &events)
{
    QList<HighlightLook> looks;
    for (const MatchEvent &e : events)
        looks << m_state->playlists().highlightLook(e);
    exportReel(label, highlightReelClips(events, looks, 0));
}

void MainScreen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_afterFrame.empty())
        return;
    // Run once this frame is on screen, outside the paint.
    QTimer::singleShot(0, this, [this] {
        // The list is taken out before the calls, so a function that calls afterNextFrame() again
        // is queued for a later frame and does not alter the list being walked. If two paints come
        // before the first timer fires, the second timer finds nothing to do.
        auto pending = std::move(m_afterFrame);
        m_afterFrame.clear();
        for (auto &fn : pending)
            fn();
    });
}

void MainScreen::render()
{
    const bool live = m_state->state().matchStarted;
    const bool wide = isWide();
    m_titleBar->render(wide);
    const std::optional<QString> &autosaveWarning = m_state->state().autosaveWarning;
    m_autosaveWarning->setVisible(autosaveWarning.has_value());
    m_autosaveWarningText->setText(autosaveWarning.value_or(QString()));
    m_setupBar->setVisible(!live);
    // Until the coach has answered the start-up offers, no tap or key reaches the screen: a
    // stray one must not start a match over an interrupted one.
    const bool answering = m_state->library().startupOffersPending();
    m_titleBar->setEnabled(!answering);
    m_body->setEnabled(!answering);
    m_setupBar->setEnabled(!answering);
    // Once they are answered, the screen has the keyboard, so that its keys (Space for the clock)
    // work without a tap first: disabled under the offers it lost the focus to nothing, and
    // without a window manager no window is made active again when the last dialog closes.
    if (m_beforeOffersAnswered && !answering && isVisible()) {
        m_beforeOffersAnswered = false;
        if (!window()->focusWidget())
            setFocus();
        if (!QApplication::activeWindow())
            window()->activateWindow();
    }

    if (!live) {
        m_body->setCurrentWidget(m_setupPage);
        m_setupForm->render();
        return;
    }
    if (!wide) {
        m_body->setCurrentWidget(m_rotatePrompt);
        return;
    }
    if (!m_livePage) {
        // Built when a match first needs it: the setup screen comes up sooner without it.
        m_livePage = buildLivePage();
        m_body->addWidget(m_livePage);
    }
    const bool enteringLive = m_body->currentWidget() != m_livePage;
    m_body->setCurrentWidget(m_livePage);
    if (enteringLive)
        m_livePage->setFocus();

    m_homePanel->render();
    m_awayPanel->render();
    m_videoArea->render();
    m_history->render();
}

void MainScreen::closeEvent(QCloseEvent *event)
{
    // If quitting is not confirmed, the event is left unaccepted and Qt keeps the window open.
    event->setAccepted(m_state->clock().confirmQuit());
}

void MainScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    render();
}

bool MainScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_livePage && event->type() == QEvent::KeyPress) {
        // Decides whether the event is accepted. Returning true keeps the page from handling the
        // key again, while an ignored key still goes on to the parent widget.
        handleBodyKey(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainScreen::openSavedMatches()
{
    // The namespace is needed: the bare name would mean this method.
    velorix::openSavedMatches(this, *m_state, *this, *m_exchange);
}

void MainScreen::importMatch()
{
    // The window is checked after the import has returned, and the list opens only if a match came
    // in and the screen is still visible.
    if (m_exchange->importMatch() && isShown())
        openSavedMatches();
}

void MainScreen::offerReceivedFile(const QString &path)
{
    // The custom actions travel under one name, with "(1)"… when a download renamed it.
    const QString name = QFileInfo(path).fileName();
    const bool actions = name.startsWith(kCustomActionsExchangeFileName.chopped(5), Qt::CaseInsensitive);
    QPointer<MainScreen> self(this);
    if (!m_dialogs->askImportReceived(name, actions) || !self)
        return;
    m_dialogs->chooseOutside(path);
    if (actions)
        m_state->exports().importCustomActions();
    else if (m_state->exports().importMatch() && self && isShown() && !m_state->state().matchStarted)
        openSavedMatches();
}

void MainScreen::handleBodyKey(QKeyEvent *event)
{
    // Every key of the live body lands here: the arrows step the match video, D draws over it,
    // M marks a sequence.
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The handlers are tried in order and the first to return true ends the search: seeking, then
    // drawing, then markers. Repeats from a held key go to the seek handler alone, which is told
    // about them, so holding D or M counts as one press.
    if (m_state->video().handleVideoSeekKey(key, modifiers, event->isAutoRepeat()) ||
        (!event->isAutoRepeat() &&
         (m_state->drawing().handleDrawingKey(key, modifiers) || m_state->sequences().handleMarkerKey(key, modifiers))))
        event->accept();
    else
        event->ignore();
}

} // namespace velorix
