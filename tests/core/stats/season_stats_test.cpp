// SPDX-License-Identifier: GPL-3.0-or-later
// Season statistics over the library in tests/fixtures/season_library: five saved matches, one
// of which cannot be read (its roster holds text), one saved without roster, opponent name or
// score, one against a blank opponent name, one with its scores under the older keys.

#include "core/stats/season_stats.h"
#include "core/storage/match_library.h"
#include "support/file_helpers.h"

#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
// function that returns one. A listing error therefore fails the calling test but still lets it
// run on whatever entries came back.
QList<LibraryEntry> fixtureLibrary()
{
    const MatchLibrary::Listing listing = MatchLibrary(QStringLiteral(VELORIX_FIXTURES "/season_library")).list();
    EXPECT_FALSE(listing.error.has_value());
    return listing.entries;
}

TEST(SeasonStats, CountsEveryReadableMatchOfTheLibrary)
{
    const SeasonStats season = computeSeasonStats(fixtureLibrary());
    EXPECT_EQ(season.skipped, 1);

    // number, matches, goals, missed, turnovers, interceptions, saves, fouls
    const QList<PlayerSeasonTotals> players = {
        {4, 1, 0, 1, 0, 0, 0, 0}, // 4.7 on the roster counts as 4; 7's goal there is not counted
        {7, 2, 3, 1, 1, 1, 0, 1}, // the away 7 and the home 11 off the roster are not counted
        {9, 2, 0, 1, 0, 0, 3, 0}, // "🛡️ Arrêt" alone counts as a save too
    };
    EXPECT_EQ(season.players, players);

    // newest first: 20 March (31-28), 12 March (24-25), 5 March (25-25), 1 February (no score)
    const QList<TeamMatchLine> lines = {
        {QStringLiteral("RIVALS"), QStringLiteral("20 mars 2026, 10:00"), 31, 28},
        {QStringLiteral("ADVERSAIRE"), QStringLiteral("12 mars 2026, 09:00"), 24, 25},
        {QStringLiteral("RIVALS"), QStringLiteral("5 mars 2026, 09:07"), 25, 25},
        {QStringLiteral("ADVERSAIRE"), QStringLiteral("1 févr. 2026, 10:00"), 0, 0},
    };
    EXPECT_EQ(season.teamLines, lines);
    QStringList results;
    for (const TeamMatchLine &l : lines)
        results << l.result();
    EXPECT_EQ(results, QStringList({"V", "D", "N", "N"}));

    // Matches, wins, draws, losses, goals scored, goals conceded. The match without score enters
    // as 0-0 and so counts as a draw: 31+24+25+0 = 80 against 28+25+25+0 = 78.
    EXPECT_EQ(season.team, (TeamSeasonTotals{4, 1, 2, 1, 80, 78}));
    // Each name comes once, in alphabetical order, though both occur twice in the lines above.
    EXPECT_EQ(season.opponents, QStringList({"ADVERSAIRE", "RIVALS"}));
}

// The screen asks player by player; the command line counts every player in one walk. Both
// must give the same figures.
TEST(SeasonStats, PlayerLinesAgreeWithTheSeasonTotals)
{
    const QList<SeasonMatch> matches = seasonMatches(fixtureLibrary());
    const SeasonStats season = computeSeasonStats(fixtureLibrary());
    QList<PlayerSeasonTotals> perPlayer;
    // The lists are compared element by element, so seasonPlayers() must give the numbers in the
    // same order as season.players.
    for (int n : seasonPlayers(matches))
        perPlayer << playerSeasonTotals(n, playerSeasonLines(matches, n));
    EXPECT_EQ(perPlayer, season.players);

    const QList<SeasonMatchLine> seven = playerSeasonLines(matches, 7);
    ASSERT_EQ(seven.size(), 2);
    // Goals, missed, turnovers, interceptions, saves and fouls follow the date; those left out are
    // zero. The two lines add up to 7's season row: 1+2 goals, 0+1 misses and so on.
    EXPECT_EQ(seven[0], (SeasonMatchLine{QStringLiteral("RIVALS"), QStringLiteral("20 mars 2026, 10:00"), 1}));
    EXPECT_EQ(seven[1],
              (SeasonMatchLine{QStringLiteral("RIVALS"), QStringLiteral("5 mars 2026, 09:07"), 2, 1, 1, 1, 0, 1}));
    // 3 goals and 1 miss make 4 shots, 3/4 = 75%. One miss alone still shows its 0%, but with no
    // shot there is no percentage to give.
    EXPECT_EQ(playerSeasonTotals(7, seven).shotsText(), QStringLiteral("4 (75%)"));
    EXPECT_EQ(playerSeasonTotals(4, playerSeasonLines(matches, 4)).shotsText(), QStringLiteral("1 (0%)"));
    EXPECT_EQ(PlayerSeasonTotals{}.shotsText(), QStringLiteral("0"));
    EXPECT_TRUE(playerSeasonLines(matches, 11).isEmpty());
    EXPECT_EQ(matchCountText(1), QStringLiteral("1 match"));
    EXPECT_EQ(matchCountText(2), QStringLiteral("2 matchs"));
}

