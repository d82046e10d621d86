// SPDX-License-Identifier: GPL-3.0-or-later
// The tagging flows' dialogs, with real clicks and keys.

#include "core/match/tagging_part.h"
#include "ui/live/tagging_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Answers the tagging dialogs with clicks and keys, then reads the result from the dialog object,
// which outlives its closing because it stands on the test's stack. Dialogs are opened with show()
// rather than exec(), so each test keeps control between two inputs and can check whether the
// dialog is still visible. The last test sends no input: it measures the shirt grid of the player
// picker over a host window, for several roster sizes. Buttons are fetched by object name, and the
// indexes used rely on the order in which the dialog created them.
QList<QPushButton *> buttons(QWidget &dialog, const char *name)
{
    return dialog.findChildren<QPushButton *>(QString::fromLatin1(name));
}

TEST(ChoiceSetDialog, AButtonOrItsKeyAnswersAndNothingElseCloses)
{
    {
        ChoiceSetDialog dialog(sanctionChoices(4));
        dialog.show();
        EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(),
                  QStringLiteral("Sanction Faute (Joueur #4)"));
        const auto choices = buttons(dialog, "choiceButton");
        ASSERT_EQ(choices.size(), 5);
        EXPECT_EQ(choices[1]->text(), QStringLiteral("\U0001F7E8 Jaune"));
        EXPECT_EQ(choices[1]->findChild<QLabel *>()->text(), QStringLiteral("2")); // its key, in a corner
        // A plain QDialog closes on Escape, so this one has to hold the key back. The 9 lies past
        // the five choices and must be ignored as well.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_9);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_2);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 1);
        // The value is the full title of the choice, not the shorter caption on its button.
        EXPECT_EQ(dialog.value(), QStringLiteral("Carton Jaune"));
    }
    {
        ChoiceSetDialog dialog(turnoverErrorChoices(9));
        dialog.show();
        QTest::mouseClick(buttons(dialog, "choiceButton").at(5), Qt::LeftButton);
        // The sixth error answers with a marker constant instead of an error title.
        EXPECT_EQ(dialog.value(), kZoneChoice);
        // Every button stands inside the 500-pixel card.
        for (QPushButton *b : buttons(dialog, "choiceButton"))
            EXPECT_LE(b->mapTo(&dialog, QPoint(b->width(), 0)).x(), dialog.width());
    }
}

TEST(PlayerPickerDialog, TapsTypedNumbersAndPassivePlay)
{
    const QList<int> roster = {1, 9, 16};
    {
        // The goalkeeper list puts a shield above number 1, and the last argument offers passive
        // play.
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de balle ?"), roster, {1}, true);
        picker.show();
        const auto players = buttons(picker, "playerButton");
        ASSERT_EQ(players.size(), 3);
        EXPECT_EQ(players[0]->text(), QStringLiteral("\U0001F6E1\uFE0F\n1"));
        EXPECT_EQ(players[1]->text(), QStringLiteral("9"));
        QTest::keyClicks(&picker, QStringLiteral("7"));
        QTest::keyClick(&picker, Qt::Key_Return); // not on the roster
        EXPECT_TRUE(picker.isVisible());
        // A refused number stays typed, so the user can correct it.
        EXPECT_EQ(picker.findChild<QLabel *>(QStringLiteral("typedNumber"))->text(), QStringLiteral("N\u00b0 7"));
        // Clears the 7 first; without this the next digits would make 716, which is not on the
        // roster either.
        QTest::keyClick(&picker, Qt::Key_Backspace);
        QTest::keyClicks(&picker, QStringLiteral("16"));
        QTest::keyClick(&picker, Qt::Key_Return);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.chosen(), 16);
    }
    {
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de balle ?"), roster, {}, true);
        picker.show();
        QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("passivePlayButton")), Qt::LeftButton);
        // Passive play answers 0, which differs from the empty optional of a cancelled picker.
        EXPECT_EQ(picker.chosen(), 0);
    }
    {
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \U0001F7E2 But ?"), roster, {}, false);
        picker.show();
        EXPECT_EQ(picker.findChild<QPushButton *>(QStringLiteral("passivePlayButton")), nullptr);
        // Since 0 is the answer for passive play, typing it must not bring that answer in by the
        // back door when passive play isn't offered.
        QTest::keyClicks(&picker, QStringLiteral("0"));
        QTest::keyClick(&picker, Qt::Key_Return); // no passive play here
        EXPECT_TRUE(picker.isVisible());
        // A tap answers at once, whatever number was typed before it.
        QTest::mouseClick(buttons(picker, "playerButton").at(1), Qt::LeftButton);
        EXPECT_EQ(picker.chosen(), 9);
    }
    {
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \U0001F7E2 But ?"), roster, {}, false);
        picker.show();
        // Unlike the choice dialog, this picker can be left with Escape, and then gives no player
        // at all.
        QTest::keyClick(&picker, Qt::Key_Escape);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.chosen(), std::nullopt);
    }
}

