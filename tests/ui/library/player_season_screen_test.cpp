// SPDX-License-Identifier: GPL-3.0-or-later
// "Stats de la saison" over the small library of tests/fixtures/season_library (five saved
// matches, one unreadable), through taps on its chips.

#include "core/storage/match_library.h"
#include "ui/library/player_season_screen.h"
#include "ui/stats/stats_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Reads the fixture folder afresh on each call, so the tests share no list. VELORIX_FIXTURES must
// be a string literal, because it is joined with "/season_library" at compile time. The screen
// gets nothing but these entries, so the one it reports as skipped has to be among them.
QList<LibraryEntry> fixtureLibrary()
{
    return MatchLibrary(QStringLiteral(VELORIX_FIXTURES "/season_library")).list().entries;
}

// Drives one PlayerSeasonScreen by object names and reads back what it displays. Results come as
// string lists, so a test can compare contents, count and order in a single check.
class SeasonView {
public:
    // The window must be exposed before a test clicks or reads visibility. A gtest ASSERT cannot
    // be used in a constructor, so a window that fails to show is recorded as a failure and the
    // test goes on.
    explicit SeasonView(const QList<LibraryEntry> &entries) : screen(entries, formatSavedDate)
    {
        screen.resize(1000, 900);
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }

    // findChildren also returns widgets of pages that are hidden, hence the isVisibleTo filter.
    // Callers compare whole lists, so they depend on findChildren returning the widgets in the
    // order they are laid out.
    template <typename W = QWidget> QList<W *> shown(const QString &name) const
    {
        QList<W *> out;
        for (W *w : screen.findChildren<W *>(name))
            if (w->isVisibleTo(&screen))
                out << w;
        return out;
    }
    QStringList texts(const QString &name) const
    {
        QStringList out;
        for (QLabel *l : shown<QLabel>(name))
            out << l->text();
        return out;
    }
    // "label=value" of every stat box shown.
    QStringList boxes() const
    {
        QStringList out;
        // The label is read from the box's statLabel property and the value from its nested
        // QLabel, so a box labelled "Tirs" holding "4 (75%)" gives "Tirs=4 (75%)".
        for (QWidget *box : shown(QStringLiteral("statBox")))
            out << box->property("statLabel").toString() + QLatin1Char('=') +
                       box->findChild<QLabel *>(QStringLiteral("statValue"))->text();
        return out;
    }
    // Clicks the first chip with exactly this text in a visible row of that name. It returns false
    // when the row is hidden or has no such chip, so callers wrap it in ASSERT_TRUE to avoid
    // checking a screen that did not change.
    bool tap(const QString &row, const QString &chipText)
    {
        for (ChipRow *chips : shown<ChipRow>(row))
            for (QPushButton *chip : chips->chips())
                if (chip->text() == chipText) {
                    QTest::mouseClick(chip, Qt::LeftButton);
                    // Delivers the events posted by the click before the test reads the screen.
                    // Returning right after keeps the loops from walking on through pointers
                    // collected before the screen changed.
                    QApplication::processEvents();
                    return true;
                }
        return false;
    }
    QString note() const
    {
        const QStringList notes = texts(QStringLiteral("seasonNote"));
        // With no note visible the result is an empty string, so a comparison with an expected
        // sentence fails cleanly instead of calling first() on an empty list.
        return notes.isEmpty() ? QString() : notes.first();
    }

    PlayerSeasonScreen screen;
};

} // namespace

