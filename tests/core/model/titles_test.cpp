// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/action_catalogue.h"
#include "core/model/match_event.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {
// Builds a shot at the middle of its area, 0.5 by 0.5. The phase is passed as a code and the title
// spells it out: the default "AP" becomes "Attaque placée" and "CA" becomes "Contre-attaque". The
// coordinates appear in none of the expected titles.
ShotLocation at(const char *zone, const char *phase = "AP")
{
    return {QString::fromUtf8(zone), 0.5, 0.5, QString::fromUtf8(phase)};
}
} // namespace

TEST(TitleGrammar, EveryFormSpellsTheExpectedTitle)
{
    // The rows show which parts depend on which. Without a location, goalTitle() drops the cage
    // zone and the goalkeeper too: nullopt, "Haut G" and 12 still give the bare "🟢 But". With a
    // location, the other two are independent: "Pivot" without a cage zone but with goalkeeper 1
    // goes straight from the phase to "GB 1". A location without coordinates, like the 7m one,
    // still gives its place and phase.
    const std::vector<std::pair<QString, const char *>> cases = {
        {goalTitle(at("Aile G", "CA"), QStringLiteral("Haut G"), 12),
         "🟢 But (Aile G) · Contre-attaque · Cage: Haut G · GB 12"},
        {goalTitle(ShotLocation{QStringLiteral("7m"), {}, {}, QStringLiteral("AP")}),
         "🟢 But (7m) · Attaque placée"},
        {goalTitle(std::nullopt, QStringLiteral("Haut G"), 12), "🟢 But"},
        {goalTitle(at("Pivot"), std::nullopt, 1), "🟢 But (Pivot) · Attaque placée · GB 1"},
        {missedShotTitle(at("Central")), "🔴 Tir Raté (Central) · Attaque placée"},
        {missedShotTitle(std::nullopt), "🔴 Tir Raté"},
        {turnoverTitleWithZone(QStringLiteral("Pivot")), "⚠️ Perte de Balle · Zone: Pivot"},
        {turnoverTitleWithError(QStringLiteral("Marcher")), "⚠️ Perte de Balle (Marcher)"},
        {passivePlayTurnoverTitle(), "⚠️ Perte de Balle (Jeu passif)"},
        {saveTitle(QStringLiteral("Tir 7m"), QStringLiteral("Bas D")),
         "🛡️ Arrêt Gardien (Tir 7m) · Cage: Bas D"},
        {saveTitle(std::nullopt, QStringLiteral("Milieu C")), "🛡️ Arrêt Gardien · Cage: Milieu C"},
        {saveTitle(), "🛡️ Arrêt Gardien"},
        {interceptionTitle(QStringLiteral("Dribble contré")), "⚡ Interception (Dribble contré)"},
        {interceptionTitle(), "⚡ Interception"},
        {foulTitle(QStringLiteral("2 min")), "⚠️ Faute (2 min)"},
        {CustomActionMeta::idForLabel(QStringLiteral("Poteau")), "🏷️ Poteau"},
    };
    // The expected title is also the failure message, since the loop has no other name for a row.
    for (const auto &[built, expected] : cases)
        EXPECT_EQ(built, QString::fromUtf8(expected)) << expected;
}

TEST(TitleGrammar, HeadsUseTheExactCodePoints)
{
    // Three UTF-16 units: the sign U+26A0, the variation selector U+FE0F and the space. A head
    // typed without the selector can look the same on screen and still not compare equal.
    EXPECT_EQ(titles::kTurnover.left(3), QString::fromUtf16(u"\u26A0\uFE0F "));
    // Two units are enough here: U+26A1 fits in one, and the space follows it directly.
    EXPECT_EQ(titles::kInterception.left(2), QString::fromUtf16(u"\u26A1 ")); // no variation selector
    EXPECT_EQ(titles::kHalfTime, QString::fromUtf8("⏸️ MI-TEMPS"));
    EXPECT_EQ(titles::kTimeOut, QString::fromUtf8("⏱️ Temps Mort"));
}

