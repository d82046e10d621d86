// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/tagging_dialogs.h"

#include "ui/live/live_style.h"
#include "ui/theme/flow_layout.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace velorix {

using namespace live_style;

namespace {
// Two dialogs that each ask one question: ChoiceSetDialog with a row of labelled buttons,
// PlayerPickerDialog with a grid of shirt numbers. In both, clicks and accepted keys end in
// choose(), which stores the answer before it ends the dialog, so the caller can read it
// afterwards. Both size their card in setVisible(), just before showing, because the height
// depends on the content. The picker also collects typed digits in m_typed and fits its card again
// when the line showing them appears or goes.
constexpr QRgb kChoiceFill = 0xFFE3ECF7; // a light shade, dark text
constexpr QRgb kPassiveOrange = 0xFFF57C00;
constexpr QRgb kGoalkeeperFill = 0xFFFFD54F;
constexpr QRgb kPlayerFill = 0xFFCFD8DC;

// The numbers are turned into strings so that one arg() call can fill all five markers together.
QString filledButtonStyle(QRgb fill, QRgb text, int radius, int fontPx)
{
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                          " padding: 8px 14px; font-size: %4px; font-weight: 600; }"
                          "QPushButton:hover { border: 2px solid %5; }")
        .arg(css(fill), css(text), QString::number(radius), QString::number(fontPx), css(kAmber));
}
} // namespace

ChoiceSetDialog::ChoiceSetDialog(const ChoiceSet &choices, QWidget *parent) : ThemedDialog(parent), m_choices(choices)
{
    setWindowTitle(choices.title);
    card()->setFixedWidth(500);
    auto *root = new QVBoxLayout(card());
    root->setContentsMargins(20, 20, 20, 20);
    root->setSpacing(16);
    root->addWidget(centredDialogTitle(choices.title, 18));
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 10);
    flow->setCentred(true);
    for (int i = 0; i < choices.buttons.size(); ++i) {
        const Choice &c = choices.buttons[i];
        auto *b = new QPushButton(c.label);
        b->setObjectName(QStringLiteral("choiceButton"));
        b->setCursor(Qt::PointingHandCursor);
        // Push buttons in a QDialog are auto-default, so Enter could press one the user did not
        // pick. Turning that off leaves Enter without such a target.
        b->setAutoDefault(false);
        // A choice with its own colour gets white text; the others get the light fill with navy
        // text.
        b->setStyleSheet(c.color ? filledButtonStyle(*c.color, 0xFFFFFFFF, 10, 15)
                                 : filledButtonStyle(kChoiceFill, kNavy, 10, 15));
        // The limit matches the one in keyPressEvent(): a seventh button would show no key and
        // have none.
        if (i < 6) {
            // The keyboard key of the button, small in its corner.
            auto *key = new PlainLabel(QString::number(i + 1), b);
            key->setStyleSheet(QStringLiteral("color: %1; font-size: 10px; background: transparent;")
                                   .arg(css(c.color ? 0xCCFFFFFF : kMuted)));
            // The label is a child of the button and in no layout, so it is placed by hand.
            key->move(7, 4);
        }
        connect(b, &QPushButton::clicked, this, [this, i] { choose(i); });
        flow->addWidget(b);
    }
    root->addWidget(row);
}

void ChoiceSetDialog::setVisible(bool visible)
{
    // As tall as its wrapped row of buttons at its fixed width.
    if (visible) {
        // Polishing applies the style sheet's fonts and padding first; measured earlier, the
        // buttons could wrap differently from what is shown.
        ensurePolished();
        card()->setFixedHeight(card()->layout()->totalHeightForWidth(card()->width()));
    }
    ThemedDialog::setVisible(visible);
}

void ChoiceSetDialog::choose(int index)
{
    // The value is stored before done() ends the dialog. The result code is the index, so the
    // first button ends with 0, the same number as QDialog::Rejected; read value() for the answer,
    // not the code.
    m_value = m_choices.buttons.at(index).value;
    done(index);
}

