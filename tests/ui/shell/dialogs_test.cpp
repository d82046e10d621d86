// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/about_dialog.h"
#include "ui/shell/tutorial_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace velorix {
namespace {

// The visible button reading `text`, as a user would look for it.
QPushButton *visibleButton(QWidget &dialog, const QString &text)
{
    // Hidden buttons are passed over, so a null result means that the user is not offered the
    // button, whether or not the widget exists.
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->isVisible() && b->text() == text)
            return b;
    }
    return nullptr;
}

// Compares the whole text of the visible labels, not a part of it: "1 / 13" does not match a label
// reading "11 / 13".
bool showsLabel(QWidget &dialog, const QString &text)
{
    for (QLabel *l : dialog.findChildren<QLabel *>()) {
        if (l->isVisible() && l->text() == text)
            return true;
    }
    return false;
}

// A missing button is recorded as a failure, but the ASSERT leaves this helper alone: the calling
// test goes on to its next line.
void click(QWidget &dialog, const QString &text)
{
    QPushButton *b = visibleButton(dialog, text);
    ASSERT_NE(b, nullptr) << text.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.show();
        // Sizes and visibility mean something only once the window is on screen. A failure here
        // keeps the test's body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    TutorialDialog dialog;
};

TEST_F(TutorialTest, FirstStepHasNoWayBack)
{
    EXPECT_TRUE(showsLabel(dialog, "1 / 13"));
    EXPECT_TRUE(showsLabel(dialog, "Bienvenue dans Velorix"));
    EXPECT_EQ(visibleButton(dialog, "Précédent"), nullptr);
    EXPECT_NE(visibleButton(dialog, "Suivant"), nullptr);
    EXPECT_NE(visibleButton(dialog, "Passer"), nullptr);
}

// Compares every later step with the first, so that a user can click through without moving the
// mouse.
TEST_F(TutorialTest, KeepsItsSizeAndItsButtonsInPlaceFromStepToStep)
{
    const QRect card = dialog.geometry();
    // The pointer is kept for the whole walk because on the last step no visible button reads
    // "Suivant" and a new search would find nothing.
    QPushButton *next = visibleButton(dialog, "Suivant");
    ASSERT_NE(next, nullptr);
    const QRect nextPlace = next->geometry();
    // Starts at 1 because the first step is already showing: thirteen steps take twelve clicks.
    for (int step = 1; step < TutorialDialog::kStepCount; ++step) {
        QTest::mouseClick(next, Qt::LeftButton);
        // Lets the layout work left pending by the click run before positions are compared.
        QApplication::processEvents();
        EXPECT_EQ(dialog.geometry(), card) << "step " << step + 1;
        EXPECT_EQ(next->geometry(), nextPlace) << "step " << step + 1;
        QPushButton *previous = visibleButton(dialog, "Précédent");
        ASSERT_NE(previous, nullptr);
        EXPECT_LE(previous->geometry().right(), nextPlace.left());
    }
    // Every step's text is whole at that size.
    for (QLabel *l : dialog.findChildren<QLabel *>()) {
        // Only a wrapping label has a height that depends on its width; one lower than
        // `heightForWidth` would have its last lines cut.
        if (l->wordWrap()) {
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
        }
    }
}

