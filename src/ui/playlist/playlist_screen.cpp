// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/playlist/playlist_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/elided_label.h"
#include "ui/theme/material_icons.h"
#include "ui/video/video_picture.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

namespace {

// Covers a window with a clip player and drives the playlist behind it. Buttons and keys only call
// the playlist; its changed signal comes back to render(), where a subclass fills the header and
// the base class then refreshes the bottom bar. open() puts a built screen over the window, and
// the first paint schedules the playlist's start. The screen owns the playlist, so both go
// together on closing. The subclasses also turn their list into reel clips, which the export
// button hands to its callback.
constexpr QRgb kHeaderBackground = 0xFF111111;
// For the previous and next icons when there is no clip on that side.
constexpr QRgb kGreyedIcon = 0xFF4A5563;

// A round icon on its colour at a quarter of its strength.
class IconDisc final : public QWidget {
public:
    IconDisc()
    {
        setFixedSize(40, 40);
        setObjectName(QStringLiteral("playlistDisc"));
    }
    // render() calls this at every playlist change, so an unchanged icon and colour return early
    // and cost no repaint.
    void set(const QString &icon, quint32 color)
    {
        if (icon == m_icon && color == m_color)
            return;
        m_icon = icon;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTheme::color(m_color);
        fill.setAlphaF(0.25);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(rect());
        // Centred by hand: in the 40-pixel disc a 22-pixel icon starts at (40 - 22) / 2 = 9 from
        // the left and the top.
        const int size = 22;
        MaterialIcons::icon(m_icon, AppTheme::color(m_color), size)
            .paint(&p, QRect((width() - size) / 2, (height() - size) / 2, size, size));
    }

private:
    QString m_icon;
    quint32 m_color = 0;
};

// The button has no parent yet: the layout it is added to gives it one, and with it an owner.
QToolButton *iconButton(const QString &name, const QString &tip, int iconSize)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setIconSize(QSize(iconSize, iconSize));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // The keys belong to the screen: a focused button would take Space.
    b->setFocusPolicy(Qt::NoFocus);
    // The hover radius is half the button's width, which makes a circle: a 26-pixel icon with 6
    // pixels of padding on each side is 38 wide, and 26 / 2 + 6 = 19.
    b->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; padding: 6px; }"
                                    " QToolButton:hover { background: rgba(255,255,255,0.10); border-radius: %1px; }")
                         .arg(iconSize / 2 + 6));
    return b;
}

// Draws the icon at the button's own icon size, so setIconSize() must have been called before, as
// iconButton() does.
void setIcon(QToolButton *b, const QString &icon, QRgb color)
{
    b->setIcon(MaterialIcons::icon(icon, AppTheme::color(color), b->iconSize().width()));
}

