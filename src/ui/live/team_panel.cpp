// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/team_panel.h"

#include "core/match/main_screen_state.h"
#include "core/model/event_display.h"
#include "ui/live/live_style.h"
#include "ui/theme/elided_label.h"
#include "ui/theme/flow_layout.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velorix {

using namespace live_style;

namespace {
// The button comes back without a parent; it gets one when the layout row that holds it is added
// to the panel's column. An icon alone gives a screen reader nothing to read, so the tooltip also
// serves as the accessible name.
QToolButton *iconButton(const QString &icon, const QString &tooltip, const QString &objectName)
{
    auto *b = new QToolButton;
    b->setObjectName(objectName);
    b->setIcon(MaterialIcons::icon(icon, argb(kText), 20));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The style sheet is set on the label itself, so a caption looks the same under the constructor's
// fixed sections and above the buttons that renderCustomActions() rebuilds.
QLabel *sectionCaption(const QString &text)
{
    auto *l = label(text, QStringLiteral("panelSection"));
    l->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: 700; letter-spacing: 1.5px;"
                                    " background: transparent;")
                         .arg(css(kMuted)));
    return l;
}

// A full-width button on `color` with a white icon and a white label that ends with "…"
// when the panel is too narrow for it.
QPushButton *colouredButton(const QString &icon, const QString &text, quint32 color)
{
    auto *b = new QPushButton;
    b->setObjectName(QStringLiteral("statButton"));
    b->setCursor(Qt::PointingHandCursor);
    // The button's own text stays empty because icon and label are child widgets, so assistive
    // tools need the name set here.
    b->setAccessibleName(text);
    // The tooltip carries the full text for when the label is cut. The text may be a custom
    // action's label, so it goes through plainToolTip().
    b->setToolTip(plainToolTip(text));
    // QPushButton works out its size hint from its own text and icon, both empty here, not from
    // the layout placed on it. The min-height in this sheet is therefore what keeps the button 40
    // pixels tall.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 10px;"
                                    " padding: 0; min-height: 40px; }"
                                    "QPushButton:hover { border: 2px solid rgba(255,255,255,0.5); }")
                         .arg(css(color)));
    auto *row = new QHBoxLayout(b);
    row->setContentsMargins(12, 0, 10, 0);
    row->setSpacing(8);
    auto *iconLabel = new PlainLabel;
    iconLabel->setPixmap(MaterialIcons::pixmap(icon, Qt::white, 20));
    // Icon and text lie on top of the button. With this attribute the mouse passes through them,
    // so hover and press act on the whole face of the button.
    iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *textLabel = new ElidedLabel;
    textLabel->setFullText(text);
    textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    textLabel->setStyleSheet(
        QStringLiteral("color: white; font-size: 15px; font-weight: 700; background: transparent;"));
    row->addWidget(iconLabel);
    // The stretch hands the text all the width the icon leaves, which is the width it is then
    // elided to.
    row->addWidget(textLabel, 1);
    return b;
}
} // namespace