TEST_F(TutorialTest, WalksToTheLastStepAndBack)
{
    // From step 1, four clicks lead to step 5; going back and forward once must land on the same
    // title and number.
    for (int i = 0; i < 4; ++i)
        click(dialog, "Suivant");
    EXPECT_TRUE(showsLabel(dialog, "5 / 13"));
    EXPECT_TRUE(showsLabel(dialog, "Mi-temps / tiers-temps"));
    click(dialog, "Précédent");
    click(dialog, "Suivant");
    EXPECT_TRUE(showsLabel(dialog, "5 / 13"));
    EXPECT_TRUE(showsLabel(dialog, "Mi-temps / tiers-temps"));

    // 5 + 8 = 13, the last step, where "Terminer" is offered and "Suivant" no longer is.
    for (int i = 0; i < 8; ++i)
        click(dialog, "Suivant");
    EXPECT_TRUE(showsLabel(dialog, "13 / 13"));
    EXPECT_TRUE(showsLabel(dialog, "Export"));
    EXPECT_EQ(visibleButton(dialog, "Suivant"), nullptr);
    EXPECT_NE(visibleButton(dialog, "Précédent"), nullptr);

    // The spy must be in place before the click, as it counts only the signals emitted after it is
    // made.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    click(dialog, "Terminer");
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TutorialTest, PasserAndEscapeCloseAtOnce)
{
    click(dialog, "Suivant");
    click(dialog, "Passer");
    EXPECT_FALSE(dialog.isVisible());

    // A second dialog, since the first is closed. It opens on step 1 although the first was left
    // on step 2: the step is not carried over.
    TutorialDialog again;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_TRUE(showsLabel(again, "1 / 13"));
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
}

// Step 2 names the video sources the setup screen offers on this machine, and no other.
TEST(TutorialSetupStep, NamesOnlyTheSourcesOffered)
{
    struct Case {
        bool camera;
        const char *sources;
    };
    // The camera flag is given to the dialog rather than found out, so both cases run on any
    // machine.
    for (const Case &c : {Case{false, "(Fichier ou Live)"}, Case{true, "(Fichier, Live ou Caméra)"}}) {
        TutorialDialog dialog(nullptr, c.camera);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // One click from the welcome step leads to step 2, the one that lists the sources.
        click(dialog, "Suivant");
        ASSERT_TRUE(showsLabel(dialog, "Configurer le match"));
        const QLabel *text = dialog.findChild<QLabel *>(QStringLiteral("tutorialText"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->text().contains(QString::fromUtf8(c.sources))) << text->text().toStdString();
        EXPECT_FALSE(text->text().contains(QStringLiteral("YouTube")));
        // Checked in both directions: the word must be there with a camera and absent without one.
        EXPECT_EQ(text->text().contains(QStringLiteral("Caméra")), c.camera);
    }
    // With both flags set, the four names are joined by commas and the last by "ou".
    EXPECT_EQ(tutorialVideoSources(true, true), QStringLiteral("Fichier, Live, YouTube ou Caméra"));
}

TEST(InformationDialogs, CloseOnATapBesideTheCard)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    TutorialDialog tutorial(&window);
    AboutDialog about(&window);
    // The casts give the list a single element type, the base class, through which both dialogs
    // get the same treatment.
    for (ThemedDialog *dialog : {static_cast<ThemedDialog *>(&tutorial), static_cast<ThemedDialog *>(&about)}) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QTest::qWait(ThemedDialog::kDoubleTapMs); // a tap of its own, not the end of the one that opened it
        // (4, 4) is the backdrop's top left corner, well away from the card.
        QTest::mouseClick(dialog->backdrop(), Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_FALSE(dialog->isVisible()) << dialog->windowTitle().toStdString();
    }
}

TEST(AboutDialog, ShowsVersionAndClosesOnFermer)
{
    AboutDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(showsLabel(dialog, "Statistiques et analyse vidéo de matchs de handball."));
    EXPECT_TRUE(showsLabel(dialog, aboutVersionText()));
    EXPECT_TRUE(showsLabel(dialog, aboutLicenceText()));
    EXPECT_TRUE(aboutLicenceText().contains(QStringLiteral("version 3 ou")));
    // Anchored at both ends, so nothing may surround the version: "Version 1.2.3 (45)" passes,
    // "Version 1.2 (45)" does not.
    EXPECT_TRUE(aboutVersionText().contains(QRegularExpression("^Version \\d+\\.\\d+\\.\\d+ \\(\\d+\\)$")))
        << aboutVersionText().toStdString();
    click(dialog, "Fermer");
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace velorix