// The drawings of the current sequence over the picture, each at its own time. Clicks go
// through to the picture.
class StrokesLayer final : public QWidget {
public:
    // Keeps a reference to the playlist, not a copy, so each paint reads the clip and the time of
    // that moment.
    StrokesLayer(VideoPicture *picture, const SequencesPlaylist &playlist) : QWidget(picture), m_playlist(playlist)
    {
        setObjectName(QStringLiteral("playlistStrokes"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(picture->rect());
        // The layer is in no layout, so nothing resizes it with the picture; watching the
        // picture's resize events does.
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // The base class returns false, so the picture still handles its own resize.
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        // The count is tested first so that current() is not asked of an empty playlist.
        if (m_playlist.count() == 0 || m_playlist.current().strokes.isEmpty())
            return;
        // Drawings are placed against the rectangle of the image, not of the widget, so they stay
        // on the same spot of the play when the window changes shape. The cast holds because the
        // constructor takes only a VideoPicture as parent.
        const QRectF area = static_cast<VideoPicture *>(parentWidget())->pictureRect();
        if (area.isEmpty())
            return;
        QPainter p(this);
        p.translate(area.topLeft());
        m_painter.paint(p, area.size(), m_playlist.current().strokes, m_playlist.elapsedMs());
    }

private:
    const SequencesPlaylist &m_playlist;
    CachedStrokesPainter m_painter;
};

} // namespace

// Only builds and connects the widgets. It does not call render(): that is virtual, and a
// subclass's own widgets do not exist yet at this point. open() makes the first call.
PlaylistScreen::PlaylistScreen(std::unique_ptr<ClipPlaylist> playlist, QWidget *parent)
    : QWidget(parent), m_playlist(std::move(playlist))
{
    setObjectName(QStringLiteral("playlistScreen"));
    // Closing deletes the screen, and the playlist it owns with it.
    setAttribute(Qt::WA_DeleteOnClose);
    // A click on the screen itself can take the focus back, and the shortcuts in keyPressEvent()
    // need that focus.
    setFocusPolicy(Qt::StrongFocus);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("playlistHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(
        QStringLiteral("QWidget#playlistHeader { background: %1; }").arg(AppTheme::css(kHeaderBackground)));
    header->setFixedHeight(64);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 0, 12, 0);
    headerRow->setSpacing(12);
    auto *close = iconButton(QStringLiteral("playlistClose"), QStringLiteral("Fermer"), 26);
    setIcon(close, QStringLiteral("close"), AppTheme::kWhite);
    connect(close, &QToolButton::clicked, this, &PlaylistScreen::closeByButton);
    headerRow->addWidget(close);
    m_disc = new IconDisc;
    headerRow->addWidget(m_disc);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setContentsMargins(0, 0, 0, 0);
    m_title = new ElidedLabel;
    m_title->setObjectName(QStringLiteral("playlistTitle"));
    m_title->setFont(AppTheme::textFont(17, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_subtitle = new ElidedLabel;
    m_subtitle->setObjectName(QStringLiteral("playlistSubtitle"));
    m_subtitle->setFont(AppTheme::textFont(13));
    m_subtitle->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(AppTheme::kMuted)));
    // Equal stretches above and below keep the two lines of text centred in the header's height.
    texts->addStretch(1);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    texts->addStretch(1);
    headerRow->addLayout(texts, 1);
    // Empty until addHeaderButton() fills it. The texts beside it take all the spare width, which
    // keeps these buttons at the right edge.
    m_headerEnd = new QWidget;
    auto *endRow = new QHBoxLayout(m_headerEnd);
    endRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(m_headerEnd);
    root->addWidget(header);

    m_picture = new VideoPicture;
    m_picture->setPlayer(m_playlist->player());
    root->addWidget(m_picture, 1);
    m_progress = new VideoProgressBar;
    m_progress->setPlayer(m_playlist->player());
    auto *progressRow = new QHBoxLayout;
    progressRow->setContentsMargins(16, 6, 16, 0);
    progressRow->addWidget(m_progress);
    root->addLayout(progressRow);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 4, 16, 12);
    m_previous = iconButton(QStringLiteral("playlistPrevious"), QStringLiteral("Pr\u00e9c\u00e9dent"), 36);
    connect(m_previous, &QToolButton::clicked, this, [this] { m_playlist->prev(); });
    m_replay = new QPushButton(QStringLiteral("Revoir"));
    m_replay->setObjectName(QStringLiteral("playlistReplay"));
    m_replay->setProperty("variant", "text");
    m_replay->setIcon(MaterialIcons::icon(QStringLiteral("replay"), Qt::white, 22));
    m_replay->setIconSize(QSize(22, 22));
    m_replay->setFocusPolicy(Qt::NoFocus);
    m_replay->setCursor(Qt::PointingHandCursor);
    m_replay->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none;"
                                           " font-size: 15px; padding: 8px 12px; }"
                                           " QPushButton:hover { background: rgba(255,255,255,0.10);"
                                           " border-radius: 8px; }"));
    connect(m_replay, &QPushButton::clicked, this, [this] { m_playlist->replayCurrent(); });
    // Made without a tooltip: render() sets "Lecture" or "Pause" to match the state.
    m_playPause = iconButton(QStringLiteral("playlistPlayPause"), QString(), 48);
    // Replaces the style from iconButton() with a disc that is always visible: 48 pixels of icon
    // and twice 10 of padding make 68, hence the radius of 34.
    m_playPause->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255,255,255,0.14); border: none;"
                                              " border-radius: 34px; padding: 10px; }"
                                              " QToolButton:hover { background: rgba(255,255,255,0.24); }"));
    connect(m_playPause, &QToolButton::clicked, this, [this] { m_playlist->togglePause(); });
    m_next = iconButton(QStringLiteral("playlistNext"), QStringLiteral("Suivant"), 36);
    connect(m_next, &QToolButton::clicked, this, [this] { m_playlist->next(); });
    // One stretch before the first button and one after each of them spread the four evenly over
    // the width.
    bottom->addStretch(1);
    for (QWidget *w : {static_cast<QWidget *>(m_previous), static_cast<QWidget *>(m_replay),
                       static_cast<QWidget *>(m_playPause), static_cast<QWidget *>(m_next)}) {
        bottom->addWidget(w, 0, Qt::AlignVCenter);
        bottom->addStretch(1);
    }
    root->addLayout(bottom);

    // The lambda makes a virtual call, so a change reaches the subclass's render() and not just
    // the base one.
    connect(m_playlist.get(), &ClipPlaylist::changed, this, [this] { render(); });
    // Clips of several videos: the picture and the bar follow the clip onto its video's player.
    connect(m_playlist.get(), &ClipPlaylist::playerChanged, this, [this](VideoPlayer *player) {
        m_picture->setPlayer(player);
        m_progress->setPlayer(player);
    });
}