// Builds the column once, top to bottom; render() later fills in names, scores, goalkeeper chips
// and custom actions. The state must already be usable here, because buildStatButton() reads the
// action catalogue through it during construction. The click handlers look up m_state and m_isHome
// when they run, so one set of code serves both teams.
TeamPanel::TeamPanel(MainScreenState *state, bool isHome, QWidget *parent)
    : QWidget(parent), m_state(state), m_isHome(isHome)
{
    setObjectName(QStringLiteral("teamPanel"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("teamPanelScroll"));
    // The column takes the viewport's width. As the horizontal scroll bar is off, text that does
    // not fit has to be elided, since it cannot be scrolled to.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selectors reach the viewport and the column inside it; without them those two could
    // paint their own background over the panel's.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(scroll);
    auto *column = new QWidget;
    scroll->setWidget(column);
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(8);

    v->addWidget(buildHeader());
    auto *timeOut = textButton(QStringLiteral("Temps mort"), QStringLiteral("outlinedButton"));
    timeOut->setIcon(MaterialIcons::icon(QStringLiteral("timer"), argb(kText), 18));
    connect(timeOut, &QPushButton::clicked, this, [this] { m_state->clock().triggerTimeOut(m_isHome); });
    auto *bilan = textButton(QStringLiteral("Bilan"), QStringLiteral("outlinedButton"));
    bilan->setIcon(MaterialIcons::icon(QStringLiteral("bar_chart"), argb(kText), 18));
    connect(bilan, &QPushButton::clicked, this, [this] { m_state->stats().showPlayerStats(m_isHome); });
    auto *teamRow = new QHBoxLayout;
    teamRow->setSpacing(8);
    teamRow->addWidget(timeOut, 1);
    teamRow->addWidget(bilan, 1);
    v->addLayout(teamRow);

    v->addSpacing(4);
    v->addWidget(sectionCaption(QStringLiteral("ATTAQUE")));
    // These titles are keys as well as names: buildStatButton() looks up icon, label and colour
    // with them and records the action under the same title.
    for (const QString &title : {titles::kGoal, titles::kMissedShot, titles::kTurnover})
        v->addWidget(buildStatButton(title));

    v->addSpacing(4);
    v->addWidget(sectionCaption(QStringLiteral("D\u00c9FENSE / GARDIEN")));
    // The row is kept as a member because renderGoalieSelector() hides it as a whole, caption
    // included.
    m_goalieRow = new QWidget;
    m_goalieRow->setObjectName(QStringLiteral("goalieRow"));
    auto *goalieLayout = new QHBoxLayout(m_goalieRow);
    goalieLayout->setContentsMargins(0, 0, 0, 0);
    auto *goalieCaption = label(QStringLiteral("GB en poste :"));
    goalieCaption->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px; background: transparent;").arg(css(kMuted)));
    // The chips can wrap onto several lines; aligned to the top, the caption stays level with the
    // first of them.
    goalieLayout->addWidget(goalieCaption, 0, Qt::AlignTop);
    auto *chips = new QWidget;
    m_goalieChips = new FlowLayout(chips, 6);
    goalieLayout->addWidget(chips, 1);
    v->addWidget(m_goalieRow);
    for (const QString &title : {titles::kSave, titles::kInterception})
        v->addWidget(buildStatButton(title));

    v->addSpacing(4);
    v->addWidget(sectionCaption(QStringLiteral("DISCIPLINE")));
    v->addWidget(buildStatButton(titles::kFoul));

    // An empty holder for now: renderCustomActions() fills it and may empty it again, without
    // disturbing the widgets above and below it in the column.
    m_customSection = new QWidget;
    m_customButtons = new QVBoxLayout(m_customSection);
    m_customButtons->setContentsMargins(0, 4, 0, 0);
    m_customButtons->setSpacing(8);
    v->addWidget(m_customSection);

    v->addSpacing(4);
    auto *addAction = textButton(QStringLiteral("Ajouter une action"), QStringLiteral("outlinedButton"));
    addAction->setIcon(MaterialIcons::icon(QStringLiteral("add"), argb(kText), 18));
    // Custom actions are added without naming a side, unlike the player dialog further down, which
    // is given m_isHome.
    connect(addAction, &QPushButton::clicked, this, [this] { m_state->customActions().showAddCustomActionDialog(); });
    m_exportActions =
        iconButton(QStringLiteral("ios_share"), QStringLiteral("Exporter mes actions personnalis\u00e9es"),
                   QStringLiteral("exportCustomActions"));
    connect(m_exportActions, &QToolButton::clicked, this, [this] { m_state->exports().exportCustomActions(); });
    m_exportActions->hide(); // until the first render finds actions
    auto *importActions =
        iconButton(QStringLiteral("file_download"), QStringLiteral("Importer des actions personnalis\u00e9es"),
                   QStringLiteral("importCustomActions"));
    connect(importActions, &QToolButton::clicked, this, [this] { m_state->exports().importCustomActions(); });
    auto *actionRow = new QHBoxLayout;
    actionRow->setSpacing(4);
    actionRow->addWidget(addAction, 1);
    actionRow->addWidget(m_exportActions);
    actionRow->addWidget(importActions);
    v->addLayout(actionRow);
    auto *addPlayer = textButton(QStringLiteral("Ajouter un joueur"), QStringLiteral("outlinedButton"));
    addPlayer->setIcon(MaterialIcons::icon(QStringLiteral("person_add"), argb(kText), 18));
    connect(addPlayer, &QPushButton::clicked, this, [this] { m_state->setup().showAddPlayerDialog(m_isHome); });
    v->addWidget(addPlayer);
    // Takes up the spare height, so in a tall window the buttons stay packed at the top instead of
    // spreading out.
    v->addStretch(1);
}

// Creates m_name and m_score, which render() writes to without a null check, so the constructor
// has to call this before the first render. The team colour is read once here and is not refreshed
// later.
QWidget *TeamPanel::buildHeader()
{
    const quint32 color = teamColor(m_isHome);
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("teamHeader"));
    QColor tint = argb(color);
    // An alpha of 0.15 is 38 out of 255, hexadecimal 26, so the colour name starts with #26.
    // HexArgb is needed below because the default name format leaves the alpha out.
    tint.setAlphaF(0.15);
    // The selector names the object because QLabel is itself a QFrame: a plain QFrame rule would
    // also put the background and the left border on the labels inside.
    header->setStyleSheet(QStringLiteral("QFrame#teamHeader { background: %1; border-left: 4px solid %2;"
                                         " border-radius: 6px; }")
                              .arg(tint.name(QColor::HexArgb), css(color)));
    auto *hh = new QHBoxLayout(header);
    hh->setContentsMargins(10, 6, 10, 6);
    m_name = new ElidedLabel;
    m_name->setObjectName(QStringLiteral("teamPanelName"));
    m_name->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 700; font-size: 15px; background: transparent;").arg(css(color)));
    m_score = label(QStringLiteral("0"));
    applyNumberStyle(m_score, color, 26);
    hh->addWidget(m_name, 1);
    hh->addWidget(m_score);
    return header;
}

