// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/setup_form.h"

#include "core/match/main_screen_state.h"
#include "ui/live/live_style.h"
#include "ui/theme/flow_layout.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

namespace {
// Builds the form that prepares a match, a video source card and one card per team, and keeps it
// in step with the MainScreenState. Edits and clicks go out through m_state->setup(); render()
// works the other way, copying the state into the widgets, and has to run again for a later change
// to show. The constructor calls it last, because it uses widgets that the build methods create.
// The text fields listen to textEdited, which setText() does not emit, so what render() writes is
// not sent back as an edit.
QLabel *caption(const QString &text)
{
    auto *l = new PlainLabel(text);
    l->setObjectName(QStringLiteral("sectionCaption"));
    return l;
}

// setText() moves the cursor to the end and drops the selection and undo history even when the
// text is the same. Comparing first lets the coach type in the middle of a name while render()
// runs: the state already holds that text, so the field is left alone.
void setTextIfDifferent(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

// The selectors match object names and the "position" property set by the code below, so renaming
// one side silently loses the style. The six colours fill %1 to %6 in argument order, and a marker
// may occur several times. Segments marked middle or last have no left border, so that two
// neighbours share a single line.
QString setupFormStyleSheet()
{
    return QStringLiteral(
               "QFrame#card { background: %1; border-radius: 16px; }"
               "QLabel#sectionCaption { color: %2; font-size: 12px; font-weight: 700; letter-spacing: 1.5px; }"
               "QLabel#fieldLabel, QLabel#smallCaption { color: %2; font-size: 12px; }"
               // One control: square inner corners (the application's buttons are pills), one
               // shared border between segments.
               "QPushButton#segment { background: transparent; color: %3; border: 1px solid %2; padding: 8px;"
               " font-weight: 600; border-radius: 0; }"
               "QPushButton#segment[position=\"middle\"] { border-left: none; }"
               "QPushButton#segment[position=\"first\"] { border-top-left-radius: 18px; border-bottom-left-radius: "
               "18px; }"
               "QPushButton#segment[position=\"last\"] { border-top-right-radius: 18px; border-bottom-right-radius: "
               "18px;"
               " border-left: none; }"
               "QPushButton#segment:checked { background: %4; color: %5; border-color: %4; }"
               "QPushButton#choiceChip { background: %6; color: %3; border: 1px solid %6; border-radius: 14px;"
               " padding: 6px 14px; }"
               "QPushButton#choiceChip:checked { background: %4; color: %5; border-color: %4; font-weight: 700; }"
               "QPushButton#tutorialButton { background: transparent; color: %4; border: 1px solid %4;"
               " border-radius: 16px; padding: 6px 16px; font-weight: 600; }"
               "QScrollArea#rosterScroll, QWidget#homeRoster, QWidget#awayRoster { background: transparent; }")
        .arg(css(kSurface), css(kMuted), css(kText), css(kAmber), css(kNavy), css(kField));
}

// The name ties the frame to the QFrame#card rule. The frame is created without a parent and gets
// one when it is added to a layout.
QFrame *card()
{
    auto *f = new QFrame;
    f->setObjectName(QStringLiteral("card"));
    return f;
}

QPushButton *choiceChip(const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QStringLiteral("choiceChip"));
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

SetupForm::SetupForm(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    // Set on the form itself, the sheet also applies to the children added afterwards.
    setStyleSheet(setupFormStyleSheet());
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(32, 32, 32, 32);
    root->setSpacing(20);

    auto *tutorialRow = new QHBoxLayout;
    tutorialRow->addStretch(1);
    auto *tutorial =
        new QPushButton(MaterialIcons::icon(QStringLiteral("school"), argb(kAmber), 18), QStringLiteral("Tutoriel"));
    tutorial->setObjectName(QStringLiteral("tutorialButton"));
    tutorial->setCursor(Qt::PointingHandCursor);
    connect(tutorial, &QPushButton::clicked, this, &SetupForm::tutorialRequested);
    tutorialRow->addWidget(tutorial);
    root->addLayout(tutorialRow);

    root->addWidget(buildSourceCard());

    auto *teams = new QHBoxLayout;
    teams->setSpacing(20);
    // Equal stretch factors give both teams the same width, whatever their content.
    teams->addWidget(buildTeamCard(true), 1);
    teams->addWidget(buildTeamCard(false), 1);
    root->addLayout(teams);
    // Takes up the spare height at the bottom, so the cards stay at the top of a tall window.
    root->addStretch(1);
    render();
}

QWidget *SetupForm::buildSourceCard()
{
    QFrame *c = card();
    auto *v = new QVBoxLayout(c);
    v->setContentsMargins(20, 18, 20, 18);
    v->setSpacing(14);
    v->addWidget(caption(QStringLiteral("SOURCE VID\u00c9O")));

    // Segmented control; YouTube and camera segments exist only where the platform offers them.
    auto *segments = new QHBoxLayout;
    segments->setSpacing(0);
    m_source = new QButtonGroup(this);
    // The first number is the id exchanged with the state through setVideoSource() and
    // videoSourceValue(), not a position in the row. Where YouTube is not offered, the camera is
    // the third entry but keeps id 3, so the ids mean the same on each platform.
    QList<std::pair<int, QString>> choices = {{0, QStringLiteral("Fichier")}, {1, QStringLiteral("Live")}};
    if (kYoutubeSupported)
        choices.append({2, QStringLiteral("YouTube")});
    // The camera segment is there from the start and shown once a camera is found (render()).
    choices.append({3, QStringLiteral("Cam\u00e9ra")});
    for (qsizetype i = 0; i < choices.size(); ++i) {
        auto *b = new QPushButton(choices[i].second);
        b->setObjectName(QStringLiteral("segment"));
        // Tells the style sheet which corners to round and which borders to drop. Four entries
        // give first, middle, middle, last.
        b->setProperty("position", i == 0 ? "first" : (i == choices.size() - 1 ? "last" : "middle"));
        if (choices[i].first == 3) {
            b->setIcon(MaterialIcons::icon(QStringLiteral("videocam"), argb(kText), 18));
            b->hide();
        }
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        m_source->addButton(b, choices[i].first);
        segments->addWidget(b, 1);
    }
    // idClicked comes from a user's click and not from setChecked(), so render() can check a
    // segment without calling setVideoSource() again.
    connect(m_source, &QButtonGroup::idClicked, this, [this](int id) { m_state->setup().setVideoSource(id); });
    v->addLayout(segments);

    // The label and the field sit in a widget of their own so that render() can show or hide both
    // with one call.
    m_streamRow = new QWidget;
    auto *streamLayout = new QVBoxLayout(m_streamRow);
    streamLayout->setContentsMargins(0, 0, 0, 0);
    streamLayout->setSpacing(4);
    auto *streamLabel = new PlainLabel(QStringLiteral("URL du flux"));
    streamLabel->setObjectName(QStringLiteral("fieldLabel"));
    m_streamUrl = new QLineEdit;
    m_streamUrl->setObjectName(QStringLiteral("streamUrlField"));
    m_streamUrl->setPlaceholderText(QStringLiteral("https://exemple.fr/live/playlist.m3u8"));
    connect(m_streamUrl, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_state->setup().setStreamUrlField(t); });
    streamLayout->addWidget(streamLabel);
    streamLayout->addWidget(m_streamUrl);
    v->addWidget(m_streamRow);

    auto *durationRow = new QHBoxLayout;
    durationRow->addWidget(new PlainLabel(QStringLiteral("Dur\u00e9e d'une p\u00e9riode (minutes) :")));
    m_halfDuration = new QLineEdit;
    m_halfDuration->setObjectName(QStringLiteral("halfDurationField"));
    m_halfDuration->setAlignment(Qt::AlignCenter);
    m_halfDuration->setFixedWidth(80);
    // A hint for on-screen keyboards, not a validator: the state receives the text exactly as
    // typed.
    m_halfDuration->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_halfDuration, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_state->setup().setHalfDurationField(t); });
    durationRow->addWidget(m_halfDuration);
    durationRow->addStretch(1);
    v->addLayout(durationRow);

    auto *periodsRow = new QHBoxLayout;
    periodsRow->addWidget(new PlainLabel(QStringLiteral("D\u00e9coupage du match :")));
    // The two chips are not in a button group. A click toggles the one pressed, and render() sets
    // both from periodsCount, 2 checking this one and 3 the other.
    m_halves = choiceChip(QStringLiteral("2 mi-temps"));
    m_thirds = choiceChip(QStringLiteral("3 tiers-temps"));
    connect(m_halves, &QPushButton::clicked, this, [this] { m_state->setup().setPeriodsCount(2); });
    connect(m_thirds, &QPushButton::clicked, this, [this] { m_state->setup().setPeriodsCount(3); });
    periodsRow->addWidget(m_halves);
    periodsRow->addWidget(m_thirds);
    periodsRow->addStretch(1);
    v->addLayout(periodsRow);
    return c;
}

