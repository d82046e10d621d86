/*
 * Builds the match screen's widgets once and then keeps them in step with MainScreenState. The
 * constructor creates the ports, the state, the title bar, a stacked body (setup, live and rotate
 * pages) and the bottom bar, then connects the state's changed signal to render(). Clicks go to
 * methods of the state, and the result comes back through render(), which decides what is visible
 * and copies in names, scores, clock and events. The scoreboard is also refitted when its own
 * width changes. makeMainScreen() starts the state only after construction has finished.
 */
#include "live/main_screen.h"

#include "app/about_dialog.h"
#include "app/app_theme.h"
#include "app/main_screen_factory.h"
#include "app/material_icons.h"
#include "app/tutorial_dialog.h"
#include "live/event_list_model.h"
#include "live/event_row_delegate.h"
#include "live/live_style.h"
#include "live/message_bar.h"
#include "live/qt_dialogs.h"
#include "live/setup_form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace velorix {

using namespace live_style;

namespace {
// The label has no parent until a layout adopts it. The object name is what the rules in
// liveScreenStyleSheet() match on.
QLabel *label(const QString &text, const QString &objectName = {})
{
    auto *l = new QLabel(text);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

// The font is set on the widget and the colour through its own style sheet, so scaleScoreboard()
// can later replace the font without touching the colour. `extra` lands inside the QLabel rule and
// must be complete declarations, each ended by a semicolon.
void applyNumberStyle(QLabel *l, quint32 color, double size, double spacing = 1.0, const QString &extra = {})
{
    const auto style = AppTheme::numberStyle(argb(color), size, spacing);
    l->setFont(style.font);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; %2 }")
                         .arg(style.color.name(QColor::HexArgb), extra));
}

// Rules of the live screen's own parts, from the theme colours.
QString liveScreenStyleSheet()
{
    // The single arg() call fills the markers by position: %6 is the sixth argument, css(kText).
    // Inserting a colour in the middle of the list shifts each later marker, so the rules have to
    // be renumbered with it.
    return QStringLiteral(
               "QWidget#mainScreen { background: %1; }"
               "QWidget#titleBar { background: %1; }"
               "QLabel#setupTitle { font-size: 22px; font-weight: 700; }"
               "QLabel#scoreboardName { color: %6; }"
               "QToolButton#titleAction { border: none; padding: 6px; border-radius: 18px; }"
               "QToolButton#titleAction:hover { background: rgba(255,255,255,0.08); }"
               "QPushButton#periodBreakButton { background: %4; color: %1; border: none; border-radius: 16px;"
               " padding: 6px 14px; font-weight: 700; }"
               "QPushButton#endMatchButton { background: %5; color: white; border: none; border-radius: 16px;"
               " padding: 6px 14px; font-weight: 700; }"
               "QWidget#teamPanel { background: %2; }"
               "QLabel#teamPanelName { padding: 0; }"
               "QPushButton#outlinedButton { background: transparent; color: %6; border: 1px solid %7;"
               " border-radius: 10px; padding: 8px 10px; }"
               "QWidget#videoArea { background: black; }"
               "QWidget#videoWarning { background: rgba(255,193,7,0.16); }"
               "QLabel#videoWarningText { color: %6; }"
               "QWidget#historyHeader { background: %3; }"
               "QLabel#historyTitle { color: %7; font-size: 12px; font-weight: 700; letter-spacing: 1px; }"
               "QPushButton#undoButton { background: transparent; color: %5; border: none; font-size: 12px;"
               " font-weight: 700; padding: 2px 8px; }"
               "QListView#eventList { background: %1; border: none; }"
               "QLabel#emptyList, QLabel#mutedText { color: %7; font-size: 14px; }"
               "QPushButton#continueWithoutVideo { background: transparent; color: %8; border: none;"
               " font-size: 15px; font-weight: 600; padding: 8px; }"
               "QLabel#rotateTitle { font-size: 22px; font-weight: 700; }"
               "QLabel#rotateText { font-size: 16px; }"
               "QLabel#rotateNote { color: %7; font-size: 12px; }"
               "QWidget#bottomBar { background: %1; }"
               "QPushButton#launchButton { background: %9; color: white; border: none; border-radius: 14px;"
               " font-size: 17px; font-weight: 700; }")
        .arg(css(kNavy), css(kSurface), css(kField), css(kAmber), css(kAwayRed), css(kText), css(kMuted), css(kBlue),
             css(kHomeGreen));
}

