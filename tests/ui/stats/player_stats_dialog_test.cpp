// SPDX-License-Identifier: GPL-3.0-or-later
// The "Bilan" dialog shows what the team's figures say, and leads to the charts.

#include "support/test_events.h"
#include "ui/stats/player_stats_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Computes team figures from a few events, opens the dialog over a shown window, and checks what
// its labels and buttons offer. A click on a button ends the dialog, and the test then reads the
// outcome from the result code and, for a player's button, from the player number and the events
// kept by the dialog. Since a click ends it, each case builds a new dialog from the same figures.
QStringList shownTexts(QWidget &dialog)
{
    QStringList out;
    // The search goes through all levels and includes hidden labels, so a text absent from the
    // list is on no label at all.
    for (const QLabel *l : dialog.findChildren<QLabel *>())
        out << l->text();
    return out;
}

TEST(PlayerStatsDialog, ShowsTheSectionsTheTeamHasAndTheTotalsInAmber)
{
    // Declared before the dialog that takes it as parent, so the dialog is destroyed first and the
    // parent never tries to delete an object on the stack.
    QWidget window;
    window.resize(1280, 800);
    window.show();
    TeamStatsInputs in;
    in.name = QStringLiteral("ORVANE");
    // One goal and no half-time event: this gives the 100% and the note that everything counts in
    // the first half.
    in.events = {testEvent(kTeamHome, 9, QStringLiteral("🟢 But (Central) · Attaque placée"))};
    for (int n = 1; n <= 30; ++n)
        in.roster << n; // more cards than the window holds: the content scrolls
    PlayerStatsDialog dialog(computeTeamStats(in), &window);
    dialog.show();

    const QStringList texts = shownTexts(dialog);
    EXPECT_TRUE(texts.contains(QStringLiteral("Bilan - ORVANE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("(Mi-temps pas encore déclarée : tout est compté en MT1)")));
    EXPECT_FALSE(texts.contains(QStringLiteral("GARDIENS"))) << "no goalkeeper, no section";
    EXPECT_EQ(dialog.findChildren<QFrame *>(QStringLiteral("playerCard")).size(), 30);
    // Thirty cards must not stretch the dialog's card beyond its window.
    EXPECT_LE(dialog.card()->height(), window.height());

    const QList<QLabel *> totals = dialog.findChildren<QLabel *>(QStringLiteral("totalCell"));
    // Fatal on a wrong count, because the checks below index into the list.
    ASSERT_EQ(totals.size(), 8); // header, buts, tirs, efficacité and four counts
    EXPECT_EQ(totals[0]->text(), QStringLiteral("Total"));
    // The header shares the object name of the totals but must stay without amber. Case is ignored
    // because a hex colour may be written either way.
    EXPECT_FALSE(totals[0]->styleSheet().contains(QStringLiteral("#ffc107"), Qt::CaseInsensitive));
    EXPECT_EQ(totals[3]->text(), QStringLiteral("100%"));
    EXPECT_TRUE(totals[3]->styleSheet().contains(QStringLiteral("#ffc107"), Qt::CaseInsensitive));

    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("visualStatsButton")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), PlayerStatsDialog::kVisualStats);
}

TEST(PlayerStatsDialog, PlayerCardsOfferTheirPlaylistAndExportOnlyWhenAsked)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    TeamStatsInputs in;
    in.name = QStringLiteral("ORVANE");
    in.roster = {4, 9};
    in.events = {testEvent(kTeamHome, 9, QStringLiteral("\U0001F7E2 But (Central)")),
                 testEvent(kTeamHome, 4, QStringLiteral("\U0001F7E2 But (Central)"))};
    const TeamStats stats = computeTeamStats(in);
    struct Case {
        bool playlists;
        bool exports;
    };
    // Neither button, the playlist alone, then both.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.playlists << c.exports);
        PlayerStatsDialog dialog(stats, &window, c.playlists, c.exports);
        dialog.show();
        const QList<QToolButton *> buttons = dialog.findChildren<QToolButton *>(QStringLiteral("playerPlaylistButton"));
        const QList<QToolButton *> reels = dialog.findChildren<QToolButton *>(QStringLiteral("playerExportButton"));
        if (!c.playlists) {
            EXPECT_TRUE(buttons.isEmpty());
            EXPECT_TRUE(reels.isEmpty());
            continue;
        }
        ASSERT_EQ(buttons.size(), 2);
        // The cards follow the roster {4, 9}, so index 1 is player 9.
        EXPECT_EQ(buttons[1]->toolTip(), QStringLiteral("Playlist vid\u00e9o du joueur 9"));
        if (!c.exports) {
            EXPECT_TRUE(reels.isEmpty());
            QTest::mouseClick(buttons[1], Qt::LeftButton);
            EXPECT_EQ(dialog.result(), PlayerStatsDialog::kPlayerPlaylist);
            EXPECT_EQ(dialog.playlistPlayer(), 9);
            // The click has already ended this dialog, so there is nothing further to try on it.
            continue;
        }
        // Beside the playlist of the same card: the same player's actions.
        ASSERT_EQ(reels.size(), 2);
        // A shared parent shows that both buttons belong to the same player's card.
        EXPECT_EQ(reels[1]->parentWidget(), buttons[1]->parentWidget());
        QTest::mouseClick(reels[1], Qt::LeftButton);
        EXPECT_EQ(dialog.result(), PlayerStatsDialog::kPlayerExport);
        EXPECT_EQ(dialog.playlistPlayer(), 9);
        // Both players scored once, so a single event by #9 proves that the list was filtered by
        // player.
        ASSERT_EQ(dialog.playlistEvents().size(), 1);
        EXPECT_EQ(dialog.playlistEvents()[0].playerNumber(), 9);
    }
}

} // namespace
