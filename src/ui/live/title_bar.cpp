// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/title_bar.h"

#include "core/match/main_screen_state.h"
#include "ui/live/live_style.h"
#include "ui/theme/elided_label.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace velorix {

using namespace live_style;

// Builds both modes at once. The setup title and the scoreboard have the same stretch, and
// render() shows one and hides the other; a hidden widget takes no room in the layout, so the
// visible one gets all the width the actions leave.
TitleBar::TitleBar(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("titleBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(64);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(16, 6, 10, 6);
    h->setSpacing(8);
    h->addWidget(buildSetupTitle(), 1);
    h->addWidget(buildScoreboard(), 1);

    // Actions, in their fixed order.
    m_actions = new QHBoxLayout;
    // The row has to exist before the first addAction() call, which appends to m_actions. The
    // order of the calls is the order on screen.
    m_actions->setSpacing(2);
    // The returned button is not kept because render() has nothing to change on it: it shows in
    // both modes.
    addAction(QStringLiteral("info"), QStringLiteral("\u00c0 propos"), [this] { emit aboutRequested(); });
    m_clearAction = addAction(QStringLiteral("delete_sweep"), QStringLiteral("Tout effacer"),
                              [this] { m_state->setup().confirmClearTeamsAndRoster(); });
    m_homeAction = addAction(QStringLiteral("home"), QStringLiteral("Retour \u00e0 l'accueil"),
                             [this] { m_state->clock().confirmReturnHome(); });
    m_saveAction = addAction(QStringLiteral("save"), QStringLiteral("Sauvegarder dans Mes matchs"),
                             [this] { m_state->library().saveCurrentMatchToLibrary(); });
    m_videoAction = addAction(QStringLiteral("videocam"), QStringLiteral("Associer / changer la vid\u00e9o"),
                              [this] { m_state->sync().showAssociateVideoDialog(); });
    m_analysisAction = addAction(QStringLiteral("movie_filter"), QStringLiteral("Analyse vid\u00e9o"),
                                 [this] { emit analysisRequested(); });
    m_csvAction = addAction(QStringLiteral("table_chart"), QStringLiteral("Exporter en CSV"),
                            [this] { m_state->exports().exportToCSV(); });
    m_pdfAction = addAction(QStringLiteral("picture_as_pdf"), QStringLiteral("Exporter le rapport en PDF"),
                            [this] { m_state->exports().exportToPdf(); });
    m_recapAction = addAction(QStringLiteral("video_library"),
                              QStringLiteral("Topo de la p\u00e9riode (buts encaiss\u00e9s + pertes de balle)"),
                              [this] { m_state->playlists().playHalfTimeRecap(); });
    // Created without text; render() asks the clock part for the label, which can change during
    // the match.
    m_periodBreak = textButton(QString(), QStringLiteral("periodBreakButton"));
    m_periodBreak->setIcon(MaterialIcons::icon(QStringLiteral("timer"), argb(kNavy), 18));
    connect(m_periodBreak, &QPushButton::clicked, this, [this] { m_state->clock().triggerHalfTime(); });
    m_actions->addWidget(m_periodBreak);
    m_endMatch = textButton(QStringLiteral("Fin de match"), QStringLiteral("endMatchButton"));
    m_endMatch->setIcon(MaterialIcons::icon(QStringLiteral("flag"), Qt::white, 18));
    connect(m_endMatch, &QPushButton::clicked, this, [this] { m_state->clock().endMatch(); });
    m_actions->addWidget(m_endMatch);
    // Only now do the action buttons get the title bar as parent, since until this point their
    // layout belonged to no widget.
    h->addLayout(m_actions);
}

QWidget *TitleBar::buildSetupTitle()
{
    // Setup mode: centred product title.
    m_setupTitle = new QWidget;
    auto *st = new QHBoxLayout(m_setupTitle);
    st->setContentsMargins(0, 0, 0, 0);
    st->setSpacing(8);
    auto *ball = new PlainLabel;
    ball->setPixmap(MaterialIcons::icon(QStringLiteral("sports_handball"), argb(kAmber), 26).pixmap(26, 26));
    st->addStretch(1);
    st->addWidget(ball);
    // Our own markup, no user text: the only rich label of the screen.
    auto *name = new QLabel;
    name->setObjectName(QStringLiteral("setupTitle"));
    name->setTextFormat(Qt::RichText);
    name->setText(AppTheme::productNameHtml() +
                  QStringLiteral("<span style='color:%1; "
                                 "font-weight:400'>&nbsp;&nbsp;&nbsp;\u00b7&nbsp;&nbsp;&nbsp;Configuration</span>")
                      .arg(css(kMuted)));
    st->addWidget(name);
    st->addStretch(1);
    // Ignored drops the title's width hint, so it cannot force a minimum width on the bar.
    m_setupTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return m_setupTitle;
}

// Creates the labels and the clock button, sets their colours, and then gives them their size
// through scaleScoreboard(). From then on fitScoreboard() looks after the size and render() after
// the contents.
QWidget *TitleBar::buildScoreboard()
{
    m_scoreboard = new QWidget;
    auto *sb = new QHBoxLayout(m_scoreboard);
    sb->setContentsMargins(0, 0, 0, 0);
    sb->setSpacing(12);
    // Names and scores take the same room whatever they hold, so the clock button never moves
    // under the coach's finger: a long name ends with "…".
    const auto name = [](Qt::Alignment alignment) {
        auto *l = new ElidedLabel;
        l->setObjectName(QStringLiteral("scoreboardName"));
        l->setAlignment(alignment | Qt::AlignVCenter);
        return l;
    };
    m_homeName = name(Qt::AlignRight);
    m_homeScore = label(QStringLiteral("0"), QStringLiteral("homeScore"));
    m_clock = label(QStringLiteral("00:00"), QStringLiteral("clockBox"));
    m_clockButton = new QToolButton;
    m_clockButton->setObjectName(QStringLiteral("clockButton"));
    m_clockButton->setAutoRaise(true);
    m_clockButton->setCursor(Qt::PointingHandCursor);
    connect(m_clockButton, &QToolButton::clicked, this, [this] { m_state->clock().toggleTimer(); });
    m_awayScore = label(QStringLiteral("0"), QStringLiteral("awayScore"));
    m_awayName = name(Qt::AlignLeft);
    m_homeScore->setAlignment(Qt::AlignCenter);
    m_awayScore->setAlignment(Qt::AlignCenter);
    // The casts give the braced list a single element type, which the loop needs. The list is also
    // the order from left to right: home name, home score, clock, clock button, away score, away
    // name.
    for (QWidget *w : {static_cast<QWidget *>(m_homeName), static_cast<QWidget *>(m_homeScore),
                       static_cast<QWidget *>(m_clock), static_cast<QWidget *>(m_clockButton),
                       static_cast<QWidget *>(m_awayScore), static_cast<QWidget *>(m_awayName)})
        sb->addWidget(w);
    // Collects the spare width at the right end, so the six widgets keep their places next to each
    // other.
    sb->addStretch(1);
    applyNumberStyle(m_homeScore, kHomeGreen, 38);
    applyNumberStyle(m_awayScore, kAwayRed, 38);
    applyNumberStyle(m_clock, kText, 28, 2.0,
                     QStringLiteral("background: %1; border-radius: 10px; padding: 2px 12px;").arg(css(kField)));
    // Has to come after the widgets are created, as it uses them all, and after
    // applyNumberStyle(), whose colours stay while the fonts are replaced by scaled ones.
    scaleScoreboard(1.0);
    // Watches the scoreboard rather than the title bar, because its width also changes when action
    // buttons appear or disappear while the window keeps its size.
    m_scoreboard->installEventFilter(this);
    // On a narrow screen the scoreboard gives way to the actions instead of widening the window.
    m_scoreboard->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return m_scoreboard;
}

// Connecting with the title bar as context ends the connection when the bar is destroyed, so a
// handler that captured it is not called afterwards. The slot takes no argument; Qt drops the
// checked flag that clicked() carries.
QToolButton *TitleBar::addAction(const QString &icon, const QString &tooltip, std::function<void()> fn)
{
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("titleAction"));
    b->setIcon(MaterialIcons::icon(icon, argb(kText), 22));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QToolButton::clicked, this, std::move(fn));
    m_actions->addWidget(b);
    return b;
}