// As with label(), the object name ties the button to its style rule and the button stays
// parentless until it is added to a layout.
QPushButton *textButton(const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

// The order matters: the message bar and dialogs must exist before the state that receives
// pointers to them, and the state before the form and model that are built on it. render() uses
// nearly all the widgets, so it comes last.
MainScreen::MainScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainScreen"));
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(liveScreenStyleSheet());
    m_messages = std::make_unique<MessageBar>(this);
    m_dialogs = std::make_unique<QtDialogs>(this);
    MainScreenPorts ports;
    ports.messages = m_messages.get();
    // One QtDialogs object serves the launch, end and setup ports. All ports are raw pointers, so
    // the objects behind them must outlive m_state.
    ports.launch = m_dialogs.get();
    ports.end = m_dialogs.get();
    ports.setup = m_dialogs.get();
    ports.screen = this;
    ports.video = &m_noVideo;
    ports.clock = &m_wallClock;
    m_state = std::make_unique<MainScreenState>(ports);
    m_eventModel = new EventListModel(m_state.get(), this);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildTitleBar());

    m_body = new QStackedWidget;
    m_setupForm = new SetupForm(m_state.get());
    connect(m_setupForm, &SetupForm::tutorialRequested, this, [this] { showTutorial(this); });
    auto *setupScroll = new QScrollArea;
    setupScroll->setObjectName(QStringLiteral("setupScroll"));
    // Lets the form follow the width of the scroll area instead of staying at its own preferred
    // size.
    setupScroll->setWidgetResizable(true);
    setupScroll->setFrameShape(QFrame::NoFrame);
    setupScroll->setWidget(m_setupForm);
    // Must be the first page added, because render() reaches the setup page as widget(0).
    m_body->addWidget(setupScroll);
    m_livePage = buildLivePage();
    m_body->addWidget(m_livePage);
    m_rotatePrompt = buildRotatePrompt();
    m_body->addWidget(m_rotatePrompt);
    root->addWidget(m_body, 1);
    m_bottomBar = buildBottomBar();
    root->addWidget(m_bottomBar);

    // Connected only once the pages and bars exist, so a change signalled earlier cannot run
    // render() on null widget pointers.
    connect(m_state.get(), &MainScreenState::changed, this, &MainScreen::render);
    // The message bar was created before the other children and would otherwise be stacked
    // underneath them.
    m_messages->raise();
    // Nothing has been signalled to this screen yet, so the first fill is done by hand.
    render();
}

// The form and the event model were given the raw state pointer and are deleted later, by the
// QWidget destructor, so their own destructors must not use it.
MainScreen::~MainScreen()
{
    // The state stops its timers before the widgets it talks to go away.
    m_state.reset();
}

// isVisible() is also false while a parent is hidden, so the answer covers the whole chain up to
// the window.
bool MainScreen::isShown() const
{
    return isVisible();
}

// Queues the callback and asks for a repaint; paintEvent() then schedules the queue. A hidden
// widget is not painted, so callbacks queued while hidden wait until the screen is shown.
void MainScreen::afterNextFrame(std::function<void()> fn)
{
    m_afterFrame.push_back(std::move(fn));
    update();
}

void MainScreen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_afterFrame.empty())
        return;
    // Run once this frame is on screen, outside the paint.
    QTimer::singleShot(0, this, [this] {
        // The queue is moved out before the loop, so a callback that calls afterNextFrame() adds
        // to a fresh queue and waits for the next frame instead of changing the vector being
        // iterated.
        auto pending = std::move(m_afterFrame);
        m_afterFrame.clear();
        for (auto &fn : pending)
            fn();
    });
}

