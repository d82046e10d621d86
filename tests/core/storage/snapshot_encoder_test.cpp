// SPDX-License-Identifier: GPL-3.0-or-later
// The autosave's encoder keeps the text of events it has written; whatever happens to the
// match between two saves, its output must be the document written whole.

#include "core/model/action_catalogue.h"
#include "core/storage/snapshot.h"
#include "support/file_helpers.h"

#include <functional>

namespace velorix::testing {
namespace {

TEST(SnapshotEncoder, WritesWhatTheWholeDocumentWouldAfterEveryKindOfChange)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1767225600000);
    MatchState s;
    s.matchStarted = true;
    s.homeNameField = QStringLiteral("Orvane \"HB\"");
    for (int i = 0; i < 6; ++i)
        s.events.append(goalEvent(i % 2 ? kTeamAway : kTeamHome, 7 + i, 1000 * i));

    const std::pair<const char *, std::function<void()>> steps[] = {
        {"first save", [] {}},
        {"nothing changed", [] {}},
        {"one more action", [&] { s.events.append(goalEvent(kTeamHome, 9, 9000)); }},
        {"an event re-timed in the middle", [&] { s.events[2] = s.events[2].copyWith({.timestampMs = 2500}); }},
        {"an anchor set on the first",
         [&] { s.events[0] = s.events[0].copyWith({.videoPositionMs = 42, .videoSyncAnchor = true}); }},
        {"the anchor alone moved to the second",
         [&] {
             s.events[0] = s.events[0].copyWith({.clearVideoSyncAnchor = true});
             s.events[1] = s.events[1].copyWith({.videoSyncAnchor = true});
         }},
        {"the last one undone", [&] { s.events.removeLast(); }},
        {"two undone, one recorded",
         [&] {
             s.events.removeLast();
             s.events.removeLast();
             s.events.append(MatchEvent({.timestampMs = 1, .team = kTeamAway, .actionTitle = titles::kTimeOut}));
         }},
        {"text that is not valid UTF-16",
         [&] {
             s.events.append(
                 MatchEvent({.team = kTeamHome, .actionTitle = QString(QChar(0xD800)) + QStringLiteral("x")}));
         }},
        {"the score and names",
         [&] {
             s.homeScore = 3;
             s.awayNameField = QStringLiteral("L\u00e0-bas");
         }},
        {"another match restored", [&] { s.events = {goalEvent(kTeamAway, 1, 5)}; }},
        {"a match without events", [&] { s.events.clear(); }},
    };
    SnapshotEncoder encoder;
    for (const auto &[name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        EXPECT_EQ(encoder.encode(s, now), encodeCompact(buildSnapshot(s, now)));
    }
}

} // namespace
} // namespace velorix::testing
