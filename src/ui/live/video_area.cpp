// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/video_area.h"

#include "core/match/main_screen_state.h"
#include "core/model/stream_address.h"
#include "ui/live/camera_panel.h"
#include "ui/live/drawing_overlay.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"
#include "ui/video/speed_button.h"
#include "ui/video/video_picture.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

namespace {
// Builds the video part of the live screen and keeps it in step with the match state. The
// constructor creates all pages of a stacked widget once; render() then reads the state, hands the
// current player or null to showPlayer(), and picks one page by a fixed order of precedence. Click
// handlers only call into the parts of MainScreenState, so their effect shows here through a later
// render() or the player's changed signal. That signal refreshes the play button and the drawing
// tools between renders, and placeLayers() refits the two overlays to the picture.
enum Page { kRunningPage, kLiveStoppedPage, kFileStoppedPage, kConnectingPage, kPlayerPage, kCameraPage };
}

// The widgets are built once and kept; render() only changes their content and visibility. It and
// the click handlers use the state without a null check, so the state has to exist for as long as
// they can run.
VideoArea::VideoArea(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(buildWarningStrip());

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("videoArea"));
    m_pages->setAttribute(Qt::WA_StyledBackground);
    auto *running = new QWidget;
    auto *rv = new QVBoxLayout(running);
    rv->addStretch(1);
    m_noVideoClock = label(QStringLiteral("00:00"), QStringLiteral("bigClock"));
    applyNumberStyle(m_noVideoClock, kText, 64, 2.0);
    m_noVideoClock->setAlignment(Qt::AlignCenter);
    rv->addWidget(m_noVideoClock);
    auto *mode =
        label(QStringLiteral("Mode sans vid\u00e9o \u2014 chronom\u00e8tre actif"), QStringLiteral("mutedText"));
    mode->setAlignment(Qt::AlignCenter);
    rv->addWidget(mode);
    auto *add = textButton(QStringLiteral("Ajouter une vid\u00e9o"), QStringLiteral("addVideo"));
    connect(add, &QPushButton::clicked, this, [this] { m_state->video().initVideo(); });
    rv->addWidget(add, 0, Qt::AlignHCenter);
    rv->addStretch(1);
    // The pages go in by ascending Page value, so each lands on the index its constant names: four
    // pages are already there when kPlayerPage (4) comes. insertWidget() appends when the index is
    // past the end, so a page inserted out of turn would end up elsewhere and setCurrentIndex()
    // would show the wrong one.
    m_pages->insertWidget(kRunningPage, running);
    m_pages->insertWidget(kLiveStoppedPage, buildStoppedPage(true));
    m_pages->insertWidget(kFileStoppedPage, buildStoppedPage(false));
    m_pages->insertWidget(kConnectingPage, buildConnectingPage());
    m_pages->insertWidget(kPlayerPage, buildPlayerPage());
    m_cameraPanel = new CameraPanel(m_state);
    m_pages->insertWidget(kCameraPage, m_cameraPanel);
    // The stretch gives the pages all the height the strip leaves, and the whole area while the
    // strip is hidden.
    v->addWidget(m_pages, 1);
}

// Built empty: render() fills in the text and decides whether the strip shows. The close button
// only tells the state, so the strip goes away when render() finds videoWarning without a value.
QWidget *VideoArea::buildWarningStrip()
{
    m_warningStrip = new QWidget;
    m_warningStrip->setObjectName(QStringLiteral("videoWarning"));
    m_warningStrip->setAttribute(Qt::WA_StyledBackground);
    auto *wh = new QHBoxLayout(m_warningStrip);
    wh->setContentsMargins(12, 6, 6, 6);
    auto *warnIcon = new PlainLabel;
    warnIcon->setPixmap(MaterialIcons::icon(QStringLiteral("warning"), argb(kAmber), 20).pixmap(20, 20));
    m_warningText = label(QString(), QStringLiteral("videoWarningText"));
    m_warningText->setWordWrap(true);
    auto *dismiss = new QToolButton;
    dismiss->setIcon(MaterialIcons::icon(QStringLiteral("close"), argb(kText), 18));
    dismiss->setToolTip(QStringLiteral("Masquer"));
    dismiss->setAutoRaise(true);
    connect(dismiss, &QToolButton::clicked, this, [this] { m_state->video().dismissVideoWarning(); });
    wh->addWidget(warnIcon);
    wh->addWidget(m_warningText, 1);
    wh->addWidget(dismiss);
    return m_warningStrip;
}