// Appends to m_actions, which must already exist, so the order of calls is the order on screen
// from left to right. The button shows only an icon, hence the tooltip doubling as its accessible
// name. Callers keep the returned pointer when render() has to show and hide the button.
QToolButton *MainScreen::addAction(const QString &icon, const QString &tooltip, std::function<void()> fn)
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

// The setup title and the scoreboard share the same stretching slot in one row; render() shows one
// and hides the other. The order of construction counts, since addAction() needs m_actions and
// scaleScoreboard() needs the six scoreboard widgets.
QWidget *MainScreen::buildTitleBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // A fixed height keeps the body from moving when the bar switches between title and
    // scoreboard.
    bar->setFixedHeight(64);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(16, 6, 10, 6);
    h->setSpacing(8);

    // Setup mode: centred product title.
    m_setupTitle = new QWidget;
    auto *st = new QHBoxLayout(m_setupTitle);
    st->setContentsMargins(0, 0, 0, 0);
    st->setSpacing(8);
    auto *ball = new QLabel;
    ball->setPixmap(MaterialIcons::icon(QStringLiteral("sports_handball"), argb(kAmber), 26).pixmap(26, 26));
    st->addStretch(1);
    st->addWidget(ball);
    auto *name =
        label(AppTheme::productNameHtml() +
                  QStringLiteral("<span style='color:%1; "
                                 "font-weight:400'>&nbsp;&nbsp;&nbsp;\u00b7&nbsp;&nbsp;&nbsp;Configuration</span>")
                      .arg(css(kMuted)),
              QStringLiteral("setupTitle"));
    name->setTextFormat(Qt::RichText);
    st->addWidget(name);
    st->addStretch(1);
    h->addWidget(m_setupTitle, 1);

    // Live mode: scoreboard.
    m_scoreboard = new QWidget;
    auto *sb = new QHBoxLayout(m_scoreboard);
    sb->setContentsMargins(0, 0, 0, 0);
    sb->setSpacing(12);
    m_homeName = label(QString(), QStringLiteral("scoreboardName"));
    m_homeScore = label(QStringLiteral("0"), QStringLiteral("homeScore"));
    m_clock = label(QStringLiteral("00:00"), QStringLiteral("clockBox"));
    m_clockButton = new QToolButton;
    m_clockButton->setObjectName(QStringLiteral("clockButton"));
    m_clockButton->setAutoRaise(true);
    m_clockButton->setCursor(Qt::PointingHandCursor);
    connect(m_clockButton, &QToolButton::clicked, this, [this] { m_state->_toggleTimer(); });
    m_awayScore = label(QStringLiteral("0"), QStringLiteral("awayScore"));
    m_awayName = label(QString(), QStringLiteral("scoreboardName"));
    // The casts give the braced list a single element type; its order is the order on screen.
    for (QWidget *w : {static_cast<QWidget *>(m_homeName), static_cast<QWidget *>(m_homeScore),
                       static_cast<QWidget *>(m_clock), static_cast<QWidget *>(m_clockButton),
                       static_cast<QWidget *>(m_awayScore), static_cast<QWidget *>(m_awayName)})
        sb->addWidget(w);
    sb->addStretch(1);
    // The sizes 38 and 28 are repeated in scaleScoreboard(), which replaces these fonts straight
    // afterwards. A new base size has to be changed in both places, while the colours are set only
    // here.
    applyNumberStyle(m_homeScore, kHomeGreen, 38);
    applyNumberStyle(m_awayScore, kAwayRed, 38);
    applyNumberStyle(m_clock, kText, 28, 2.0,
                     QStringLiteral("background: %1; border-radius: 10px; padding: 2px 12px;").arg(css(kField)));
    scaleScoreboard(1.0);
    // Watches the scoreboard rather than the whole screen, because its width also changes when
    // action buttons appear or disappear. eventFilter() answers with fitScoreboard().
    m_scoreboard->installEventFilter(this);
    // On a narrow screen the scoreboard gives way to the actions instead of widening the window.
    m_scoreboard->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_setupTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(m_scoreboard, 1);

    // Actions, in their fixed order.
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(2);
    addAction(QStringLiteral("info"), QStringLiteral("\u00c0 propos"), [this] { showAbout(this); });
    m_clearAction = addAction(QStringLiteral("delete_sweep"), QStringLiteral("Tout effacer"),
                              [this] { m_state->_confirmClearTeamsAndRoster(); });
    m_homeAction = addAction(QStringLiteral("home"), QStringLiteral("Retour \u00e0 l'accueil"),
                             [this] { m_state->_confirmReturnHome(); });
    m_saveAction = addAction(QStringLiteral("save"), QStringLiteral("Sauvegarder dans Mes matchs"),
                             [this] { m_state->_saveCurrentMatchToLibrary(); });
    // Created without text: render() sets it from _periodBreakButtonLabel() on each pass.
    m_periodBreak = textButton(QString(), QStringLiteral("periodBreakButton"));
    m_periodBreak->setIcon(MaterialIcons::icon(QStringLiteral("timer"), argb(kNavy), 18));
    connect(m_periodBreak, &QPushButton::clicked, this, [this] { m_state->_triggerHalfTime(); });
    m_actions->addWidget(m_periodBreak);
    m_endMatch = textButton(QStringLiteral("Fin de match"), QStringLiteral("endMatchButton"));
    m_endMatch->setIcon(MaterialIcons::icon(QStringLiteral("flag"), Qt::white, 18));
    connect(m_endMatch, &QPushButton::clicked, this, [this] { m_state->_endMatch(); });
    m_actions->addWidget(m_endMatch);
    h->addLayout(m_actions);
    return bar;
}

