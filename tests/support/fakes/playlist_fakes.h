// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A scripted fake of the playlist screens.

#include "core/match/clip_playlist.h"
#include "core/ports/playlist_ports.h"

#include <functional>
#include <memory>
#include <vector>

namespace velorix::testing {

// Keeps the playlists opened, as the screens would show them.
class FakePlaylistScreens final : public PlaylistScreens {
public:
    void showHighlights(std::unique_ptr<HighlightsPlaylist> playlist, std::function<void()> whenClosed) override
    {
        highlights.push_back(std::move(playlist));
        closed = std::move(whenClosed);
    }
    void showSequences(std::unique_ptr<SequencesPlaylist> playlist) override
    {
        sequences.push_back(std::move(playlist));
    }
    std::vector<std::unique_ptr<HighlightsPlaylist>> highlights;
    std::vector<std::unique_ptr<SequencesPlaylist>> sequences;
    std::function<void()> closed; // what closing the last highlights runs
};

} // namespace velorix::testing