PlaylistScreen::~PlaylistScreen() = default;

void PlaylistScreen::open(QWidget *from, PlaylistScreen *screen)
{
    QWidget *window = from->window();
    // Read before setFocus() below moves the focus; closeEvent() gives it back to this widget if
    // it still exists.
    screen->m_returnFocus = window->focusWidget();
    // The new parent comes before the geometry, which is relative to it. Changing the parent also
    // hides a widget, so show() has to follow.
    screen->setParent(window);
    screen->setGeometry(window->rect());
    // Lets eventFilter() follow the window's size. Qt drops the filter by itself when the screen
    // is deleted.
    window->installEventFilter(screen);
    // Fills the header and the buttons before the screen is shown, so its first frame is already
    // complete.
    screen->render();
    screen->raise();
    screen->show();
    screen->setFocus();
}

QString PlaylistScreen::titleText() const
{
    return m_title->fullText();
}

QString PlaylistScreen::subtitleText() const
{
    return m_subtitle->fullText();
}

void PlaylistScreen::setHeader(const QString &icon, quint32 color, const QString &title, const QString &subtitle)
{
    // The constructor puts an IconDisc, and nothing else, in m_disc, which makes this cast valid.
    static_cast<IconDisc *>(m_disc)->set(icon, color);
    m_progress->setPlayedColor(AppTheme::color(color)); // the event's colour, amber for a sequence
    m_title->setFullText(title);
    m_subtitle->setFullText(subtitle);
}

void PlaylistScreen::addHeaderButton(QWidget *button)
{
    m_headerEnd->layout()->addWidget(button);
}

// Only the first call counts: the button and its callback stay as they are if it is called again.
// The label and the clips are asked for at each click, so they are those of the list at that
// moment.
void PlaylistScreen::enableReelExport(ReelExportFn exportReel)
{
    if (m_export)
        return;
    m_export = iconButton(QStringLiteral("playlistExport"), QStringLiteral("Exporter en vidéo"), 26);
    setIcon(m_export, QStringLiteral("movie"), AppTheme::kWhite);
    connect(m_export, &QToolButton::clicked, this, [this, exportReel = std::move(exportReel)] {
        // togglePause() would resume a paused playlist, so it is called only while one is playing.
        if (!m_playlist->paused())
            m_playlist->togglePause();
        exportReel(reelLabel(), reelClips());
    });
    addHeaderButton(m_export);
}

// The shared part of the refresh: the bottom bar alone. Overrides set their header, then call this
// one.
void PlaylistScreen::render()
{
    const bool previous = m_playlist->hasPrevious();
    const bool next = m_playlist->hasNext();
    m_previous->setEnabled(previous);
    setIcon(m_previous, QStringLiteral("skip_previous"), previous ? AppTheme::kWhite : kGreyedIcon);
    m_next->setEnabled(next);
    setIcon(m_next, QStringLiteral("skip_next"), next ? AppTheme::kWhite : kGreyedIcon);
    const bool paused = m_playlist->paused();
    setIcon(m_playPause, paused ? QStringLiteral("play_arrow") : QStringLiteral("pause"), AppTheme::kWhite);
    m_playPause->setToolTip(paused ? QStringLiteral("Lecture") : QStringLiteral("Pause"));
}

// The playlist is closed first, because close() leads to the deletion of the screen and of the
// playlist with it.
void PlaylistScreen::closeByButton()
{
    m_playlist->close();
    close();
}