void MainScreen::scaleScoreboard(double factor)
{
    m_scoreboardScale = factor;
    QFont name = AppTheme::textFont(qRound(17 * factor), QFont::Bold);
    m_homeName->setFont(name);
    m_awayName->setFont(name);
    // Only the font is taken from the style, so the white passed here has no effect; the colours
    // stay in the style sheets set by applyNumberStyle().
    const auto digits = [](double size, double spacing = 1.0) {
        return AppTheme::numberStyle(Qt::white, size, spacing).font;
    };
    m_homeScore->setFont(digits(qRound(38 * factor)));
    m_awayScore->setFont(digits(qRound(38 * factor)));
    m_clock->setFont(digits(qRound(28 * factor), 2.0 * factor));
    const int icon = qRound(30 * factor);
    m_clockButton->setIconSize(QSize(icon, icon));
}

// Runs when the scoreboard is resized and when render() sees new names or scores. The scoreboard's
// horizontal policy is Ignored, so width() is the space it was given, and the layout's size hint
// tells what it would need.
void MainScreen::fitScoreboard()
{
    // The scoreboard shrinks as a whole when the title bar cannot hold it, and grows back.
    // Text does not scale exactly in proportion (whole pixel sizes, fixed padding), so a few
    // passes settle it, ending on a size that fits.
    const int available = m_scoreboard->width();
    if (available <= 0)
        return;
    // The layout caches its hint, so it is invalidated to measure with the fonts just set. The
    // lower bound of 1 keeps the division below away from zero.
    const auto needed = [this] {
        m_scoreboard->layout()->invalidate();
        return qMax(1, m_scoreboard->layout()->sizeHint().width());
    };
    for (int pass = 0; pass < 3; ++pass) {
        // Scales by the ratio of given to needed width. At scale 1.0 with 600 available and 800
        // needed, the result is 0.75; if 620 is still needed then, the next pass gives about 0.73.
        // With spare room the ratio exceeds 1 and the scoreboard grows, up to 1.0.
        const double wanted = std::clamp(m_scoreboardScale * available / needed(), kMinScoreboardScale, 1.0);
        // A difference below 0.01 would hardly change the rounded sizes, so the passes stop there.
        if (std::abs(wanted - m_scoreboardScale) < 0.01)
            break;
        scaleScoreboard(wanted);
    }
    // Rounding can leave the result slightly too wide, so this walks down in steps of 0.03. From
    // 0.42 the next step would be 0.39, which is raised to the 0.4 minimum, and the loop ends
    // there whatever the width.
    while (needed() > available && m_scoreboardScale > kMinScoreboardScale)
        scaleScoreboard(std::max(kMinScoreboardScale, m_scoreboardScale - 0.03));
}