// Icon, label and colour are taken from the catalogue while the button is built, and render() does
// not touch them again. The handler holds its own copy of the title, as the caller's reference
// does not live as long as the button.
QPushButton *TeamPanel::buildStatButton(const QString &catalogueTitle)
{
    const ActionMeta &meta = m_state->display().meta(catalogueTitle);
    QPushButton *b = colouredButton(meta.icon, meta.label, meta.color);
    connect(b, &QPushButton::clicked, this,
            [this, catalogueTitle] { m_state->tagging().recordActionWithPlayer(catalogueTitle, m_isHome); });
    return b;
}

// Brings the panel in line with the state. Name and score are simply written again; the two parts
// made of buttons compare a key first, so that frequent calls do not destroy and recreate widgets
// for nothing.
void TeamPanel::render()
{
    const MatchState &s = m_state->state();
    m_name->setFullText(m_isHome ? m_state->display().homeTeamName() : m_state->display().awayTeamName());
    m_score->setText(QString::number(m_isHome ? s.homeScore : s.awayScore));
    renderGoalieSelector();
    renderCustomActions();
}

// Shows one chip per goalkeeper, in number order, with the one in goal checked. The chips are
// rebuilt when the set of numbers or the choice differs from what m_goalieKey recorded at the last
// rebuild.
void TeamPanel::renderGoalieSelector()
{
    const MatchState &s = m_state->state();
    // A copy, so that sorting for display leaves the order in the match state alone.
    QList<int> goalies = m_isHome ? s.homeGoalies : s.awayGoalies;
    std::sort(goalies.begin(), goalies.end());
    // May be empty. Comparing an empty optional with a number gives false, so in that case no chip
    // is checked and no star enters the key.
    const std::optional<int> inGoal = m_state->tagging().effectiveGoalieOnNet(m_isHome);
    // Only a choice between two goalkeepers or more is worth a row; set before the check
    // below, which finds nothing changed for a team without goalkeepers on the first render.
    m_goalieRow->setVisible(goalies.size() > 1);
    // Goalkeepers 12 and 1 with 12 in goal give "1 12* ". The space after each number keeps 1 and
    // 12 apart from 11 and 2, and the star makes a change of goalkeeper alone enough for a
    // rebuild.
    QString key;
    for (int n : goalies)
        key += QString::number(n) + (inGoal == n ? QStringLiteral("* ") : QStringLiteral(" "));
    if (key == m_goalieKey)
        return;
    m_goalieKey = key;
    m_goalieChips->clear();
    for (int n : goalies) {
        auto *chip = new QPushButton(QStringLiteral("#%1").arg(n));
        chip->setObjectName(QStringLiteral("goalieChip"));
        // The chips are in no exclusive group: a click flips the clicked one by itself and leaves
        // the others as they were. The right picture comes from the rebuild, which sets each chip
        // from inGoal.
        chip->setCheckable(true);
        chip->setChecked(inGoal == n);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                                           " padding: 4px 10px; font-weight: 700; }"
                                           "QPushButton:checked { background: %3; color: %4; }")
                                .arg(css(kField), css(kText), css(kAmber), css(kNavy)));
        // The number is captured by value, since the loop variable is gone by the time of the
        // click. The key is cleared before the state is told, so a render set off by
        // setGoalieOnNet() already finds it empty and rebuilds.
        connect(chip, &QPushButton::clicked, this, [this, n] {
            m_goalieKey.clear(); // a tap on the chosen chip keeps it chosen: redraw all the same
            m_state->tagging().setGoalieOnNet(m_isHome, n);
        });
        m_goalieChips->addWidget(chip);
    }
}

