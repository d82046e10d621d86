// The tagging flows' dialogs, with real clicks and keys.

#include "core/match/tagging_part.h"
#include "ui/live/tagging_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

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
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_9);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_2);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_EQ(dialog.value(), QStringLiteral("Carton Jaune"));
    }
    {
        ChoiceSetDialog dialog(turnoverErrorChoices(9));
        dialog.show();
        QTest::mouseClick(buttons(dialog, "choiceButton").at(5), Qt::LeftButton);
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
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de Balle ?"), roster, {1}, true);
        picker.show();
        EXPECT_EQ(picker.size(), QSize(350, 300));
        const auto players = buttons(picker, "playerButton");
        ASSERT_EQ(players.size(), 3);
        EXPECT_EQ(players[0]->text(), QStringLiteral("\U0001F6E1\uFE0F\n1"));
        EXPECT_EQ(players[1]->text(), QStringLiteral("9"));
        QTest::keyClicks(&picker, QStringLiteral("7"));
        QTest::keyClick(&picker, Qt::Key_Return); // not on the roster
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(picker.findChild<QLabel *>(QStringLiteral("typedNumber"))->text(), QStringLiteral("N\u00b0 7"));
        QTest::keyClick(&picker, Qt::Key_Backspace);
        QTest::keyClicks(&picker, QStringLiteral("16"));
        QTest::keyClick(&picker, Qt::Key_Return);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.chosen(), 16);
    }
    {
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de Balle ?"), roster, {}, true);
        picker.show();
        QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("passivePlayButton")), Qt::LeftButton);
        EXPECT_EQ(picker.chosen(), 0);
    }
    {
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \U0001F7E2 But ?"), roster, {}, false);
        picker.show();
        EXPECT_EQ(picker.size(), QSize(350, 250));
        EXPECT_EQ(picker.findChild<QPushButton *>(QStringLiteral("passivePlayButton")), nullptr);
        QTest::keyClicks(&picker, QStringLiteral("0"));
        QTest::keyClick(&picker, Qt::Key_Return); // no passive play here
        EXPECT_TRUE(picker.isVisible());
        QTest::mouseClick(buttons(picker, "playerButton").at(1), Qt::LeftButton);
        EXPECT_EQ(picker.chosen(), 9);
    }
    {
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \U0001F7E2 But ?"), roster, {}, false);
        picker.show();
        QTest::keyClick(&picker, Qt::Key_Escape);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.chosen(), std::nullopt);
    }
}

} // namespace