// Serves both sides: isHome selects the member to fill, the colour, the object names and the side
// passed to the state. The pointers stored in that member are what render() and renderChips() use
// later, so this must have run once for each side before either is called.
QWidget *SetupForm::buildTeamCard(bool isHome)
{
    TeamCard &team = isHome ? m_home : m_away;
    const quint32 teamColor = isHome ? kHomeGreen : kAwayRed;
    QFrame *c = card();
    // A fixed height keeps the two cards level however many players each side has; a long roster
    // scrolls inside its card.
    c->setFixedHeight(380);
    auto *v = new QVBoxLayout(c);
    v->setContentsMargins(18, 18, 18, 18);
    v->setSpacing(12);

    team.name = new QLineEdit;
    team.name->setObjectName(isHome ? QStringLiteral("homeNameField") : QStringLiteral("awayNameField"));
    team.name->setAlignment(Qt::AlignCenter);
    team.name->setPlaceholderText(isHome ? QStringLiteral("NOM DE MON \u00c9QUIPE")
                                         : QStringLiteral("NOM DE L'ADVERSAIRE"));
    team.name->setStyleSheet(
        QStringLiteral("QLineEdit { color: %1; font-weight: 700; font-size: 18px; }").arg(css(teamColor)));
    connect(team.name, &QLineEdit::textEdited, this, [this, isHome](const QString &t) {
        isHome ? m_state->setup().setHomeNameField(t) : m_state->setup().setAwayNameField(t);
    });
    v->addWidget(team.name);

    auto *inputRow = new QHBoxLayout;
    inputRow->setSpacing(10);
    auto *numberColumn = new QVBoxLayout;
    numberColumn->setSpacing(4);
    auto *numberLabel = new PlainLabel(QStringLiteral("N\u00b0"));
    numberLabel->setObjectName(QStringLiteral("fieldLabel"));
    team.number = new QLineEdit;
    team.number->setObjectName(isHome ? QStringLiteral("homeNumberInput") : QStringLiteral("awayNumberInput"));
    team.number->setAlignment(Qt::AlignCenter);
    team.number->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The number goes to the state with each edit. addPlayerToRoster() is given just the side and
    // the kind of player, so it relies on this connection having delivered the number first.
    connect(team.number, &QLineEdit::textEdited, this,
            [this, isHome](const QString &t) { m_state->setup().setNumberInput(isHome, t); });
    // Enter adds an outfield player, as the false shows. A goalkeeper is added with the shield
    // button.
    connect(team.number, &QLineEdit::returnPressed, this,
            [this, isHome] { m_state->setup().addPlayerToRoster(isHome, false); });
    numberColumn->addWidget(numberLabel);
    numberColumn->addWidget(team.number);
    inputRow->addLayout(numberColumn, 1);

    // Creates one button with its caption and adds it to the input row. Capturing by reference is
    // enough here, since the helper is called within this method.
    const auto addButton = [&](const QString &icon, quint32 color, const QString &tip, const QString &cap,
                               bool goalie) {
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        auto *b = new QToolButton;
        b->setObjectName(goalie ? QStringLiteral("addGoalieButton") : QStringLiteral("addPlayerButton"));
        b->setIcon(MaterialIcons::icon(icon, argb(color), 26));
        b->setIconSize(QSize(26, 26));
        b->setToolTip(tip);
        b->setCursor(Qt::PointingHandCursor);
        // This slot outlives the method, so it captures isHome and goalie by value, not by
        // reference like the helper around it.
        connect(b, &QToolButton::clicked, this, [this, isHome, goalie] {
            m_state->setup().addPlayerToRoster(isHome, goalie);
            (isHome ? m_home : m_away).number->clearFocus();
        });
        auto *l = new PlainLabel(cap);
        l->setObjectName(QStringLiteral("smallCaption"));
        l->setAlignment(Qt::AlignCenter);
        column->addWidget(b, 0, Qt::AlignHCenter);
        column->addWidget(l);
        inputRow->addLayout(column);
    };
    addButton(QStringLiteral("person_add"), teamColor, QStringLiteral("Ajouter Joueur"), QStringLiteral("Jou"), false);
    addButton(QStringLiteral("shield"), kAmber, QStringLiteral("Ajouter Gardien"), QStringLiteral("GB"), true);
    v->addLayout(inputRow);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("rosterScroll"));
    // Makes the roster widget follow the width of the visible area, which is what the chips have
    // to wrap within.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A scroll bar that came and went would change the width left for the chips and could make
    // them wrap differently as players are added.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chipsHost = new QWidget;
    chipsHost->setObjectName(isHome ? QStringLiteral("homeRoster") : QStringLiteral("awayRoster"));
    team.chips = new FlowLayout(chipsHost, 8);
    scroll->setWidget(chipsHost);
    v->addWidget(scroll, 1);
    return c;
}

