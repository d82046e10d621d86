// SPDX-License-Identifier: GPL-3.0-or-later
// What the cards of "Mes matchs" show of each library entry, and in which order.

#include "core/storage/saved_matches_model.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {

LibraryEntry entry(const char *text)
{
    return decodeLibraryEntry(QByteArray(text));
}

} // namespace

TEST(SavedMatchesModel, CardsShowTheStoredMatchInListOrder)
{
    SavedMatchesModel model;
    model.setEntries({
        entry(R"({"savedMatchId":"match_2","savedAt":"2026-03-05T09:07:00.000","createdAt":"2026-01-01T10:00:00.000",
                  "homeName":" orvane ","opponentName":"La Ferri\u00e8re","homeScore":25,"awayScore":24,
                  "database":[{},{}],"label":"  Finale J5 ","lastLocalVideoPath":"/videos/m.mp4"})"),
        entry(R"({"savedMatchId":"match_1","createdAt":"2026-02-01T10:00:00.000","homeName":"  ","database":[{}]})"),
    });

    ASSERT_EQ(model.cards().size(), 2);
    EXPECT_EQ(model.cards()[0],
              (SavedMatchCard{QStringLiteral("match_2"), QStringLiteral("Finale J5"), QStringLiteral("Finale J5"),
                              QStringLiteral("ORVANE"), QStringLiteral("LA FERRI\u00c8RE"), QStringLiteral("25 - 24"),
                              QStringLiteral("5 mars 2026, 09:07"), QStringLiteral("2 actions"), true}));
    // Empty names: the mixed-case fallbacks, not the live screen's capitals; the creation
    // date stands in for a missing save date.
    EXPECT_EQ(model.cards()[1],
              (SavedMatchCard{QStringLiteral("match_1"), QString(), QStringLiteral("Mon \u00e9quipe \u2013 Adversaire"),
                              QStringLiteral("Mon \u00e9quipe"), QStringLiteral("Adversaire"), QStringLiteral("0 - 0"),
                              QStringLiteral("1 f\u00e9vr. 2026, 10:00"), QStringLiteral("1 action"), false}));
}

TEST(SavedMatchesModel, DamagedOrOddValuesStillMakeACard)
{
    struct Case {
        const char *json;
        QString score, date, actions;
    };
    const Case cases[] = {
        {R"({})", "0 - 0", "", "0 action"},
        {R"({"database":null,"savedAt":"hier"})", "0 - 0", "", "0 action"},
        {R"({"database":"x","savedAt":12,"createdAt":"2026-02-01T10:00:00"})", "0 - 0", "1 f\u00e9vr. 2026, 10:00",
         "0 action"},
        {R"({"orvaneScore":12,"opponentScore":11.9})", "12 - 11", "", "0 action"},
        {R"({"homeScore":"12","awayScore":1e300})", "0 - 0", "", "0 action"},
    };
    SavedMatchesModel model;
    for (const Case &c : cases) {
        const SavedMatchCard card = model.cardOf(entry(c.json));
        EXPECT_EQ(card.score, c.score) << c.json;
        EXPECT_EQ(card.date, c.date) << c.json;
        EXPECT_EQ(card.actions, c.actions) << c.json;
    }
}

TEST(SavedMatchesModel, OnlyAPlainIdentifierAllowsRenameAndDelete)
{
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {R"({"savedMatchId":"match_17"})", QStringLiteral("match_17")},
        {R"({})", std::nullopt},
        {R"({"savedMatchId":17})", std::nullopt},
        {R"({"savedMatchId":""})", std::nullopt},
        {R"({"savedMatchId":"../autosave_match"})", std::nullopt},
    };
    for (const auto &[json, id] : cases)
        EXPECT_EQ(SavedMatchesModel::savedMatchId(entry(json)), id) << json;
}

TEST(SavedMatchesModel, AVideoIsALocalPathOrAYoutubeLinkInYoutubeMode)
{
    const std::pair<const char *, bool> cases[] = {
        {R"({"lastLocalVideoPath":"/v.mp4"})", true},
        {R"({"lastLocalVideoPath":""})", false},
        {R"({"isYoutubeMode":true,"youtubeUrl":" https://youtu.be/x "})", true},
        {R"({"isYoutubeMode":true,"youtubeUrl":"   "})", false},
        {R"({"isYoutubeMode":false,"youtubeUrl":"https://youtu.be/x"})", false},
        {R"({"isYoutubeMode":"true","youtubeUrl":"https://youtu.be/x"})", false},
    };
    for (const auto &[json, video] : cases)
        EXPECT_EQ(SavedMatchesModel::hasVideo(entry(json)), video) << json;
}

TEST(SavedMatchesModel, TheDeleteQuestionNamesTheTitle)
{
    EXPECT_EQ(SavedMatchesModel::deleteQuestion(entry(R"({"homeName":"orvane","label":"  "})")),
              QStringLiteral("\u00ab ORVANE \u2013 Adversaire \u00bb sera d\u00e9finitivement supprim\u00e9 de tes "
                             "matchs."));
}
