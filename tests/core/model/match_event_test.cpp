// SPDX-License-Identifier: GPL-3.0-or-later
// Two events are equal only when every field is: the autosave reuses the text it wrote for an
// event that compares equal, so a field left out would leave a stale autosave behind.

#include "core/model/match_event.h"

#include <functional>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

TEST(MatchEvent, DiffersWhenAnyOneFieldDiffers)
{
    const MatchEvent::Fields base{.timestampMs = 1000,
                                  .team = QStringLiteral("home"),
                                  .playerNumber = 9,
                                  .actionTitle = QStringLiteral("But"),
                                  .videoPositionMs = 5000,
                                  .shotX = 0.25,
                                  .shotY = 0.5,
                                  .audioNotePath = QStringLiteral("note_1.m4a"),
                                  .capturedAt = 1767225600000,
                                  .videoSyncAnchor = false};
    const std::pair<const char *, std::function<void(MatchEvent::Fields &)>> changes[] = {
        {"timestampMs", [](auto &f) { f.timestampMs += 1; }},
        {"team", [](auto &f) { f.team = QStringLiteral("away"); }},
        {"playerNumber", [](auto &f) { f.playerNumber = 10; }},
        {"actionTitle", [](auto &f) { f.actionTitle = QStringLiteral("Tir"); }},
        {"videoPositionMs", [](auto &f) { f.videoPositionMs.reset(); }},
        {"shotX", [](auto &f) { f.shotX = 0.26; }},
        {"shotY", [](auto &f) { f.shotY.reset(); }},
        {"audioNotePath", [](auto &f) { f.audioNotePath = QStringLiteral("note_2.m4a"); }},
        {"capturedAt", [](auto &f) { f.capturedAt.reset(); }},
        {"videoSyncAnchor", [](auto &f) { f.videoSyncAnchor = true; }},
    };
    EXPECT_EQ(MatchEvent(base), MatchEvent(base));
    for (const auto &[field, change] : changes) {
        MatchEvent::Fields other = base;
        change(other);
        EXPECT_FALSE(MatchEvent(base) == MatchEvent(other)) << field;
    }
}

} // namespace
} // namespace velorix::testing