// Draws one side's roster as chips, rebuilding the whole row when either list has changed. Order
// counts in the comparison, so the same numbers in another order also cause a rebuild.
void SetupForm::renderChips(bool isHome)
{
    TeamCard &team = isHome ? m_home : m_away;
    const MatchState &s = m_state->state();
    const QList<int> &roster = isHome ? s.homeRoster : s.awayRoster;
    const QList<int> &goalies = isHome ? s.homeGoalies : s.awayGoalies;
    // render() also runs for changes that have nothing to do with the roster; without this test it
    // would destroy and recreate every chip each time.
    if (roster == team.shownRoster && goalies == team.shownGoalies)
        return;
    team.shownRoster = roster;
    team.shownGoalies = goalies;
    team.chips->clear();
    for (int n : roster) {
        // The loop follows the roster, and the goalkeeper list just changes the look. With roster
        // 1, 7, 12 and goalkeepers 1, the first chip gets the shield and the other two are plain;
        // a number found only among the goalkeepers gets no chip.
        const bool goalie = goalies.contains(n);
        auto *chip = new QFrame;
        chip->setObjectName(goalie ? QStringLiteral("goalieChip") : QStringLiteral("playerChip"));
        chip->setProperty("number", n);
        // The frame rule names the chip's own object name because QLabel is itself a QFrame: a
        // bare QFrame selector would also put the background and the rounded corners on the labels
        // inside.
        chip->setStyleSheet(
            QStringLiteral("QFrame#%1 { background: %2; border-radius: 15px; }"
                           " QLabel { color: %3; font-weight: 600; font-size: 15px; background: transparent; }")
                .arg(chip->objectName(), css(goalie ? kAmber : kField), css(goalie ? kNavy : kText)));
        auto *h = new QHBoxLayout(chip);
        h->setContentsMargins(goalie ? 6 : 12, 4, 4, 4);
        h->setSpacing(4);
        if (goalie) {
            auto *shield = new PlainLabel;
            shield->setPixmap(MaterialIcons::icon(QStringLiteral("shield"), argb(kNavy), 16).pixmap(16, 16));
            h->addWidget(shield);
        }
        h->addWidget(new PlainLabel(QString::number(n)));
        auto *remove = new QToolButton;
        remove->setObjectName(QStringLiteral("chipDelete"));
        remove->setIcon(MaterialIcons::icon(QStringLiteral("close"), argb(goalie ? kNavy : kMuted), 14));
        remove->setIconSize(QSize(14, 14));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        // The chip does not remove itself. The number is taken out through the state, and the row
        // is redrawn when render() next finds a different roster.
        connect(remove, &QToolButton::clicked, this,
                [this, isHome, n] { m_state->setup().removeFromRoster(isHome, n); });
        h->addWidget(remove);
        team.chips->addWidget(chip);
    }
}