void ChoiceSetDialog::keyPressEvent(QKeyEvent *event)
{
    // Key 3 gives index 2, and key 0 gives -1, which is refused. With only two buttons, key 3 is
    // refused as well and goes on to the base class.
    const int index = event->key() - Qt::Key_1;
    if (index >= 0 && index < std::min<int>(6, int(m_choices.buttons.size()))) {
        choose(index);
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return; // a button must be pressed
    ThemedDialog::keyPressEvent(event);
}

namespace {
// The shirts: squares a thumb hits, five to a row.
constexpr int kShirtSide = 54;
constexpr int kShirtGap = 8;
constexpr int kShirtColumns = 5;
constexpr int kPickerMarginX = 16;
constexpr int kPickerMarginY = 14;
// Five shirts and the four gaps between them: 5 * 54 + 4 * 8 = 302 pixels.
constexpr int kShirtRowsWidth = kShirtColumns * kShirtSide + (kShirtColumns - 1) * kShirtGap;
} // namespace

// The roster is kept for checking typed numbers and counting rows; the goalkeepers are needed only
// here, to mark their buttons.
PlayerPickerDialog::PlayerPickerDialog(const QString &title, const QList<int> &roster, const QList<int> &goalkeepers,
                                       bool passivePlay, QWidget *parent)
    : ThemedDialog(parent), m_roster(roster), m_passivePlay(passivePlay)
{
    setWindowTitle(title);
    setDismissible(true);
    // One sheet for the whole picker, parsed once, rather than one per button: the picker opens
    // at every action and its buttons are many.
    const QString side = QString::number(kShirtSide);
    setStyleSheet(QStringLiteral(
                      "QLabel#typedNumber { color: %1; font-size: 13px; }"
                      "QPushButton#passivePlayButton { background: %2; color: white; border: none;"
                      " border-radius: 10px; padding: 8px 14px; font-size: 15px; font-weight: 600; }"
                      "QPushButton#passivePlayButton:hover { border: 2px solid %1; }"
                      // The size in the sheet too: the application sheet's min-height would
                      // otherwise win over setFixedSize when the button is polished.
                      "QPushButton#playerButton { background: %3; color: black; border: none; border-radius: 8px;"
                      " font-size: 18px; font-weight: 700; padding: 0; min-width: %6px; max-width: %6px;"
                      " min-height: %6px; max-height: %6px; }"
                      "QPushButton#playerButton[goalkeeper=\"true\"] { background: %4; }"
                      "QPushButton#playerButton:hover { border: 2px solid %5; }"
                      "QScrollArea#playerRows, QScrollArea#playerRows > QWidget > QWidget { background: transparent; }")
                      .arg(css(kAmber), css(kPassiveOrange), css(kPlayerFill), css(kGoalkeeperFill), css(kNavy), side));
    auto *root = new QVBoxLayout(card());
    root->setContentsMargins(kPickerMarginX, kPickerMarginY, kPickerMarginX, kPickerMarginY);
    root->setSpacing(10);
    root->addWidget(centredDialogTitle(title, 18));
    m_typedLabel = new PlainLabel;
    m_typedLabel->setObjectName(QStringLiteral("typedNumber"));
    m_typedLabel->setAlignment(Qt::AlignCenter);
    m_typedLabel->hide();
    root->addWidget(m_typedLabel);

    if (passivePlay) {
        auto *passive = new QPushButton(QStringLiteral("Jeu passif (collectif)"));
        passive->setObjectName(QStringLiteral("passivePlayButton"));
        passive->setIcon(MaterialIcons::icon(QStringLiteral("hourglass_bottom"), Qt::white, 18));
        passive->setCursor(Qt::PointingHandCursor);
        passive->setAutoDefault(false);
        // 0 stands for passive play, as it does when typed, so the caller must treat a chosen 0 as
        // no single player.
        connect(passive, &QPushButton::clicked, this, [this] { choose(0); });
        root->addWidget(passive);
    }

    auto *gridHolder = new QWidget;
    auto *grid = new QGridLayout(gridHolder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kShirtGap);
    for (int i = 0; i < roster.size(); ++i) {
        const int number = roster[i];
        const bool goalkeeper = goalkeepers.contains(number);
        auto *b =
            new QPushButton(goalkeeper ? QStringLiteral("\U0001F6E1\uFE0F\n%1").arg(number) : QString::number(number));
        b->setObjectName(QStringLiteral("playerButton"));
        b->setFixedSize(kShirtSide, kShirtSide);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        // The style sheet's goalkeeper rule selects on this property. It is set before the button
        // is first polished; changing it later would need the button to be polished again.
        b->setProperty("goalkeeper", goalkeeper);
        connect(b, &QPushButton::clicked, this, [this, number] { choose(number); });
        // Fills row by row: the seventh player, i = 6, lands in row 1, column 1.
        grid->addWidget(b, i / kShirtColumns, i % kShirtColumns);
    }
    // Left-aligned columns and rows kept together at the top, whatever the number of players.
    grid->setColumnStretch(kShirtColumns, 1);
    // Rounds up to the number of rows, which is also the index of the first row after the shirts.
    // Twelve players fill rows 0 to 2, and row 3 takes the spare height.
    grid->setRowStretch(int(roster.size() + kShirtColumns - 1) / kShirtColumns, 1);
    m_rows = new QScrollArea;
    m_rows->setObjectName(QStringLiteral("playerRows"));
    m_rows->setFrameShape(QFrame::NoFrame);
    // Lets the holder grow with the viewport, which gives the stretches above spare room to
    // absorb.
    m_rows->setWidgetResizable(true);
    m_rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows->setWidget(gridHolder);
    root->addWidget(m_rows);
}

void PlayerPickerDialog::setVisible(bool visible)
{
    if (visible)
        fitCard();
    ThemedDialog::setVisible(visible);
}

void PlayerPickerDialog::fitCard()
{
    // As tall as every row of shirts needs; only a window too short for them makes the rows
    // scroll, and then the card widens by the scroll bar instead of covering the last column.
    ensurePolished();
    const int rowCount = int(m_roster.size() + kShirtColumns - 1) / kShirtColumns;
    // Each row counts with a gap, and the last gap is taken off: three rows give 3 * 62 - 8 = 178.
    // An empty roster would give -8, hence the floor of 0.
    const int rowsHeight = std::max(0, rowCount * (kShirtSide + kShirtGap) - kShirtGap);
    int width = kShirtRowsWidth + 2 * kPickerMarginX;
    QLayout *root = card()->layout();
    // Goes back to the full height first, since an earlier call may have shortened the rows.
    m_rows->setFixedHeight(rowsHeight);
    const int wanted = root->totalHeightForWidth(width);
    const int room = roomOverHost().height();
    if (wanted > room && rowCount > 1) {
        // Takes the excess from the rows alone, but leaves at least one shirt's height. If eight
        // rows need 488 pixels and the card is 100 too tall, they get 388 and scroll.
        m_rows->setFixedHeight(std::max(kShirtSide, rowsHeight - (wanted - room)));
        width += m_rows->verticalScrollBar()->sizeHint().width();
    }
    // Measured again because the rows' height and the width may have changed since `wanted`.
    card()->setFixedSize(width, root->totalHeightForWidth(width));
}

void PlayerPickerDialog::choose(int number)
{
    // Set only here, so chosen() stays empty when the dialog is dismissed.
    m_chosen = number;
    accept();
}

void PlayerPickerDialog::showTyped()
{
    m_typedLabel->setText(QStringLiteral("N\u00b0 %1").arg(m_typed));
    // Equal means the label is already shown or hidden as it should be. The first digit finds it
    // hidden with text to show and goes on; the second finds it shown and stops here. isHidden()
    // reads the label's own flag, so this also works before the dialog is on screen.
    if (m_typedLabel->isHidden() == m_typed.isEmpty())
        return;
    m_typedLabel->setVisible(!m_typed.isEmpty());
    // Before the dialog is shown there is nothing to refit, as setVisible() does it then.
    if (isVisible())
        fitCard(); // one line more or less above the shirts
}

void PlayerPickerDialog::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Takes at most three digits; a fourth is not added and falls through to the base class.
    if (text.size() == 1 && text[0].isDigit() && m_typed.size() < 3) {
        m_typed += text;
        showTyped();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        // Chopping an empty string does nothing, so Backspace is harmless with no digits typed.
        m_typed.chop(1);
        showTyped();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        bool ok = false;
        const int number = m_typed.toInt(&ok);
        // With nothing typed the conversion fails and Enter does nothing. "07" counts as 7. A
        // number not on the roster leaves the dialog open with its digits, ready to be corrected.
        if (ok && (m_roster.contains(number) || (number == 0 && m_passivePlay)))
            choose(number);
        return;
    }
    ThemedDialog::keyPressEvent(event); // Escape dismisses
}

} // namespace velorix
