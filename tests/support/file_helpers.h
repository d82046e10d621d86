// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading and writing the test's own files, and the fixtures of tests/fixtures.

#include "core/model/match_event.h"
#include "core/storage/atomic_file.h"
#include "core/storage/json_codec.h"
#include "core/storage/library_entry.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace velorix::testing {

// The keys of an object in their written order.
inline std::vector<std::string> keysOf(const Json &j)
{
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

inline Json loadFixture(const QString &name)
{
    const auto bytes = readWholeFile(QStringLiteral(VELORIX_FIXTURES "/") + name);
    if (!bytes)
        throw std::runtime_error("fixture missing: " + name.toStdString());
    return decodeJson(*bytes);
}

inline void writeJson(const QString &path, const Json &j)
{
    ASSERT_TRUE(writeFileAtomically(path, encodeCompact(j)));
}

inline Json readJson(const QString &path)
{
    const auto bytes = readWholeFile(path);
    if (!bytes)
        throw std::runtime_error("cannot read " + path.toStdString());
    return decodeJson(*bytes);
}

// The entry the library lists for a file holding `j`.
inline LibraryEntry asLibraryEntry(const Json &j)
{
    return decodeLibraryEntry(encodeCompact(j));
}

inline MatchEvent goalEvent(const QString &team, int player, qint64 atMs)
{
    MatchEvent::Fields f;
    f.timestampMs = atMs;
    f.team = team;
    f.playerNumber = player;
    f.actionTitle = QStringLiteral("🟢 But (Central) · Attaque placée");
    f.shotX = 0.5;
    f.shotY = 0.4;
    f.capturedAt = 1767225600000 + atMs;
    return MatchEvent(std::move(f));
}

} // namespace velorix::testing
