// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/event_list_model.h"
#include "core/model/action_catalogue.h"
#include "support/match_rig.h"

#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;

TEST(DisplayOperations, MetaFindsEachCatalogueEntryByItsExactTitle)
{
    Rig rig;
    for (const ActionMeta &m : actionCatalogue())
        EXPECT_EQ(rig.state->display().meta(m.title).label, m.label);
    EXPECT_EQ(rig.state->display().meta(titles::kSave).icon, QStringLiteral("shield"));
}

TEST(EventListModel, NewestFirstWithTheRowTexts)
{
    Rig rig;
    rig.s().homeNameField = QStringLiteral("orvane");
    rig.s().periodsCount = 3;
    auto &events = rig.s().events;
    for (int i = 0; i < 12; ++i)
        events.append(MatchEvent(
            {.timestampMs = i * 1000, .team = kTeamAway, .playerNumber = i + 1, .actionTitle = interceptionTitle()}));
    events.append(
        MatchEvent({.timestampMs = 754'000, .team = kTeamHome, .playerNumber = 0, .actionTitle = titles::kTimeOut}));
    events.append(MatchEvent(
        {.timestampMs = 1'200'000, .team = kTeamArbitrage, .playerNumber = 0, .actionTitle = titles::kHalfTime}));
    EventListModel model(rig.state.get());
    ASSERT_EQ(model.rowCount(), 14);

    const auto row = [&](int r, int role) { return model.data(model.index(r), role); };
    EXPECT_EQ(row(0, EventListModel::TeamLineRole).toString(), QString::fromUtf8("ARBITRAGE · Banc / Équipe"));
    EXPECT_EQ(row(0, EventListModel::DetailLineRole).toString(), QString::fromUtf8("20:00 · Fin tiers-temps 1"));
    EXPECT_EQ(row(0, EventListModel::IconRole).toString(), QStringLiteral("pause_circle"));
    EXPECT_EQ(row(1, EventListModel::TeamLineRole).toString(), QString::fromUtf8("ORVANE · Banc / Équipe"));
    EXPECT_EQ(row(1, EventListModel::DetailLineRole).toString(), QString::fromUtf8("12:34 · Temps mort"));
    EXPECT_EQ(row(2, EventListModel::TeamLineRole).toString(), QString::fromUtf8("ADVERSAIRE · #12"));
    EXPECT_EQ(row(13, EventListModel::TeamLineRole).toString(), QString::fromUtf8("ADVERSAIRE · #1"));
    EXPECT_EQ(row(13, EventListModel::ColorRole).toUInt(), 0xFF9B59B6u);
    EXPECT_EQ(row(13, EventListModel::EventIndexRole).toInt(), 0);

    events.removeLast();
    model.refresh();
    EXPECT_EQ(model.rowCount(), 13);
}