// Called once per side. isHome picks the colour, the PanelLabels member that render() later writes
// to, and the argument passed to _triggerTimeOut().
QWidget *MainScreen::buildTeamPanel(bool isHome)
{
    const quint32 teamColor = isHome ? kHomeGreen : kAwayRed;
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("teamPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(10);

    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("teamHeader"));
    QColor tint = argb(teamColor);
    // The transparency survives only because name(HexArgb) is used below; the default form of
    // name() leaves alpha out.
    tint.setAlphaF(0.15);
    // The selector names the header because QLabel is itself a QFrame: a bare QFrame rule would
    // draw the background and border on the labels inside as well.
    header->setStyleSheet(QStringLiteral("QFrame#teamHeader { background: %1; border-left: 4px solid %2;"
                                         " border-radius: 6px; }")
                              .arg(tint.name(QColor::HexArgb), css(teamColor)));
    auto *hh = new QHBoxLayout(header);
    hh->setContentsMargins(10, 6, 10, 6);
    // A reference, so that the labels created below are stored in the member and not in a copy.
    PanelLabels &labels = isHome ? m_homePanel : m_awayPanel;
    labels.name = label(QString(), QStringLiteral("teamPanelName"));
    labels.name->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 700; font-size: 15px; background: transparent;").arg(css(teamColor)));
    // An explicit minimum overrides the one derived from the text, so a long team name is cut off
    // instead of widening the panel.
    labels.name->setMinimumWidth(20);
    labels.score = label(QStringLiteral("0"));
    applyNumberStyle(labels.score, teamColor, 26);
    hh->addWidget(labels.name, 1);
    hh->addWidget(labels.score);
    v->addWidget(header);

    auto *timeOut = textButton(QStringLiteral("Temps mort"), QStringLiteral("outlinedButton"));
    timeOut->setIcon(MaterialIcons::icon(QStringLiteral("timer"), argb(kText), 18));
    connect(timeOut, &QPushButton::clicked, this, [this, isHome] { m_state->_triggerTimeOut(isHome); });
    v->addWidget(timeOut);
    v->addStretch(1);
    return panel;
}