// Rebuilds the custom action rows when the list has changed. The list is read without regard to
// m_isHome, so both teams' panels offer the same actions; the side counts when one is recorded.
void TeamPanel::renderCustomActions()
{
    const QList<CustomActionMeta> &actions = m_state->state().customActions;
    // One line per action, its id followed by its colour number. Adding, removing, reordering or
    // recolouring an action changes the key and leads to a rebuild.
    QString key;
    for (const CustomActionMeta &a : actions)
        key += a.id + QString::number(a.colorValue) + QLatin1Char('\n');
    // The key starts out empty, so a first render without actions already returns here and leaves
    // the visibility as the constructor set it.
    if (key == m_customKey)
        return;
    m_customKey = key;
    // takeAt() hands over the layout item, and deleting an item does not delete its widget, hence
    // the two deletes. A row's buttons are its children and go with it, along with their
    // connections. The caption has an item of its own and is removed in the same loop.
    while (QLayoutItem *item = m_customButtons->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_customSection->setVisible(!actions.isEmpty());
    m_exportActions->setVisible(!actions.isEmpty());
    // Without this return the caption would be added to a section that has just been hidden.
    if (actions.isEmpty())
        return;
    m_customButtons->addWidget(sectionCaption(QStringLiteral("PERSONNALIS\u00c9")));
    for (const CustomActionMeta &action : actions) {
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        QPushButton *b = colouredButton(QStringLiteral("label"), action.label, action.colorValue);
        b->setObjectName(QStringLiteral("customActionButton"));
        // A copy, because the list can change while the button exists. The id takes the place that
        // the catalogue title has in buildStatButton().
        const QString id = action.id;
        connect(b, &QPushButton::clicked, this,
                [this, id] { m_state->tagging().recordActionWithPlayer(id, m_isHome); });
        auto *remove = new QToolButton;
        remove->setObjectName(QStringLiteral("deleteCustomAction"));
        remove->setIcon(MaterialIcons::icon(QStringLiteral("close"), argb(kMuted), 16));
        remove->setToolTip(plainToolTip(QStringLiteral("Supprimer \u00ab %1 \u00bb").arg(action.label)));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        // The whole action is copied into the handler for the same reason: the loop's reference
        // points into the state's list.
        connect(remove, &QToolButton::clicked, this,
                [this, action] { m_state->customActions().confirmDeleteCustomAction(action); });
        h->addWidget(b, 1);
        h->addWidget(remove);
        m_customButtons->addWidget(row);
    }
}

} // namespace velorix