// Sets every size from the full-scale values, not from the current ones, so rounding does not
// build up over repeated calls. At a factor of 0.5 the names are 95 pixels wide, the scores use
// size 19, the clock size 14 and its button a 15-pixel icon.
void TitleBar::scaleScoreboard(double factor)
{
    m_scoreboardScale = factor;
    QFont name = AppTheme::textFont(qRound(17 * factor), QFont::Bold);
    m_homeName->setFont(name);
    m_awayName->setFont(name);
    // Only the font of the style is used, so the white passed in has no effect on the labels'
    // colours.
    const auto digits = [](double size, double spacing = 1.0) {
        return AppTheme::numberStyle(Qt::white, size, spacing).font;
    };
    m_homeScore->setFont(digits(qRound(38 * factor)));
    m_awayScore->setFont(digits(qRound(38 * factor)));
    // Setting the width again also undoes a narrower one that fitScoreboard() may have given the
    // names at the smallest scale.
    m_homeName->setFixedWidth(qRound(kNameWidth * factor));
    m_awayName->setFixedWidth(qRound(kNameWidth * factor));
    // Room for three digits: a score never changes the width.
    const int scoreWidth = QFontMetrics(m_homeScore->font()).horizontalAdvance(QStringLiteral("000"));
    m_homeScore->setFixedWidth(scoreWidth);
    m_awayScore->setFixedWidth(scoreWidth);
    m_clock->setFont(digits(qRound(28 * factor), 2.0 * factor));
    const int icon = qRound(30 * factor);
    m_clockButton->setIconSize(QSize(icon, icon));
}