TEST(SeasonStats, OpponentFilterAndDifference)
{
    const QList<TeamMatchLine> lines = computeSeasonStats(fixtureLibrary()).teamLines;
    EXPECT_EQ(linesAgainst(lines, std::nullopt), lines);
    const TeamSeasonTotals rivals = teamSeasonTotals(linesAgainst(lines, QStringLiteral("RIVALS")));
    // 20 March and 5 March: 31+25 = 56 against 28+25 = 53, hence +3. The sign is written out for a
    // lead, and zero carries none.
    EXPECT_EQ(rivals, (TeamSeasonTotals{2, 1, 1, 0, 56, 53}));
    EXPECT_EQ(differenceText(rivals.difference()), QStringLiteral("+3"));
    const TeamSeasonTotals unnamed = teamSeasonTotals(linesAgainst(lines, QStringLiteral("ADVERSAIRE")));
    EXPECT_EQ(unnamed, (TeamSeasonTotals{2, 0, 1, 1, 24, 25}));
    EXPECT_EQ(differenceText(unnamed.difference()), QStringLiteral("-1"));
    EXPECT_EQ(differenceText(0), QStringLiteral("0"));
    EXPECT_EQ(teamSeasonTotals(linesAgainst(lines, QStringLiteral("NOBODY"))), TeamSeasonTotals{});
}

TEST(SeasonStats, ReadsWhatAnEntryHoldsAndRefusesWhatItCannotCount)
{
    // Fractions are cut towards zero, not rounded: 9.9 gives 9, -2.5 gives -2, 25.9 gives 25. A
    // null score counts as 0, and the missing name and events fall back to the default label and
    // an empty list.
    const Json roster = {{"homeRoster", {7, 9.9, -2.5}}, {"homeScore", 25.9}, {"awayScore", nullptr}};
    const SeasonMatch m = seasonMatchOf(asLibraryEntry(roster));
    EXPECT_EQ(m.homeRoster, QList<int>({7, 9, -2}));
    EXPECT_EQ(m.homeScore, 25);
    EXPECT_EQ(m.awayScore, 0);
    EXPECT_EQ(m.opponent, QStringLiteral("ADVERSAIRE"));
    EXPECT_TRUE(m.events.isEmpty());

    const struct {
        Json name;
        QString label;
    } labels[] = {
        {Json(" "), QStringLiteral("ADVERSAIRE")},
        {Json("Rivals"), QStringLiteral("RIVALS")},
        {Json(" la Ferrière "), QStringLiteral("LA FERRIÈRE")},
    };
    // Names are trimmed and upper-cased, accents included; one that is blank after trimming gets
    // the same label as a missing one.
    for (const auto &l : labels)
        EXPECT_EQ(seasonMatchOf(asLibraryEntry({{"opponentName", l.name}})).opponent, l.label) << l.name.dump();

    // Each entry has a single field, and it cannot be read: text where a number belongs, a number
    // where a list belongs, or 1e12, which no 32-bit int can hold. That one field is enough to
    // refuse the whole match.
    const Json unreadable[] = {
        {{"homeRoster", {"7"}}},
        {{"homeRoster", 7}},
        {{"homeRoster", {1e12}}},
        {{"homeScore", "25"}},
        {{"awayScore", 1e12}},
        {{"database", {{{"team", "HOME"}, {"playerNumber", 7}, {"actionTitle", "🟢 But"}}}}},
        {{"database", "x"}},
        {{"opponentName", 3}},
    };
    QList<LibraryEntry> entries;
    for (const Json &j : unreadable)
        entries << asLibraryEntry(j);
    int skipped = 0;
    EXPECT_TRUE(seasonMatches(entries, &skipped).isEmpty());
    EXPECT_EQ(skipped, int(entries.size()));
}

TEST(SeasonStats, WithoutRostersThereIsNoPlayerButTheMatchesStillCount)
{
    const QList<LibraryEntry> entries = {
        asLibraryEntry({{"homeScore", 30}, {"awayScore", 30}, {"database", Json::array()}}),
        asLibraryEntry({{"homeScore", 28}, {"awayScore", 31}})};
    const SeasonStats season = computeSeasonStats(entries);
    EXPECT_TRUE(season.players.isEmpty());
    // 30-30 is a draw and 28-31 a loss. The first match has an empty event list and the second
    // none, which makes no difference to the team's figures.
    EXPECT_EQ(season.team, (TeamSeasonTotals{2, 0, 1, 1, 58, 61}));
    EXPECT_EQ(season.opponents, QStringList{QStringLiteral("ADVERSAIRE")});
}

TEST(SeasonStats, SavedDatesReadInFrench)
{
    // Seconds and fractions are dropped, not rounded. Text that is not a date, or has a month 13,
    // gives an empty string, as does an empty input.
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        {QStringLiteral("2026-03-05T09:07:00"), QStringLiteral("5 mars 2026, 09:07")},
        {QStringLiteral("2026-12-14T15:04:05.123456"), QStringLiteral("14 déc. 2026, 15:04")},
        {QStringLiteral("2026-08-01T00:00:00.000"), QStringLiteral("1 août 2026, 00:00")},
        {QString(), QString()},
        {QStringLiteral("hier soir"), QString()},
        {QStringLiteral("2026-13-01T00:00:00"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatSavedDate(c.stored), c.shown) << c.stored.toStdString();
}

} // namespace
} // namespace velorix::testing
