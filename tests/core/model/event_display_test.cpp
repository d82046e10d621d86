// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/event_display.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {
// Checks how an event is shown: its label, colour and icon from the title, and the names of teams
// and players. This helper builds an event from a title, with a fixed player and time, because the
// display functions under test are compared on the title alone. The custom actions below are
// passed to each lookup, so their order is part of what is tested.
MatchEvent ev(const char *title, const QString &team = kTeamHome)
{
    return MatchEvent({.timestampMs = 0, .team = team, .playerNumber = 7, .actionTitle = QString::fromUtf8(title)});
}
// The shorter label stands first on purpose. Its id also starts the title of the second, and the
// display takes the first match, so "Tir sur poteau" shows as "Tir" in the first colour. This
// differs from classifyAction, which takes the longest match.
const QList<CustomActionMeta> kCustom = {
    {CustomActionMeta::idForLabel(QStringLiteral("Tir")), QStringLiteral("Tir"), 0xFF112233},
    {CustomActionMeta::idForLabel(QStringLiteral("Tir sur poteau")), QStringLiteral("Tir sur poteau"), 0xFF445566},
};
} // namespace

TEST(EventDisplay, LabelColourAndIconTable)
{
    struct Case {
        const char *title;
        // How many periods the match has. It changes the label of a break: the same marker reads
        // "Mi-temps" with 2 and "Fin tiers-temps 1" with 3. With 2, even the numbered marker reads
        // "Mi-temps".
        int periods;
        const char *label;
        // Alpha comes first, so the leading FF makes each colour opaque.
        quint32 color;
        const char *icon;
    };
    const Case cases[] = {
        {"🟢 But (Aile G) · Attaque placée", 2, "But (Aile G) · Attaque placée", 0xFF27AE60, "sports_handball"},
        {"🔴 Tir Raté", 2, "Tir raté", 0xFFE74C3C, "gps_off"},
        {"⚠️ Perte de Balle · Zone: Pivot", 2, "Perte de balle · Zone: Pivot", 0xFFE67E22, "swap_horiz"},
        {"🛡️ Arrêt Gardien (Tir 7m)", 2, "Arrêt gardien (Tir 7m)", 0xFF3498DB, "shield"},
        {"⚡ Interception", 2, "Interception", 0xFF9B59B6, "flash_on"},
        {"⚠️ Faute (2 min)", 2, "Faute (2 min)", 0xFF607D8B, "report_problem"},
        {"⏸️ MI-TEMPS", 2, "Mi-temps", 0xFF9DB2CE, "pause_circle"},
        {"⏸️ MI-TEMPS", 3, "Fin tiers-temps 1", 0xFF9DB2CE, "pause_circle"},
        {"⏸️ MI-TEMPS 2", 3, "Fin tiers-temps 2", 0xFF9DB2CE, "pause_circle"},
        {"⏸️ MI-TEMPS 2", 2, "Mi-temps", 0xFF9DB2CE, "pause_circle"},
        {"⏱️ Temps Mort", 2, "Temps mort", 0xFF9DB2CE, "timer"},
        // The first custom action whose id starts the title wins.
        {"🏷️ Tir sur poteau", 2, "Tir", 0xFF112233, "label"},
        // Marker tests are "contains" tests, even inside a custom action.
        {"🏷️ Temps Mort coach", 2, "Temps mort", 0xFF9DB2CE, "timer"},
        // Unknown titles show as they are.
        {"🏷️ Supprimée", 2, "🏷️ Supprimée", 0xFF2E7DD7, "circle"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const MatchEvent e = ev(c.title);
        // Only the label takes the number of periods; the colour and icon of a break are the same
        // in both formats.
        EXPECT_EQ(eventLabel(e, c.periods, kCustom), QString::fromUtf8(c.label));
        EXPECT_EQ(eventColor(e, kCustom), c.color);
        EXPECT_EQ(eventIcon(e, kCustom), QString::fromUtf8(c.icon));
    }
}

TEST(EventDisplay, TeamNames)
{
    // The name is trimmed and put in capitals, but spaces inside it stay.
    EXPECT_EQ(homeTeamName(QStringLiteral("  Orvane hb ")), QStringLiteral("ORVANE HB"));
    // A name of spaces alone is empty once trimmed, so it gets the default name, as an empty one
    // does for the away team.
    EXPECT_EQ(homeTeamName(QStringLiteral("   ")), QString::fromUtf8("MON ÉQUIPE"));
    EXPECT_EQ(awayTeamName(QString()), QStringLiteral("ADVERSAIRE"));
    // The accented first letter must change too, which a conversion limited to ASCII would miss.
    EXPECT_EQ(awayTeamName(QString::fromUtf8("élan")), QString::fromUtf8("ÉLAN"));

    const QString home = QStringLiteral("orvane"), away = QStringLiteral("rivals");
    EXPECT_EQ(displayTeam(kTeamHome, home, away), QStringLiteral("ORVANE"));
    // The legacy code must lead to the same name as the current one, so events that carry it still
    // show under the home team.
    EXPECT_EQ(displayTeam(kLegacyHomeCode, home, away), QStringLiteral("ORVANE"));
    EXPECT_EQ(displayTeam(kTeamAway, home, away), QStringLiteral("RIVALS"));
    // Events of the referees have a fixed name that depends on neither team.
    EXPECT_EQ(displayTeam(kTeamArbitrage, home, away), QStringLiteral("ARBITRAGE"));

    // Number 0 stands for the bench or the whole team, so it must not appear as "#0".
    EXPECT_EQ(playerText(0), QString::fromUtf8("Banc / Équipe"));
    EXPECT_EQ(playerText(12), QStringLiteral("#12"));
}