void TitleBar::fitScoreboard()
{
    // The scoreboard shrinks as a whole when the title bar cannot hold it, and grows back.
    // Text does not scale exactly in proportion (whole pixel sizes, fixed padding), so a few
    // passes settle it, ending on a size that fits.
    const int available = m_scoreboard->width();
    if (available <= 0)
        return;
    // The layout caches its size hint, so it is invalidated before being measured; otherwise a
    // pass could see the width from before the last scaling. The lower bound of 1 keeps the
    // division below from dividing by zero.
    const auto needed = [this] {
        m_scoreboard->layout()->invalidate();
        return qMax(1, m_scoreboard->layout()->sizeHint().width());
    };
    for (int pass = 0; pass < 3; ++pass) {
        // With 400 pixels available and 800 needed at scale 1.0, the first pass picks 0.5. If that
        // still needs 420, the second picks about 0.476. In a wider space the same formula goes
        // above the current scale, and the clamp stops it at 1.0.
        const double wanted = std::clamp(m_scoreboardScale * available / needed(), kMinScoreboardScale, 1.0);
        // A change under 0.01 is not worth another round of fonts, and stopping here also ends the
        // passes once the size has settled.
        if (std::abs(wanted - m_scoreboardScale) < 0.01)
            break;
        scaleScoreboard(wanted);
    }
    // The passes can stop slightly too wide, so this takes off 0.03 at a time until the content
    // fits. The floor of 0.4 guarantees an end: from 0.41 the next step is 0.4, where the loop
    // stops whether it fits or not.
    while (needed() > available && m_scoreboardScale > kMinScoreboardScale)
        scaleScoreboard(std::max(kMinScoreboardScale, m_scoreboardScale - 0.03));
    // Narrower still (a phone held upright): the names give up room before the clock does. Their
    // width depends on the room alone, never on what they hold, so the clock stays put.
    if (const int excess = needed() - available; excess > 0) {
        // The excess is shared between the two names and rounded up: 15 pixels too many take 8
        // from each. maximumWidth() is the current width because setFixedWidth() sets minimum and
        // maximum alike, 76 pixels at scale 0.4. Zero is the limit, as a width cannot be negative.
        const int nameWidth = std::max(0, m_homeName->maximumWidth() - (excess + 1) / 2);
        m_homeName->setFixedWidth(nameWidth);
        m_awayName->setFixedWidth(nameWidth);
    }
}

// The new width is already in place when the resize event arrives, so fitScoreboard() can measure
// it. The event is only observed: the base class returns false, and the scoreboard still gets it
// to lay out its children.
bool TitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scoreboard && event->type() == QEvent::Resize)
        fitScoreboard();
    return QWidget::eventFilter(watched, event);
}

// Shows what suits the mode and copies the match values into the scoreboard. During a match in a
// window that is not wide, the About, home and end-of-match buttons are the actions that remain,
// which leaves room for the scoreboard.
void TitleBar::render(bool wide)
{
    const MatchState &s = m_state->state();
    const bool live = s.matchStarted;
    m_setupTitle->setVisible(!live);
    m_scoreboard->setVisible(live);
    m_clearAction->setVisible(!live);
    m_homeAction->setVisible(live);
    m_saveAction->setVisible(live && wide);
    m_videoAction->setVisible(live && wide);
    // Another video while the camera films would move the positions of the actions it placed.
    m_videoAction->setEnabled(!s.cameraRecording);
    m_videoAction->setToolTip(s.cameraRecording
                                  ? QStringLiteral("Associer / changer la vid\u00e9o : indisponible pendant "
                                                   "l'enregistrement de la cam\u00e9ra")
                                  : QStringLiteral("Associer / changer la vid\u00e9o"));
    m_analysisAction->setVisible(live && wide);
    m_csvAction->setVisible(live && wide);
    m_pdfAction->setVisible(live && wide);
    // The playlists are asked last, so the question is skipped in setup mode and in a narrow
    // window.
    m_recapAction->setVisible(live && wide && m_state->playlists().halfTimeRecapAvailable());
    m_periodBreak->setVisible(live && wide && m_state->clock().periodBreakButtonVisible());
    m_periodBreak->setText(m_state->clock().periodBreakButtonLabel());
    m_endMatch->setVisible(live);
    // In setup mode the scoreboard is hidden, so its values can wait; they are written by the
    // first render after the match has started.
    if (!live)
        return;

    m_homeName->setFullText(m_state->display().homeTeamName());
    m_awayName->setFullText(m_state->display().awayTeamName());
    m_homeScore->setText(QString::number(s.homeScore));
    m_awayScore->setText(QString::number(s.awayScore));
    m_clock->setText(DisplayPart::formatDuration(s.matchClockMs));
    // Icon and tooltip tell what a click will do, not what the clock is doing: a running clock
    // shows pause.
    m_clockButton->setIcon(s.clockRunning ? MaterialIcons::icon(QStringLiteral("pause"), argb(kAmber), 30)
                                          : MaterialIcons::icon(QStringLiteral("play_arrow"), argb(kBlue), 30));
    m_clockButton->setToolTip(s.clockRunning ? QStringLiteral("Pause") : QStringLiteral("Lancer le chrono"));
}

} // namespace velorix
