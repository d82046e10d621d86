// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sample matches and the library folder the benchmarks share: the storage benchmarks and
// the screens over the library measure the same folder.

#include "core/model/match_state.h"

#include <QDateTime>
#include <QString>
#include <benchmark/benchmark.h>

namespace velorix::bench {

extern const QDateTime kNow;                 // 2026-03-14 15:04:05, local time
constexpr qint64 kKickOffMs = 1773497045000; // the same instant, in milliseconds

// A launched match of `count` events between `home` and `away`, in the proportions of a real
// match (mostly shots, some saves, turnovers, fouls, now and then a time-out), spread over 60
// minutes of play.
MatchState sampleMatch(int count, const QString &home = QStringLiteral("Orvane HB"),
                       const QString &away = QStringLiteral("La Ferri\u00e8re"));

// Fills `folder` with `count` saved matches of 54 to 66 events (six clubs, one a day back
// from kNow), saved with MatchLibrary::save. A folder already filled in this process is left
// as it is.
void writeSampleLibrary(const QString &folder, int count);

// The body of BM_ListLibrary: MatchLibrary::list() of `folder`, which must hold
// state.range(0) entries.
void listLibrary(benchmark::State &state, const QString &folder);

} // namespace velorix::bench