TEST(Classification, TableOfTitles)
{
    // The flags are filled by position, so a new one needs its value at the same place in each row
    // below. A value left out at the end of a row would silently read as false.
    struct Case {
        const char *title;
        bool goal, missed, turnover, save, gkSave, interception, foul, card, periodBreak, markerDisplay, timeOut;
    };
    // Flags may overlap. "Arrêt Gardien" is both a save and a goalkeeper save, while "Arrêt du
    // poteau" is just a save. A yellow card, a "2 min" and a blue card stay fouls as well as
    // cards, and "Faute (Simple)" is a foul alone.
    const Case cases[] = {
        {"🟢 But (Aile G) · Contre-attaque · Cage: Haut G · GB 12", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"🔴 Tir Raté (Central) · Attaque placée", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"⚠️ Perte de Balle (Jeu passif)", 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"🛡️ Arrêt Gardien (Tir 7m) · Cage: Bas D", 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0},
        {"🛡️ Arrêt du poteau", 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {"⚡ Interception", 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {"⚠️ Faute (Simple)", 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
        {"⚠️ Faute (Carton Jaune)", 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0},
        {"⚠️ Faute (2 min)", 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0},
        {"⚠️ Faute (Carton Bleu)", 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0},
        {"⏸️ MI-TEMPS", 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
        {"⏸️ MI-TEMPS 2", 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
        {"⏱️ Temps Mort", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"🏷️ Pause MI-TEMPS", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {"But (Aile G)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // no emoji head: not a goal
        {"🟢 but", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},     // case-sensitive
    };
    for (const Case &c : cases) {
        // The literals hold UTF-8 emoji and accents, so they are decoded explicitly before they
        // reach the classifiers.
        const QString t = QString::fromUtf8(c.title);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(isGoal(t), c.goal);
        EXPECT_EQ(isMissedShot(t), c.missed);
        EXPECT_EQ(isTurnover(t), c.turnover);
        EXPECT_EQ(isSave(t), c.save);
        EXPECT_EQ(isGoalkeeperSave(t), c.gkSave);
        EXPECT_EQ(isInterception(t), c.interception);
        EXPECT_EQ(isFoul(t), c.foul);
        EXPECT_EQ(isCardOrExclusion(t), c.card);
        EXPECT_EQ(isPeriodBreakMarker(t), c.periodBreak);
        // Wider than the check above: "🏷️ Pause MI-TEMPS" mentions the break without being its
        // marker, so the two answers differ for that row. "MI-TEMPS 2" satisfies both.
        EXPECT_EQ(mentionsPeriodBreak(t), c.markerDisplay);
        EXPECT_EQ(isTimeOut(t), c.timeOut);
    }
}

TEST(Classification, PhaseAndCustomActions)
{
    const QString goal = QString::fromUtf8("🟢 But (Aile G) · Contre-attaque");
    // hasPhase() looks for the word written in the title, not for the code, so phaseWord() must
    // translate the code first.
    EXPECT_TRUE(hasPhase(goal, phaseWord(kPhaseCounterAttack)));
    EXPECT_FALSE(hasPhase(goal, phaseWord(kPhaseSetAttack)));

    // The id is the tag emoji followed by the label, "🏷️ Tir" here, and it is the id that a title
    // is compared with.
    const CustomActionMeta tir{CustomActionMeta::idForLabel(QStringLiteral("Tir")), QStringLiteral("Tir"), 0xFF000000};
    EXPECT_TRUE(isCustomAction(QString::fromUtf8("🏷️ Tir sur poteau"), tir)); // prefix rule
    // The prefix rule runs one way: the title must start with the whole id. "🏷️ Ti" is shorter
    // than "🏷️ Tir", so it does not match.
    EXPECT_FALSE(isCustomAction(QString::fromUtf8("🏷️ Ti"), tir));
}

TEST(CageZone, CutAtTheNextSeparatorAndAbsentWithoutMarker)
{
    // The marker includes the separator before "Cage:", which is why "🟢 But Cage: Haut G" gives
    // nothing. The zone then runs to the next separator or to the end of the title, and the spaces
    // around it are trimmed: "  Milieu C  " becomes "Milieu C". A title without the marker gives
    // nullopt rather than an empty string.
    const std::vector<std::pair<const char *, std::optional<QString>>> cases = {
        {"🟢 But (Aile G) · Contre-attaque · Cage: Haut G · GB 12", QStringLiteral("Haut G")},
        {"🛡️ Arrêt Gardien (Tir 7m) · Cage: Bas D", QStringLiteral("Bas D")},
        {"🛡️ Arrêt Gardien · Cage:  Milieu C  ", QStringLiteral("Milieu C")},
        {"🟢 But (Aile G) · Attaque placée", std::nullopt},
        {"🟢 But Cage: Haut G", std::nullopt},
    };
    for (const auto &[title, expected] : cases)
        EXPECT_EQ(extractCageZone(QString::fromUtf8(title)), expected) << title;
}

TEST(ConcededByGoalie, FirstGoalkeeperMarkCountsAndNumbersAreWhole)
{
    const QString t12 = QString::fromUtf8("🟢 But (Aile G) · Attaque placée · GB 12");
    // The number after "GB" is compared whole with the goalkeeper asked for.
    EXPECT_TRUE(concededByGoalie(t12, 12));
    EXPECT_FALSE(concededByGoalie(t12, 1)); // 1 is a prefix of 12, not the same keeper
    // A goal without a "GB" mark is charged to no goalkeeper, whichever number is asked for.
    EXPECT_FALSE(concededByGoalie(QString::fromUtf8("🟢 But (Aile G) · Attaque placée"), 12));
    // goalTitle() takes a single goalkeeper, so a title with two marks has to be written by hand.
    // The first mark decides: 3 is charged and 4 is not.
    const QString twice = QString::fromUtf8("🟢 But · GB 3 · GB 4");
    EXPECT_TRUE(concededByGoalie(twice, 3));
    EXPECT_FALSE(concededByGoalie(twice, 4));
}

TEST(MatchEventCopy, FlagsWinOverValuesAndFixedFieldsStay)
{
    // The optional fields are filled in as well, so that a copy has something to lose.
    const MatchEvent e({.timestampMs = 5000,
                        .team = kTeamHome,
                        .playerNumber = 9,
                        .actionTitle = titles::kGoal,
                        .videoPositionMs = 100,
                        .shotX = 0.2,
                        .shotY = 0.3,
                        .audioNotePath = QStringLiteral("/a.m4a"),
                        .capturedAt = 42,
                        .videoSyncAnchor = true});

    // An empty set of changes keeps everything. An unset value therefore means "leave as it is"
    // and cannot mean "remove", which is why removal has flags of its own.
    const MatchEvent kept = e.copyWith({});
    EXPECT_EQ(kept, e);

    // The anchor and the audio note are both given a new value and a request to clear them. The
    // request wins: the anchor ends up false although true was passed, and "/b.m4a" is dropped.
    const MatchEvent both = e.copyWith({.videoSyncAnchor = true,
                                        .audioNotePath = QStringLiteral("/b.m4a"),
                                        .clearVideoSyncAnchor = true,
                                        .setAudioNotePathToNull = true});
    EXPECT_FALSE(both.videoSyncAnchor());
    EXPECT_FALSE(both.audioNotePath().has_value());

    // Two times change together; the checks below cover fields that were not named and must come
    // through unchanged.
    const MatchEvent moved = e.copyWith({.timestampMs = 7000, .videoPositionMs = 900});
    EXPECT_EQ(moved.timestampMs(), 7000);
    EXPECT_EQ(moved.videoPositionMs(), 900);
    EXPECT_EQ(moved.team(), kTeamHome);
    // An exact comparison of doubles is fine here, because 0.2 is carried over and not computed.
    EXPECT_EQ(moved.shotX(), 0.2);
    EXPECT_EQ(moved.capturedAt(), 42);
    EXPECT_TRUE(moved.videoSyncAnchor());
}
