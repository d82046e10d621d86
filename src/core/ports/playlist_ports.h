// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace velorix {

class HighlightsPlaylist;
class SequencesPlaylist;

// The screens that play a playlist; each takes its presenter and lives as long as it.
class PlaylistScreens {
public:
    virtual ~PlaylistScreens() = default;
    // `closed`, when given, runs once the coach has closed the playlist.
    virtual void showHighlights(std::unique_ptr<HighlightsPlaylist> playlist, std::function<void()> closed = {}) = 0;
    virtual void showSequences(std::unique_ptr<SequencesPlaylist> playlist) = 0;
};

// A periodic timer. The playlists use Qt's; tests tick their own.
class PlaylistTimer {
public:
    virtual ~PlaylistTimer() = default;
    virtual void start(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};
using PlaylistTimerFactory = std::function<std::unique_ptr<PlaylistTimer>()>;

} // namespace velorix