// Sets each widget from the state's current values and not from what changed, so running it again
// with the same state gives the same form.
void SetupForm::render()
{
    if (!m_state)
        return;
    const MatchState &s = m_state->state();
    // isHidden() reports whether this widget itself was hidden, while isVisible() would also be
    // false as long as the form around it is not on screen.
    if (QAbstractButton *cameraSegment = m_source->button(3); cameraSegment->isHidden() == s.cameraRecordingSupported) {
        cameraSegment->setVisible(s.cameraRecordingSupported);
        // The segment before it ends the row while it is hidden.
        QAbstractButton *before = m_source->button(kYoutubeSupported ? 2 : 1);
        before->setProperty("position", s.cameraRecordingSupported ? "middle" : "last");
        // Qt does not re-evaluate property selectors when a dynamic property changes. Removing and
        // reapplying the style makes the new position take effect.
        before->style()->unpolish(before);
        before->style()->polish(before);
    }
    // button() returns null for an id that has no segment, such as 2 where YouTube is not offered;
    // the current selection then stays. The group is exclusive, so checking one segment unchecks
    // the others.
    if (QAbstractButton *b = m_source->button(m_state->setup().videoSourceValue()))
        b->setChecked(true);
    m_streamRow->setVisible(s.isLiveMode);
    setTextIfDifferent(m_streamUrl, s.streamUrlField);
    setTextIfDifferent(m_halfDuration, s.halfDurationField);
    m_halves->setChecked(s.periodsCount == 2);
    m_thirds->setChecked(s.periodsCount == 3);
    setTextIfDifferent(m_home.name, s.homeNameField);
    setTextIfDifferent(m_away.name, s.awayNameField);
    // The number fields follow the state like the names do, so an input emptied in the state is
    // emptied on screen here.
    setTextIfDifferent(m_home.number, s.homeNumberInput);
    setTextIfDifferent(m_away.number, s.awayNumberInput);
    renderChips(true);
    renderChips(false);
}

} // namespace velorix