// Called once for each mode. Only the live variant creates m_streamAddress, which render() fills
// in before showing that page, so the live page must be built before the first render().
QWidget *VideoArea::buildStoppedPage(bool live)
{
    auto *w = new QWidget;
    auto *sv = new QVBoxLayout(w);
    sv->addStretch(1);
    if (live) {
        m_streamAddress = label(QString(), QStringLiteral("mutedText"));
        m_streamAddress->setAlignment(Qt::AlignCenter);
        m_streamAddress->setWordWrap(true);
        sv->addWidget(m_streamAddress);
    } else {
        auto *icon = new PlainLabel;
        icon->setPixmap(MaterialIcons::icon(QStringLiteral("videocam_off"), argb(kMuted), 48).pixmap(48, 48));
        icon->setAlignment(Qt::AlignCenter);
        sv->addWidget(icon);
    }
    auto *open = new QPushButton(live ? QStringLiteral("Se connecter au flux")
                                      : QStringLiteral("S\u00e9lectionner la vid\u00e9o (MP4)"));
    open->setObjectName(live ? QStringLiteral("connectStream") : QStringLiteral("pickVideo"));
    open->setIcon(
        MaterialIcons::icon(live ? QStringLiteral("cast") : QStringLiteral("video_library"), argb(kText), 20));
    open->setCursor(Qt::PointingHandCursor);
    connect(open, &QPushButton::clicked, this, [this] { m_state->video().initVideo(); });
    sv->addWidget(open, 0, Qt::AlignHCenter);
    auto *go = textButton(QStringLiteral("Continuer sans vid\u00e9o"), QStringLiteral("continueWithoutVideo"));
    // This page shows only while the clock is stopped, so the toggle starts it. With no player,
    // render() then finds clockRunning set and moves on to the big clock.
    connect(go, &QPushButton::clicked, this, [this] { m_state->clock().toggleTimer(); });
    sv->addWidget(go, 0, Qt::AlignHCenter);
    sv->addStretch(1);
    return w;
}

QWidget *VideoArea::buildConnectingPage()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addStretch(1);
    auto *busy = new QProgressBar;
    busy->setRange(0, 0); // no end known: it just shows that something is going on
    busy->setTextVisible(false);
    busy->setFixedSize(160, 6);
    v->addWidget(busy, 0, Qt::AlignHCenter);
    auto *text = label(QStringLiteral("Connexion en cours..."), QStringLiteral("mutedText"));
    text->setAlignment(Qt::AlignCenter);
    v->addWidget(text);
    v->addStretch(1);
    return w;
}