TEST(PlayerSeasonScreen, PlayerViewSumsThePlayersMatchesOnTheirRoster)
{
    SeasonView view(fixtureLibrary());
    EXPECT_EQ(view.screen.skippedMatches(), 1);
    EXPECT_EQ(view.note(), QStringLiteral("Choisis un joueur pour voir ses statistiques cumul\u00e9es."));
    QStringList chips;
    for (QPushButton *chip : view.shown<ChipRow>(QStringLiteral("playerChips")).value(0)->chips())
        chips << chip->text();
    EXPECT_EQ(chips, QStringList({"#4", "#7", "#9"}));

    ASSERT_TRUE(view.tap(QStringLiteral("playerChips"), QStringLiteral("#7")));
    EXPECT_EQ(view.texts(QStringLiteral("summaryTitle")), QStringList{QStringLiteral("Joueur #7")});
    EXPECT_EQ(view.texts(QStringLiteral("summaryMatches")), QStringList{QStringLiteral("2 matchs")});
    // These totals are the sum of the two match lines checked below: 1 + 2 = 3 goals and 1 + 3 = 4
    // shots, and 3 / 4 gives the 75%.
    EXPECT_EQ(view.boxes(), QStringList({"Buts=3", "Tirs=4 (75%)", "Pertes=1", "Interceptions=1",
                                         QStringLiteral("Arr\u00eats=0"), "Fautes=1"}));
    // 7's goal in the match where 7 was not on the roster does not count.
    EXPECT_EQ(view.texts(QStringLiteral("lineFigures")),
              QStringList({QStringLiteral("1 buts \u00b7 1 tirs"), QStringLiteral("2 buts \u00b7 3 tirs")}));
    // Newest first, and in the same order as the figures above: "1 buts" belongs to 20 March and
    // "2 buts" to 5 March.
    EXPECT_EQ(view.texts(QStringLiteral("lineDate")),
              QStringList({QStringLiteral("20 mars 2026, 10:00"), QStringLiteral("5 mars 2026, 09:07")}));

    // 4 played once and shot once, without scoring.
    ASSERT_TRUE(view.tap(QStringLiteral("playerChips"), QStringLiteral("#4")));
    // The singular "match" is expected for a count of one, against "2 matchs" for player 7.
    EXPECT_EQ(view.texts(QStringLiteral("summaryMatches")), QStringList{QStringLiteral("1 match")});
    // 0 goals out of 1 shot must print as 0%, which is a different case from having no shot to
    // divide by.
    EXPECT_TRUE(view.boxes().contains(QStringLiteral("Tirs=1 (0%)")));
}