void PlaylistScreen::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_playlist->togglePause();
        break;
    case Qt::Key_Left:
        m_playlist->prev();
        break;
    case Qt::Key_Right:
        m_playlist->next();
        break;
    case Qt::Key_R:
        m_playlist->replayCurrent();
        break;
    case Qt::Key_Escape:
        closeByButton();
        break;
    default:
        QWidget::keyPressEvent(event);
        // Other keys skip the accept() below, so the base class decides and can let them go on to
        // the parent.
        return;
    }
    event->accept();
}

void PlaylistScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Paints what the child widgets leave uncovered, such as the margins around the progress bar
    // and the bottom buttons.
    p.fillRect(rect(), Qt::black);
    if (!m_started) {
        // The first clip starts once the screen is on screen.
        m_started = true;
        QTimer::singleShot(0, this, [this] { m_playlist->start(); });
    }
}

// Watches the window that open() installed the filter on. The screen is in no layout, so it copies
// the window's new size itself.
bool PlaylistScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PlaylistScreen::closeEvent(QCloseEvent *event)
{
    // The live screen's keys work again at once.
    if (m_returnFocus)
        m_returnFocus->setFocus();
    QWidget::closeEvent(event);
    emit closed();
}

NativeHighlightsScreen::NativeHighlightsScreen(std::unique_ptr<HighlightsPlaylist> playlist, QWidget *parent)
    : PlaylistScreen(std::move(playlist), parent)
{
    setObjectName(QStringLiteral("highlightsScreen"));
}

// The constructor accepts only a HighlightsPlaylist, so the cast is valid for the life of the
// screen.
HighlightsPlaylist &NativeHighlightsScreen::highlights() const
{
    return static_cast<HighlightsPlaylist &>(playlist());
}

void NativeHighlightsScreen::render()
{
    const HighlightLook &look = highlights().currentLook();
    setHeader(look.icon, look.color, look.title, highlights().subtitle());
    PlaylistScreen::render();
}

NativeSequencesScreen::NativeSequencesScreen(std::unique_ptr<SequencesPlaylist> playlist, QWidget *parent)
    : PlaylistScreen(std::move(playlist), parent)
{
    setObjectName(QStringLiteral("sequencesScreen"));
    // The tooltip and the accessible name are left to render(), as they change with the note's
    // playback.
    m_voiceNote = iconButton(QStringLiteral("playlistVoiceNote"), QString(), 28);
    connect(m_voiceNote, &QToolButton::clicked, this, [this] { sequences().toggleVoiceNote(); });
    // Added during construction, hence before any export button, which comes to its right.
    addHeaderButton(m_voiceNote);
    // Owned by the picture, its Qt parent. m_strokes is kept only to ask for repaints.
    m_strokes = new StrokesLayer(picture(), sequences());
}

// Valid for the same reason as highlights(): the constructor takes no other kind of playlist.
SequencesPlaylist &NativeSequencesScreen::sequences() const
{
    return static_cast<SequencesPlaylist &>(playlist());
}

void NativeSequencesScreen::render()
{
    const SequencesPlaylist &s = sequences();
    setHeader(QStringLiteral("bookmark"), AppTheme::kAmber, s.current().label, s.subtitle());
    m_voiceNote->setVisible(s.hasVoiceNote());
    const bool playing = s.voiceNotePlaying();
    setIcon(m_voiceNote, playing ? QStringLiteral("stop_circle") : QStringLiteral("play_circle"), AppTheme::kAmber);
    const QString tip =
        playing ? QStringLiteral("Arr\u00eater la note vocale") : QStringLiteral("\u00c9couter la note vocale");
    m_voiceNote->setToolTip(tip);
    m_voiceNote->setAccessibleName(tip);
    // The layer draws by the elapsed time, so it is repainted at each playlist change even when
    // the clip is the same.
    m_strokes->update();
    PlaylistScreen::render();
}

} // namespace velorix

namespace velorix {

QString NativeHighlightsScreen::reelLabel() const
{
    return QStringLiteral("Temps forts");
}

// The video's length is passed on with the events; it is 0 when the playlist has no player.
QList<ReelClip> NativeHighlightsScreen::reelClips() const
{
    const VideoPlayer *player = playlist().player();
    return highlightReelClips(highlights().events(), highlights().looks(), player ? player->state().durationMs : 0);
}

QString NativeSequencesScreen::reelLabel() const
{
    return sequencesReelLabel(sequences().sequenceList());
}

QList<ReelClip> NativeSequencesScreen::reelClips() const
{
    return sequenceReelClips(sequences().sequenceList());
}

} // namespace velorix