// Lays the controls out in a grid set on the picture widget itself. Row 1 and column 2 take the
// spare space, which pushes the buttons into the corners; row 3 is kept for the drawing toolbar,
// across all four columns.
QWidget *VideoArea::buildPlayerPage()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 6);
    v->setSpacing(0);
    m_view = new VideoView;
    v->addWidget(m_view, 1);

    // The controls float over the picture, in its corners.
    const auto iconButton = [](const QString &icon, const QString &tip, const QString &name) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        // A dynamic property that style sheets can select on. The speed button is not made by this
        // helper, so it gets the same property by hand further down.
        b->setProperty("videoControl", true);
        b->setIcon(MaterialIcons::icon(icon, argb(kText), 24));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    VideoPicture *picture = m_view->picture();
    // Under the controls: created first, and kept below them.
    m_annotationView = new AnnotationView(m_state, picture);
    // Created after the annotation view, so it lies above it. Both layers stay out of the grid,
    // because placeLayers() sets their geometry.
    m_drawingLayer = new DrawingLayer(m_state, picture);
    m_drawingLayer->hide();
    // The resize events go to the picture widget, not to this area, hence the filter. It is
    // installed once both layers exist, since placeLayers() uses them.
    picture->installEventFilter(this);

    auto *over = new QGridLayout(picture);
    over->setContentsMargins(10, 10, 10, 10);
    over->setSpacing(8);
    m_reconnect = textButton(QStringLiteral("Reconnecter le flux"), QStringLiteral("reconnectStream"));
    m_reconnect->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), argb(kText), 18));
    connect(m_reconnect, &QPushButton::clicked, this, [this] { m_state->video().reconnectStream(); });
    over->addWidget(m_reconnect, 0, 3, Qt::AlignRight | Qt::AlignTop);
    // Has no tooltip yet: the first renderVideoTools() sets it, along with the accessible name.
    m_marker = iconButton(QStringLiteral("bookmark_add"), QString(), QStringLiteral("sequenceMarker"));
    connect(m_marker, &QToolButton::clicked, this, [this] { m_state->sequences().toggleSequenceMarker(); });
    m_annotate = iconButton(QStringLiteral("draw"), QStringLiteral("Annoter l'image (fl\u00e8che, trac\u00e9) (D)"),
                            QStringLiteral("annotate"));
    connect(m_annotate, &QToolButton::clicked, this, [this] { m_state->drawing().startAnnotating(); });
    auto *topLeft = new QHBoxLayout;
    topLeft->setSpacing(8);
    topLeft->addWidget(m_marker);
    topLeft->addWidget(m_annotate);
    // Spans columns 0 and 1, so the width of this pair is shared by the two columns that hold
    // rewind and play below.
    over->addLayout(topLeft, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    over->setRowStretch(1, 1);
    over->setColumnStretch(2, 1);
    auto *rewind =
        iconButton(QStringLiteral("replay_10"), QStringLiteral("Reculer de 10s"), QStringLiteral("rewind10"));
    connect(rewind, &QToolButton::clicked, this, [this] { m_state->video().rewindVideo10s(); });
    m_playPause =
        iconButton(QStringLiteral("play_arrow"), QStringLiteral("Lecture vid\u00e9o"), QStringLiteral("playPause"));
    connect(m_playPause, &QToolButton::clicked, this, [this] { m_state->video().toggleVideoPlayback(); });
    auto *fullscreen =
        iconButton(QStringLiteral("fullscreen"), QStringLiteral("Plein \u00e9cran"), QStringLiteral("fullscreen"));
    connect(fullscreen, &QToolButton::clicked, this, [this] { m_state->video().openFullscreenVideo(); });
    m_speed = new SpeedButton([this] { m_state->video().cycleVideoRate(); }, argb(kText), 24);
    m_speed->setProperty("videoControl", true);
    auto *bottomRight = new QHBoxLayout;
    bottomRight->setSpacing(8);
    bottomRight->addWidget(m_speed);
    bottomRight->addWidget(fullscreen);
    over->addWidget(rewind, 2, 0, Qt::AlignLeft | Qt::AlignBottom);
    over->addWidget(m_playPause, 2, 1, Qt::AlignLeft | Qt::AlignBottom);
    over->addLayout(bottomRight, 2, 3, Qt::AlignRight | Qt::AlignBottom);
    m_toolbar = new DrawingToolbar(m_state);
    m_toolbar->hide();
    over->addWidget(m_toolbar, 3, 0, 1, 4, Qt::AlignHCenter | Qt::AlignBottom);
    return w;
}

// Moves the view, the speed button and the signal connections from the old player to the new one;
// null detaches them.
void VideoArea::showPlayer(VideoPlayer *player)
{
    // render() comes here each time, mostly with the same player. Without this return, each pass
    // would add another pair of connections and pull the focus back to the video.
    if (player == m_shownPlayer)
        return;
    // The QPointer is null if the old player has been deleted, and Qt has then dropped its
    // connections. Otherwise this cuts all its signals to this area, both changed connections
    // included.
    if (m_shownPlayer)
        m_shownPlayer->disconnect(this);
    m_shownPlayer = player;
    m_view->setPlayer(player);
    m_speed->setPlayer(player);
    if (player) {
        connect(player, &VideoPlayer::changed, this, &VideoArea::updatePlayButton);
        // A pause or a step may bring an annotation's position, and a known size moves the picture.
        connect(player, &VideoPlayer::changed, this, &VideoArea::renderVideoTools);
        // The keys go to the video as soon as it shows: a button left with the focus (the one
        // that chose the file, the title bar's after the associate dialog) would take the arrows
        // to move the focus. The area handles no key itself, so they reach the screen.
        setFocus(Qt::OtherFocusReason);
    }
    // Runs for null too, which puts the button back to its play look.
    updatePlayButton();
}

bool VideoArea::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event is passed on, so the picture still handles its own resize.
    if (watched == m_view->picture() && event->type() == QEvent::Resize)
        placeLayers();
    return QWidget::eventFilter(watched, event);
}