TEST(PlayerSeasonScreen, TeamViewCountsResultsAndFiltersByOpponent)
{
    SeasonView view(fixtureLibrary());
    ASSERT_TRUE(view.tap(QStringLiteral("viewChips"), QStringLiteral("\u00c9quipe")));
    // Collects the checked chips instead of testing the tapped one, so the check also fails if
    // "Joueur" stayed checked beside it.
    QStringList checked;
    for (QPushButton *chip : view.shown<ChipRow>(QStringLiteral("viewChips")).value(0)->chips())
        if (chip->isChecked())
            checked << chip->text();
    EXPECT_EQ(checked, QStringList{QStringLiteral("\u00c9quipe")});
    EXPECT_EQ(view.texts(QStringLiteral("summaryTitle")), QStringList{QStringLiteral("Bilan de la saison")});
    // Five matches are saved and one is skipped, which leaves 4 in the team's totals.
    EXPECT_EQ(view.texts(QStringLiteral("summaryMatches")), QStringList{QStringLiteral("4 matchs")});
    // Worked from the four scores below: 31 + 24 + 25 + 0 = 80 scored, 28 + 25 + 25 + 0 = 78
    // conceded, hence +2. One win, one defeat and two draws, since 0 - 0 counts as a draw.
    EXPECT_EQ(
        view.boxes(),
        QStringList({"Victoires=1", "Nuls=2", QStringLiteral("D\u00e9faites=1"), QStringLiteral("Buts marqu\u00e9s=80"),
                     QStringLiteral("Buts encaiss\u00e9s=78"), QStringLiteral("Diff\u00e9rence=+2")}));
    EXPECT_EQ(view.texts(QStringLiteral("lineScore")), QStringList({"31 - 28", "24 - 25", "25 - 25", "0 - 0"}));
    QStringList results;
    // The result letter is read from the badge's accessible name. The order follows the score
    // lines: 31 - 28 is V, 24 - 25 is D, and the two level scores are N.
    for (QWidget *badge : view.shown(QStringLiteral("resultBadge")))
        results << badge->accessibleName();
    EXPECT_EQ(results, QStringList({"V", "D", "N", "N"}));

    struct Case {
        QString chip, title, matches, difference;
        QStringList scores;
    };
    // RIVALS gives 56 - 53 = +3 and ADVERSAIRE 24 - 25 = -1, which add up to the +2 of the whole
    // season. "Tous" comes last so that it has a filter to remove.
    const Case cases[] = {
        {"RIVALS", QStringLiteral("Face \u00e0 RIVALS"), "2 matchs", "+3", {"31 - 28", "25 - 25"}},
        {"ADVERSAIRE", QStringLiteral("Face \u00e0 ADVERSAIRE"), "2 matchs", "-1", {"24 - 25", "0 - 0"}},
        {"Tous", "Bilan de la saison", "4 matchs", "+2", {"31 - 28", "24 - 25", "25 - 25", "0 - 0"}},
    };
    // The cases run on one view, so each tap starts from the previous filter and a leftover of it
    // would show in the scores.
    for (const Case &c : cases) {
        ASSERT_TRUE(view.tap(QStringLiteral("opponentChips"), c.chip)) << c.chip.toStdString();
        EXPECT_EQ(view.texts(QStringLiteral("summaryTitle")), QStringList{c.title});
        EXPECT_EQ(view.texts(QStringLiteral("summaryMatches")), QStringList{c.matches});
        EXPECT_TRUE(view.boxes().contains(QStringLiteral("Diff\u00e9rence=") + c.difference))
            << view.boxes().join(' ').toStdString();
        EXPECT_EQ(view.texts(QStringLiteral("lineScore")), c.scores);
    }

    // The selections stay when the view is switched back and forth.
    ASSERT_TRUE(view.tap(QStringLiteral("opponentChips"), QStringLiteral("RIVALS")));
    ASSERT_TRUE(view.tap(QStringLiteral("viewChips"), QStringLiteral("Joueur")));
    ASSERT_TRUE(view.tap(QStringLiteral("viewChips"), QStringLiteral("\u00c9quipe")));
    EXPECT_EQ(view.texts(QStringLiteral("summaryTitle")), QStringList{QStringLiteral("Face \u00e0 RIVALS")});
}

TEST(PlayerSeasonScreen, WithoutRostersOrMatchesOrSecondOpponent)
{
    // Two matches against the same opponent, neither with a roster.
    const QList<LibraryEntry> noRoster = {
        decodeLibraryEntry(R"({"opponentName":"Rivals","homeScore":30,"awayScore":30})"),
        decodeLibraryEntry(R"({"opponentName":" rivals ","homeScore":20,"awayScore":22})")};
    SeasonView view(noRoster);
    EXPECT_TRUE(view.shown(QStringLiteral("playerChips")).isEmpty());
    EXPECT_EQ(view.note(), QStringLiteral("Aucun joueur trouv\u00e9 : sauvegarde au moins un match avec un effectif "
                                          "renseign\u00e9 pour voir appara\u00eetre des statistiques ici."));
    ASSERT_TRUE(view.tap(QStringLiteral("viewChips"), QStringLiteral("\u00c9quipe")));
    EXPECT_TRUE(view.shown(QStringLiteral("opponentChips")).isEmpty());
    // Neither entry carries a date, and the lines are expected in the order in which the entries
    // were given.
    EXPECT_EQ(view.texts(QStringLiteral("lineScore")), QStringList({"30 - 30", "20 - 22"}));

    SeasonView empty({});
    // The expected note belongs to the team view, so the view is switched before reading it. This
    // also shows that the view chips work with no match at all.
    ASSERT_TRUE(empty.tap(QStringLiteral("viewChips"), QStringLiteral("\u00c9quipe")));
    EXPECT_EQ(empty.note(), QStringLiteral("Aucun match sauvegard\u00e9 pour l'instant."));
}
