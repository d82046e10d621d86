// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"
#include "core/stats/stat_selection.h"
#include "core/stats/stats_inputs.h"
#include "core/stats/team_stats.h"

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace velorix {

// Small interfaces through which the match state reaches the user and the platform.
// The widgets implement them; tests use fakes that script the answers.

// Transient message bar at the bottom of the screen.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual void showMessage(const QString &text, int durationMs, std::optional<quint32> color = {}) = 0;
    // The same with the text centred on the bar (the outcome of an export).
    virtual void showCentredMessage(const QString &text, int durationMs, std::optional<quint32> color = {})
    {
        showMessage(text, durationMs, color);
    }
    // A message with one action: it stays until the user presses the action (which then runs)
    // or dismisses the message. A new message replaces it.
    virtual void showActionMessage(const QString &text, quint32 color, const QString &actionLabel,
                                   std::function<void()> action) = 0;
};

// Wall-clock time.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual qint64 nowMs() const = 0;       // milliseconds since the Unix epoch
    virtual QDateTime nowLocal() const = 0; // local date-time, for stored date-times
};

class SystemWallClock final : public WallClock {
public:
    qint64 nowMs() const override;
    QDateTime nowLocal() const override;
};

// Presence of the live screen and deferral to after its next frame.
class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    virtual bool isShown() const = 0;
    virtual void afterNextFrame(std::function<void()> fn) = 0;
    // The screen's size in logical pixels; nothing where it is not known (yet).
    virtual std::optional<QSize> screenSize() const { return std::nullopt; }
};

// The analysis screen, pushed over the live screen on the match in progress. Whether the video
// can be sought is read once, as it opens.
class AnalysisScreens {
public:
    virtual ~AnalysisScreens() = default;
    // `closed`, when given, runs once the coach leaves the screen.
    virtual void openAnalysis(std::function<void()> closed = {}) = 0;
};

// The statistics screens the live screen opens.
class StatsScreens {
public:
    virtual ~StatsScreens() = default;
    // The "Bilan" of one team, over the whole match it was computed from. With `play` (the
    // video can be sought), each figure and each player's card offers the playlist of its
    // actions: the actions asked for, the dialog closed. The charts it leads to play theirs
    // through `play` at once.
    virtual std::optional<QList<MatchEvent>> showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match,
                                                             const PlayEvents &play) = 0;
};

} // namespace velorix
