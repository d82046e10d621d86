// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Scripted fakes of the message bar, the clock, the screen and the screens it opens.

#include "core/ports/screen_ports.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace velorix::testing {

struct ShownMessage {
    QString text;
    int durationMs; // 0 for a message with an action, which stays
    std::optional<quint32> color;
    QString actionLabel;
    std::function<void()> action;
    bool centred = false;
};

class FakeMessages final : public MessagePort {
public:
    void showMessage(const QString &text, int durationMs, std::optional<quint32> color) override
    {
        shown.push_back({text, durationMs, color, {}, {}});
    }
    void showCentredMessage(const QString &text, int durationMs, std::optional<quint32> color) override
    {
        shown.push_back({text, durationMs, color, {}, {}, true});
    }
    QStringList texts() const
    {
        QStringList out;
        for (const ShownMessage &m : shown)
            out << m.text;
        return out;
    }
    void showActionMessage(const QString &text, quint32 color, const QString &actionLabel,
                           std::function<void()> action) override
    {
        shown.push_back({text, 0, color, actionLabel, std::move(action)});
    }
    std::vector<ShownMessage> shown;
};

class FakeClock final : public WallClock {
public:
    qint64 nowMs() const override { return ms; }
    QDateTime nowLocal() const override { return QDateTime::fromMSecsSinceEpoch(ms); }
    qint64 ms = 1767225600000; // 2026-01-01
};

class FakeScreen final : public ScreenPort {
public:
    bool isShown() const override { return shown; }
    void afterNextFrame(std::function<void()> fn) override { pending.push_back(std::move(fn)); }
    std::optional<QSize> screenSize() const override { return size; }
    // Runs what was deferred, as the next frame would.
    void runFrame()
    {
        auto fns = std::move(pending);
        pending.clear();
        for (auto &f : fns)
            f();
    }
    bool shown = true;
    std::optional<QSize> size;
    std::vector<std::function<void()>> pending;
};

class FakeStatsScreens final : public StatsScreens {
public:
    std::optional<QList<MatchEvent>> showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match,
                                                     const PlayEvents &play) override
    {
        shown.append({stats, match});
        playlistsOffered << bool(play);
        if (figure)
            return bilanEvents(stats, figure->first, figure->second);
        return playlistOf ? std::optional<QList<MatchEvent>>(playerEvents(stats, *playlistOf)) : std::nullopt;
    }
    QList<std::pair<TeamStats, MatchStatsInputs>> shown;
    QList<bool> playlistsOffered;
    std::optional<int> playlistOf; // the player card whose playlist button is pressed
    // The figure of the summary table pressed: its key and period (none: the total).
    std::optional<std::pair<QString, std::optional<int>>> figure;
};

class FakeAnalysisScreens final : public AnalysisScreens {
public:
    void openAnalysis(std::function<void()> whenClosed) override
    {
        ++opened;
        closed = std::move(whenClosed);
    }
    int opened = 0;
    std::function<void()> closed; // what leaving the last screen opened runs
};

} // namespace velorix::testing