// Lays out home panel, centre and away panel with stretches 2, 5 and 2: a 900 pixel page gives
// 200, 500 and 200 if the contents allow it. In the centre, the video area and the history share
// the height 3 to 1 below the warning strip.
QWidget *MainScreen::buildLivePage()
{
    auto *page = new QWidget;
    // A plain QWidget takes no keyboard focus by default. With it, key presses arrive at the page,
    // where the event filter hands them to handleBodyKey().
    page->setFocusPolicy(Qt::StrongFocus);
    page->installEventFilter(this);
    auto *h = new QHBoxLayout(page);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(buildTeamPanel(true), 2);

    auto *centre = new QWidget;
    auto *v = new QVBoxLayout(centre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_warningStrip = new QWidget;
    m_warningStrip->setObjectName(QStringLiteral("videoWarning"));
    m_warningStrip->setAttribute(Qt::WA_StyledBackground);
    auto *wh = new QHBoxLayout(m_warningStrip);
    wh->setContentsMargins(12, 6, 6, 6);
    auto *warnIcon = new QLabel;
    warnIcon->setPixmap(MaterialIcons::icon(QStringLiteral("warning"), argb(kAmber), 20).pixmap(20, 20));
    m_warningText = label(QString(), QStringLiteral("videoWarningText"));
    m_warningText->setWordWrap(true);
    auto *dismiss = new QToolButton;
    dismiss->setIcon(MaterialIcons::icon(QStringLiteral("close"), argb(kText), 18));
    dismiss->setToolTip(QStringLiteral("Masquer"));
    dismiss->setAutoRaise(true);
    connect(dismiss, &QToolButton::clicked, this, [this] { m_state->dismissVideoWarning(); });
    wh->addWidget(warnIcon);
    wh->addWidget(m_warningText, 1);
    wh->addWidget(dismiss);
    v->addWidget(m_warningStrip);

    // Video area: what is shown depends on the source and the clock.
    m_videoArea = new QStackedWidget;
    m_videoArea->setObjectName(QStringLiteral("videoArea"));
    m_videoArea->setAttribute(Qt::WA_StyledBackground);
    {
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
        rv->addStretch(1);
        m_videoArea->addWidget(running);

        // Builds either of the two stopped pages. Only the live variant sets m_streamAddress, so
        // it has to be built exactly once.
        const auto stoppedPage = [this](bool live) {
            auto *w = new QWidget;
            auto *sv = new QVBoxLayout(w);
            sv->addStretch(1);
            if (live) {
                m_streamAddress = label(QString(), QStringLiteral("mutedText"));
                m_streamAddress->setAlignment(Qt::AlignCenter);
                m_streamAddress->setWordWrap(true);
                sv->addWidget(m_streamAddress);
            } else {
                auto *icon = new QLabel;
                icon->setPixmap(MaterialIcons::icon(QStringLiteral("videocam_off"), argb(kMuted), 48).pixmap(48, 48));
                icon->setAlignment(Qt::AlignCenter);
                sv->addWidget(icon);
            }
            auto *go = textButton(QStringLiteral("Continuer sans vid\u00e9o"), QStringLiteral("continueWithoutVideo"));
            // Starting the clock is all that continuing without video takes: once the state
            // reports it running, renderVideoArea() switches to page 0.
            connect(go, &QPushButton::clicked, this, [this] { m_state->_toggleTimer(); });
            sv->addWidget(go, 0, Qt::AlignHCenter);
            sv->addStretch(1);
            return w;
        };
        m_videoArea->addWidget(stoppedPage(true));
        m_videoArea->addWidget(stoppedPage(false));
    }
    v->addWidget(m_videoArea, 3);

    auto *lower = new QWidget;
    auto *lv = new QVBoxLayout(lower);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("historyHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    auto *hh = new QHBoxLayout(header);
    hh->setContentsMargins(12, 4, 6, 4);
    hh->addWidget(label(QStringLiteral("HISTORIQUE  \u00b7  clic pour revoir"), QStringLiteral("historyTitle")), 1);
    auto *undo = textButton(QStringLiteral("Annuler"), QStringLiteral("undoButton"));
    undo->setIcon(MaterialIcons::icon(QStringLiteral("undo"), argb(kAwayRed), 16));
    connect(undo, &QPushButton::clicked, this, [this] { m_state->_undoLastAction(); });
    hh->addWidget(undo);
    lv->addWidget(header);

    // Page 0 is the empty notice and page 1 the list; render() chooses by whether there are
    // events.
    m_listStack = new QStackedWidget;
    auto *empty = label(QStringLiteral("Aucune action enregistr\u00e9e"), QStringLiteral("emptyList"));
    empty->setAlignment(Qt::AlignCenter);
    m_listStack->addWidget(empty);
    m_eventList = new QListView;
    m_eventList->setObjectName(QStringLiteral("eventList"));
    m_eventList->setModel(m_eventModel);
    // The view does not take ownership of a delegate, so it is made the delegate's parent to have
    // it deleted along with the view.
    m_eventList->setItemDelegate(new EventRowDelegate(m_eventList));
    // Without tracking, the view gets mouse moves only while a button is held, which rules out
    // hover effects.
    m_eventList->setMouseTracking(true);
    m_eventList->setFrameShape(QFrame::NoFrame);
    m_eventList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_eventList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_eventList->setSelectionMode(QAbstractItemView::NoSelection);
    // Clicking in the list leaves the keyboard focus where it was, so key presses can go on
    // reaching m_livePage.
    m_eventList->setFocusPolicy(Qt::NoFocus);
    m_listStack->addWidget(m_eventList);
    lv->addWidget(m_listStack, 1);
    v->addWidget(lower, 1);

    h->addWidget(centre, 5);
    h->addWidget(buildTeamPanel(false), 2);
    return page;
}

// Fixed content that render() shows in place of the live page when a match is running and the
// screen is narrower than kMinLiveWidth.
QWidget *MainScreen::buildRotatePrompt()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("rotatePrompt"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(32, 32, 32, 32);
    v->setSpacing(12);
    v->addStretch(1);
    auto *icon = new QLabel;
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("screen_rotation"), argb(kAmber), 64).pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    for (auto [text, name] :
         {std::pair{QStringLiteral("Tournez votre t\u00e9l\u00e9phone"), QStringLiteral("rotateTitle")},
          std::pair{QStringLiteral("La saisie en direct a besoin du mode paysage sur t\u00e9l\u00e9phone."),
                    QStringLiteral("rotateText")},
          std::pair{QStringLiteral("Velorix est pens\u00e9 avant tout pour une tablette (iPad) ou un "
                                   "ordinateur : l'\u00e9cran y est plus confortable pour suivre un match."),
                    QStringLiteral("rotateNote")}}) {
        auto *l = label(text, name);
        l->setAlignment(Qt::AlignCenter);
        // Without wrapping, the long sentences would demand their full width on exactly the narrow
        // screens this page is for.
        l->setWordWrap(true);
        v->addWidget(l);
    }
    v->addStretch(1);
    return w;
}

// Sits outside the scrolling body, so the launch button stays in view however long the setup form
// is.
QWidget *MainScreen::buildBottomBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("bottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *v = new QVBoxLayout(bar);
    v->setContentsMargins(32, 10, 32, 18);
    auto *launch = textButton(QStringLiteral("Lancer le match"), QStringLiteral("launchButton"));
    launch->setIcon(MaterialIcons::icon(QStringLiteral("play_arrow"), Qt::white, 22));
    launch->setMinimumHeight(52);
    connect(launch, &QPushButton::clicked, this, [this] { m_state->_launchMatch(); });
    v->addWidget(launch);
    return bar;
}

// Brings the whole screen up to date from the state; it runs at construction, on each changed
// signal and on each resize. It leaves early in setup mode and on narrow screens, so whatever
// those cases need must come before their return. It must not call anything that emits changed, as
// that would re-enter it.
void MainScreen::render()
{
    const MatchState &s = m_state->state();
    const bool live = s.matchStarted;
    const bool wide = isWide();

    m_setupTitle->setVisible(!live);
    m_scoreboard->setVisible(live);
    m_clearAction->setVisible(!live);
    m_homeAction->setVisible(live);
    // Saving and the period break also need width. In a live match at 650 pixels, the about, home
    // and end-of-match buttons are the ones left.
    m_saveAction->setVisible(live && wide);
    m_periodBreak->setVisible(live && wide && m_state->periodBreakButtonVisible());
    m_periodBreak->setText(m_state->_periodBreakButtonLabel());
    m_endMatch->setVisible(live);
    m_bottomBar->setVisible(!live);

    if (!live) {
        // The stack holds the scroll area around the form, not the form itself, so the page is
        // looked up by index.
        m_body->setCurrentWidget(m_body->widget(0));
        m_setupForm->render();
        return;
    }

    // Filled before the width check because the scoreboard stays visible above the rotate prompt.
    m_homeName->setText(m_state->_homeTeamName());
    m_awayName->setText(m_state->_awayTeamName());
    m_homeScore->setText(QString::number(s.homeScore));
    m_awayScore->setText(QString::number(s.awayScore));
    m_clock->setText(MainScreenState::_formatDuration(s.matchClockMs));
    m_clockButton->setIcon(s.clockRunning ? MaterialIcons::icon(QStringLiteral("pause"), argb(kAmber), 30)
                                          : MaterialIcons::icon(QStringLiteral("play_arrow"), argb(kBlue), 30));
    m_clockButton->setToolTip(s.clockRunning ? QStringLiteral("Pause") : QStringLiteral("Lancer le chrono"));
    // Only names and scores change the scoreboard's width (the clock is monospaced).
    const QString widthKey = m_homeName->text() + m_homeScore->text() + u'|' + m_awayScore->text() + m_awayName->text();
    // The stored key starts empty and a built one contains the separator, so the first live render
    // always fits the scoreboard. Later clock ticks skip the measuring.
    if (widthKey != m_scoreboardWidthKey) {
        m_scoreboardWidthKey = widthKey;
        fitScoreboard();
    }

    if (!wide) {
        m_body->setCurrentWidget(m_rotatePrompt);
        return;
    }
    // Read before the page is switched. Focus is set only on entering the live page, so repeated
    // renders do not pull it away from another widget.
    const bool enteringLive = m_body->currentWidget() != m_livePage;
    m_body->setCurrentWidget(m_livePage);
    if (enteringLive)
        m_livePage->setFocus();

    m_homePanel.name->setText(m_state->_homeTeamName());
    m_homePanel.score->setText(QString::number(s.homeScore));
    m_awayPanel.name->setText(m_state->_awayTeamName());
    m_awayPanel.score->setText(QString::number(s.awayScore));
    m_warningStrip->setVisible(s.videoWarning.has_value());
    m_warningText->setText(s.videoWarning.value_or(QString()));
    renderVideoArea();
    m_eventModel->refresh();
    m_listStack->setCurrentIndex(s.events.isEmpty() ? 0 : 1);
}

// A running clock takes precedence over the video source. When it is stopped, live mode shows the
// stream address and any other source falls through to page 2.
void MainScreen::renderVideoArea()
{
    const MatchState &s = m_state->state();
    if (s.clockRunning) {
        m_noVideoClock->setText(MainScreenState::_formatDuration(s.matchClockMs));
        m_videoArea->setCurrentIndex(0);
    } else if (s.isLiveMode) {
        // Trimming makes a field holding only spaces count as no address.
        const QString url = s.streamUrlField.trimmed();
        m_streamAddress->setText(url.isEmpty() ? QStringLiteral("Aucune URL configur\u00e9e") : url);
        m_videoArea->setCurrentIndex(1);
    } else {
        m_videoArea->setCurrentIndex(2);
    }
}

// A resize can cross kMinLiveWidth: going from 720 to 680 pixels during a match replaces the live
// page with the rotate prompt.
void MainScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    render();
}

bool MainScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Falls through to the base class afterwards, so the scoreboard still receives its own resize
    // event.
    if (watched == m_scoreboard && event->type() == QEvent::Resize)
        fitScoreboard();
    if (watched == m_livePage && event->type() == QEvent::KeyPress) {
        handleBodyKey(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The filter has already kept the event from the page itself; leaving it ignored lets Qt offer the
// key to the parent widgets.
void MainScreen::handleBodyKey(QKeyEvent *event)
{
    // Every key of the live body lands here; the video player's stepping keys take them
    // once a video can be attached.
    event->ignore();
}

} // namespace velorix

// _startup() runs after the constructor so that any change it signals finds render() connected.
// With a null parent the caller owns the screen, otherwise the parent deletes it.
QWidget *velorix::makeMainScreen(QWidget *parent)
{
    auto *screen = new velorix::MainScreen(parent);
    screen->state()._startup();
    return screen;
}