TEST(PlayerPickerDialog, ShirtsAreSquaresFiveARowFromTheLeftAllShownOverTheWindow)
{
    const QSize window(1280, 800);
    // Each case crosses a roster size with the options that change the card's content. Sizes 1, 2
    // and 4 leave the first row short, 5 fills it exactly, 16 puts one shirt alone on a fourth row
    // and 25 fills five rows.
    const struct {
        int players;
        bool goalkeepers, passivePlay;
        QSize window;
        bool scrolls;
    } cases[] = {
        {1, false, false, window, false},
        {1, true, true, window, false},
        {2, false, true, window, false},
        {4, false, false, window, false},
        {4, true, true, window, false},
        {5, false, true, window, false},
        {5, true, false, window, false},
        {16, false, false, window, false},
        {16, true, true, window, false},
        {25, false, false, window, false},
        {25, true, true, window, false},
        // The smallest live window, squashed: only then do the rows scroll.
        {25, true, true, QSize(700, 400), true},
    };
    // A shirt is 54 pixels wide and high with 8 pixels between neighbours, so two shirts start 62
    // pixels apart in both directions.
    constexpr int kSide = 54, kStep = kSide + 8;
    QWidget host;
    host.show();
    for (const auto &c : cases) {
        const std::string name = std::to_string(c.players) + (c.goalkeepers ? " with goalkeepers" : "") +
                                 (c.passivePlay ? " with passive play" : "") + " in " +
                                 std::to_string(c.window.height()) + " px";
        // Resized before the picker is built, since the picker's room is judged against its parent
        // window.
        host.resize(c.window);
        QList<int> roster;
        for (int n = 1; n <= c.players; ++n)
            roster << n;
        // With a single player the list is {1, 1}, so a repeated goalkeeper is covered too.
        const QList<int> goalkeepers = c.goalkeepers ? QList<int>{1, c.players} : QList<int>{};
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \U0001F7E2 But ?"), roster, goalkeepers, c.passivePlay,
                                  &host);
        picker.show();
        // Lets the pending layout and show events run; positions read earlier might not be final.
        QApplication::processEvents();

        const QWidget *card = picker.card();
        const auto *rows = picker.findChild<QScrollArea *>(QStringLiteral("playerRows"));
        ASSERT_NE(rows, nullptr) << name;
        // The visible part of the scroll area in the card's coordinates, the same ones used for
        // the shirts below.
        const QRect shown(rows->viewport()->mapTo(card, QPoint(0, 0)), rows->viewport()->size());
        const auto shirts = buttons(picker, "playerButton");
        ASSERT_EQ(shirts.size(), c.players) << name;
        const QPoint first = shirts[0]->mapTo(card, QPoint(0, 0));
        // Short rows start at the left margin and are not centred, even with a single shirt.
        EXPECT_EQ(first.x(), card->layout()->contentsMargins().left()) << name;
        for (int i = 0; i < shirts.size(); ++i) {
            const QRect r(shirts[i]->mapTo(card, QPoint(0, 0)), shirts[i]->size());
            EXPECT_EQ(r.size(), QSize(kSide, kSide)) << name << ", shirt " << i;
            // Five to a row: shirt 7 is in column 2 of row 1, so it stands 124 pixels right of the
            // first and 62 below it.
            EXPECT_EQ(r.topLeft(), first + QPoint(i % 5 * kStep, i / 5 * kStep)) << name << ", shirt " << i;
            if (!c.scrolls) {
                EXPECT_TRUE(shown.contains(r)) << name << ", shirt " << i;
            }
        }
        EXPECT_TRUE(card->rect().contains(shown)) << name;
        // A scroll bar whose maximum is 0 has nothing to scroll, so this tells whether the rows
        // fit.
        EXPECT_EQ(rows->verticalScrollBar()->maximum() > 0, c.scrolls) << name;
        if (c.scrolls) {
            // The first row whole, and the scroll bar beside the last column, not over it.
            EXPECT_GE(shown.bottom(), first.y() + kSide - 1) << name;
            // The edge just after the fifth shirt, 4 × 62 + 54 = 302 pixels from the first one's
            // left. QRect::right() is the last pixel inside, hence the + 1 in the next check.
            const int lastColumnRight = first.x() + 4 * kStep + kSide;
            EXPECT_GE(shown.right() + 1, lastColumnRight) << name;
            EXPECT_LE(lastColumnRight, rows->verticalScrollBar()->mapTo(card, QPoint(0, 0)).x()) << name;
        }
        // The picker is a window of its own, so its geometry is in screen coordinates and the
        // host's rectangle has to be mapped there first.
        EXPECT_TRUE(QRect(host.mapToGlobal(QPoint(0, 0)), host.size()).contains(picker.geometry())) << name;
    }
}

} // namespace