void VideoArea::placeLayers()
{
    // toAlignedRect() rounds outwards to whole pixels, so the layers cover partly filled edge
    // pixels too: a span from 10.4 to 109.6 becomes 10 to 110.
    const QRect picture = m_view->picture()->pictureRect().toAlignedRect();
    m_drawingLayer->setGeometry(picture);
    m_annotationView->setGeometry(picture);
}

// Runs from render() and on each changed signal of the player, so the costlier marker update is
// skipped when nothing changed.
void VideoArea::renderVideoTools()
{
    const MatchState &s = m_state->state();
    placeLayers();
    const bool pending = s.pendingSequenceStartMs.has_value();
    // m_markerPending starts without a value, and an empty optional differs from both true and
    // false. The first call therefore always sets up the icon, style and tooltip; later ones do so
    // only when a sequence start is set or cleared.
    if (m_markerPending != pending) {
        m_markerPending = pending;
        m_marker->setIcon(
            MaterialIcons::icon(pending ? QStringLiteral("bookmark_added") : QStringLiteral("bookmark_add"),
                                argb(pending ? kNavy : kText), 24));
        // The amber disc while a start waits for its end.
        m_marker->setStyleSheet(pending ? QStringLiteral("QToolButton { background: %1; }").arg(css(kAmber))
                                        : QString());
        const QString tip = pending ? QStringLiteral("Marquer la fin de la s\u00e9quence (M)")
                                    : QStringLiteral("Marquer le d\u00e9but d'une s\u00e9quence (M)");
        m_marker->setToolTip(tip);
        m_marker->setAccessibleName(tip);
    }
    // Drawing and showing a finished annotation exclude each other: while annotating, the toolbar
    // and the drawing layer replace the draw button, and the annotation view is hidden.
    m_annotate->setVisible(!s.annotating);
    m_drawingLayer->setVisible(s.annotating);
    m_toolbar->setVisible(s.annotating);
    if (s.annotating) {
        m_toolbar->render();
        // setVisible() does nothing on a layer already visible, so a changed drawing needs its own
        // repaint.
        m_drawingLayer->update();
    }
    const bool annotationShown = !s.annotating && m_state->drawing().annotationAtCurrentPosition();
    m_annotationView->setVisible(annotationShown);
    if (annotationShown)
        m_annotationView->update();
}

void VideoArea::updatePlayButton()
{
    // No player counts as not playing.
    const bool playing = m_shownPlayer && m_shownPlayer->state().playing;
    m_playPause->setIcon(
        MaterialIcons::icon(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"), argb(kText), 26));
    m_playPause->setToolTip(playing ? QStringLiteral("Pause vid\u00e9o") : QStringLiteral("Lecture vid\u00e9o"));
}

void VideoArea::render()
{
    const MatchState &s = m_state->state();
    m_warningStrip->setVisible(s.videoWarning.has_value());
    m_warningText->setText(s.videoWarning.value_or(QString()));
    VideoPart &video = m_state->video();
    VideoPlayer *player = video.videoSeekAvailable() ? video.player() : nullptr;
    // Comes before the choice of page, so the player is attached or released whichever page wins,
    // and renderVideoTools() below measures the picture of the right player.
    showPlayer(player);
    // The first match wins: camera, connecting, player, running clock, then the two stopped pages.
    // With a player and a running clock, for example, the player page shows and the big clock is
    // left as it was.
    if (s.isCameraMode) {
        m_cameraPanel->render();
        m_pages->setCurrentIndex(kCameraPage);
    } else if (video.connecting()) {
        m_pages->setCurrentIndex(kConnectingPage);
    } else if (player) {
        m_reconnect->setVisible(s.isLiveMode);
        // The tools are brought up to date before the page is switched to.
        renderVideoTools();
        m_pages->setCurrentIndex(kPlayerPage);
    } else if (s.clockRunning) {
        m_noVideoClock->setText(DisplayPart::formatDuration(s.matchClockMs));
        m_pages->setCurrentIndex(kRunningPage);
    } else if (s.isLiveMode) {
        // An address of spaces alone trims to empty and gets the "no URL" text; any other goes
        // through addressWithoutUserInfo() before it is shown.
        const QString url = s.streamUrlField.trimmed();
        m_streamAddress->setText(url.isEmpty() ? QStringLiteral("Aucune URL configur\u00e9e")
                                               : addressWithoutUserInfo(url));
        m_pages->setCurrentIndex(kLiveStoppedPage);
    } else {
        m_pages->setCurrentIndex(kFileStoppedPage);
    }
}

} // namespace velorix
