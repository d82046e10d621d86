// SPDX-License-Identifier: GPL-3.0-or-later
// An event's title read once into what it is.

#include "core/model/action_catalogue.h"
#include "core/model/classified_action.h"

#include <gtest/gtest.h>

using namespace velorix;

// Checks that a title, which is plain text with optional parts joined by dots, is read into a
// kind, phase, zones, goalkeeper number and flags. A table gives each title its full expected
// result, including old, malformed and custom titles. A last check builds a title with goalTitle
// and reads it back, so that the writer and the reader of the format stay in step. A change to
// either side that the other does not follow fails here.
TEST(ClassifiedAction, TableOfTitles)
{
    // The order counts, because results refer to these entries by index. The first label is the
    // start of the second, so "Tir sur poteau" fits both and must give index 1, the longer one.
    // The third contains the time-out words, so it gets the TimeOut kind as well as its own index.
    const QList<CustomActionMeta> custom = {
        {QStringLiteral("🏷️ Tir"), QStringLiteral("Tir"), 0xFF9B59B6},
        {QStringLiteral("🏷️ Tir sur poteau"), QStringLiteral("Tir sur poteau"), 0xFF9B59B6},
        {QStringLiteral("🏷️ Temps Mort long"), QStringLiteral("Temps Mort long"), 0xFF9B59B6},
    };
    using K = ActionKind;
    using P = GamePhase;
    const struct {
        const char *title;
        K kind;
        P phase;
        const char *zone;
        // Kept for goals and saves. The missed shot row has a cage part in its title and still
        // expects none.
        std::optional<QString> cage;
        // A part that is not a number is skipped and the search goes on, so "GB x · GB 4" gives 4.
        // 99999999999 does not fit in an int and gives no goalkeeper.
        std::optional<int> goalkeeper;
        // Index into the custom list above, or -1 when no custom action heads the title.
        int customAction;
        // A save counts for the goalkeeper only with the longer title that names him. A foul is a
        // card for a yellow card or an exclusion, not for a simple foul. Breaks and time-outs stay
        // off the timeline.
        bool goalkeeperSave, card, onTimeline;
    } cases[] = {
        {"🟢 But (Aile G) · Contre-attaque · Cage: Haut G · GB 12", K::Goal, P::CounterAttack, "Aile G",
         QStringLiteral("Haut G"), 12, -1, false, false, true},
        {"🟢 But (7m) · Attaque placée", K::Goal, P::SetAttack, "7m", {}, {}, -1, false, false, true},
        {"🟢 But · GB x · GB 4", K::Goal, P::None, "", {}, 4, -1, false, false, true},
        {"🟢 But · GB 99999999999", K::Goal, P::None, "", {}, {}, -1, false, false, true},
        {"🔴 Tir Raté (Central) · Contre-attaque",
         K::MissedShot,
         P::CounterAttack,
         "Central",
         {},
         {},
         -1,
         false,
         false,
         true},
        {"🔴 Tir Raté · Cage: Haut G · GB 3", K::MissedShot, P::None, "", {}, {}, -1, false, false, true},
        {"⚠️ Perte de Balle · Zone: Pivot", K::Turnover, P::None, "Pivot", {}, {}, -1, false, false, true},
        {"⚠️ Perte de Balle (Marcher)", K::Turnover, P::None, "", {}, {}, -1, false, false, true},
        {"🛡️ Arrêt Gardien (Tir 7m) · Cage: Bas D",
         K::Save,
         P::None,
         "",
         QStringLiteral("Bas D"),
         {},
         -1,
         true,
         false,
         true},
        {"🛡️ Arrêt", K::Save, P::None, "", {}, {}, -1, false, false, true}, // an older save: not the keeper's
        {"⚡ Interception", K::Interception, P::None, "", {}, {}, -1, false, false, true},
        {"⚠️ Faute (Carton Jaune)", K::Foul, P::None, "", {}, {}, -1, false, true, true},
        {"⚠️ Faute (Exclusion 2 min)", K::Foul, P::None, "", {}, {}, -1, false, true, true},
        {"⚠️ Faute (Simple)", K::Foul, P::None, "", {}, {}, -1, false, false, true},
        {"⏸️ MI-TEMPS", K::PeriodBreak, P::None, "", {}, {}, -1, false, false, false},
        {"⏸️ MI-TEMPS 2", K::PeriodBreak, P::None, "", {}, {}, -1, false, false, false},
        {"Fin de MI-TEMPS", K::Other, P::None, "", {}, {}, -1, false, false, false},
        {"⏱️ Temps Mort", K::TimeOut, P::None, "", {}, {}, -1, false, false, false},
        // The longest custom id that heads the title, whatever the kind.
        {"🏷️ Tir sur poteau", K::Other, P::None, "", {}, {}, 1, false, false, true},
        {"🏷️ Tir", K::Other, P::None, "", {}, {}, 0, false, false, true},
        {"🏷️ Temps Mort long", K::TimeOut, P::None, "", {}, {}, 2, false, false, false},
        {"🏷️ Jamais vu", K::Other, P::None, "", {}, {}, -1, false, false, true},
        {"🟢 but", K::Other, P::None, "", {}, {}, -1, false, false, true}, // heads are case-sensitive
    };
    for (const auto &c : cases) {
        const ClassifiedAction a = classifyAction(QString::fromUtf8(c.title), custom);
        // Adds the title to any failure message below, since the loop would otherwise not show
        // which row failed.
        SCOPED_TRACE(c.title);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.phase, c.phase);
        EXPECT_EQ(a.zone, QString::fromUtf8(c.zone));
        EXPECT_EQ(a.cageZone, c.cage);
        EXPECT_EQ(a.goalkeeper, c.goalkeeper);
        EXPECT_EQ(a.customAction, c.customAction);
        EXPECT_EQ(a.goalkeeperSave, c.goalkeeperSave);
        EXPECT_EQ(a.card, c.card);
        EXPECT_EQ(a.onTimeline, c.onTimeline);
        // Derived from the kind instead of having its own column: goals and missed shots are
        // shots, saves are not.
        EXPECT_EQ(a.isShot(), c.kind == K::Goal || c.kind == K::MissedShot);
    }
    // Every title the builders make reads back as what was built.
    const ClassifiedAction built = classifyAction(
        goalTitle(ShotLocation{QStringLiteral("Pivot"), 0.5, 0.5, kPhaseSetAttack}, QStringLiteral("Milieu C"), 1));
    // The title was built from a location, a cage zone and goalkeeper 1. Each must come back from
    // the text alone, as the classifier sees nothing else.
    EXPECT_EQ(built.kind, K::Goal);
    EXPECT_EQ(built.zone, QStringLiteral("Pivot"));
    EXPECT_EQ(built.phase, P::SetAttack);
    EXPECT_EQ(built.cageZone, QStringLiteral("Milieu C"));
    EXPECT_EQ(built.goalkeeper, 1);
}
